// A bus handler: a (sender, event record) callable that keeps the identity of what it calls.
#pragma once

#include <concepts>
#include <cstring>
#include <type_traits>

#include "framework/event/game_event_args.h"

namespace framework {

// Two handlers are equal when they call the same method on the same object, or the same free
// function, so a handler built anew at unsubscription removes the one built at subscription.
class EventHandler {
  public:
    using Function = void (*)(const void* sender, const GameEventArgs& e);

    // An empty handler; calling it is not allowed.
    EventHandler() = default;

    // A free function or a static method.
    EventHandler(Function function)
        : m_Invoke(function != nullptr ? &InvokeFunction : nullptr), m_Function(function) {}

    // A method of `object`, e.g. EventHandler(this, &BattleLayer::RefreshMoney).
    template <typename Object, typename Method>
    requires std::is_member_function_pointer_v<Method> &&
        std::invocable<Method, Object*, const void*, const GameEventArgs&>
        EventHandler(Object* object, Method method) {
        using Class = typename MemberClass<Method>::Type;
        static_assert(sizeof(Method) <= sizeof(m_Method), "member function pointer larger than expected");
        if (object == nullptr || method == nullptr) return;
        // Stored as the class that declares the method, so a derived and a base pointer to one
        // object name the same handler.
        m_Object = static_cast<Class*>(object);
        std::memcpy(m_Method, &method, sizeof(Method));
        m_Invoke = &InvokeMember<Class, Method>;
    }

    explicit operator bool() const { return m_Invoke != nullptr; }

    void operator()(const void* sender, const GameEventArgs& e) const { m_Invoke(*this, sender, e); }

    bool operator==(const EventHandler& other) const {
        return m_Invoke == other.m_Invoke && m_Object == other.m_Object && m_Function == other.m_Function &&
               std::memcmp(m_Method, other.m_Method, sizeof(m_Method)) == 0;
    }

  private:
    using Invoker = void (*)(const EventHandler& self, const void* sender, const GameEventArgs& e);

    template <typename Method>
    struct MemberClass;
    template <typename Signature, typename Class>
    struct MemberClass<Signature Class::*> {
        using Type = Class;
    };

    // Stands in for any class when sizing the method buffer.
    struct Probe {
        void Method();
    };

    static void InvokeFunction(const EventHandler& self, const void* sender, const GameEventArgs& e) {
        self.m_Function(sender, e);
    }

    template <typename Class, typename Method>
    static void InvokeMember(const EventHandler& self, const void* sender, const GameEventArgs& e) {
        Method method = nullptr;
        std::memcpy(&method, self.m_Method, sizeof(Method));
        (static_cast<Class*>(self.m_Object)->*method)(sender, e);
    }

    // Differs per (class, method type), so equal bytes of unrelated methods never compare equal.
    Invoker m_Invoke = nullptr;
    void* m_Object = nullptr;
    Function m_Function = nullptr;
    alignas(void (Probe::*)()) unsigned char m_Method[sizeof(void(Probe::*)())] = {};
};

}  // namespace framework
