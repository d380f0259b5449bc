// Typed access to a loaded table whose rows are all of type Row.
#pragma once

#include <concepts>
#include <vector>

#include "framework/data_table/data_table_base.h"

namespace framework {

template <typename Row>
class DataTable final : public DataTableBase {
  public:
    using DataTableBase::DataTableBase;

    // The row with this id, or nullptr.
    const Row* GetDataRow(int id) const { return static_cast<const Row*>(GetDataRowBase(id)); }

    // The first row, in asset order, for which the predicate holds, or nullptr.
    template <std::predicate<const Row&> Predicate>
    const Row* GetDataRow(Predicate&& predicate) const {
        for (const auto& row : Rows()) {
            const Row& typed = static_cast<const Row&>(*row);
            if (predicate(typed)) return &typed;
        }
        return nullptr;
    }

    // Every row, in asset order.
    std::vector<const Row*> GetAllDataRows() const {
        std::vector<const Row*> rows;
        rows.reserve(Rows().size());
        for (const auto& row : Rows()) rows.push_back(static_cast<const Row*>(row.get()));
        return rows;
    }
};

}  // namespace framework
