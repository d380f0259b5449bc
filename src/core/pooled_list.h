// A work list of the list pool held for one step: spawned when made, given back when it goes.
#pragma once

#include <vector>

#include "core/list_pool.h"

namespace zorvek {

// For the steps of a timed sequence: the list lives as long as the step (or the sequence's frame).
template <typename T>
class PooledList {
  public:
    PooledList() : m_List(ListPool<T>::Spawn()) {}
    ~PooledList() { ListPool<T>::Despawn(m_List); }
    PooledList(const PooledList&) = delete;
    PooledList& operator=(const PooledList&) = delete;

    std::vector<T>& operator*() { return m_List; }
    std::vector<T>* operator->() { return &m_List; }

  private:
    std::vector<T>& m_List;
};

}  // namespace zorvek
