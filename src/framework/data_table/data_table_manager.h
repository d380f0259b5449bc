// The data-table store: tables keyed by row type and optional name, built synchronously from assets.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/data_table/data_row_type.h"
#include "framework/data_table/data_table.h"
#include "framework/data_table/data_table_base.h"
#include "framework/data_table/data_table_load_result.h"
#include "framework/data_table/data_table_load_type.h"

namespace framework {

class DataTableManager {
  public:
    // Number of tables held.
    int Count() const { return static_cast<int>(m_DataTables.size()); }

    bool HasDataTable(const DataRowType& rowType, std::string_view name = {}) const {
        return Find(rowType.Type(), name) != nullptr;
    }
    template <typename Row>
    bool HasDataTable(std::string_view name = {}) const {
        return Find(typeid(Row), name) != nullptr;
    }

    // The table, or nullptr when none is loaded under that row type and name.
    const DataTableBase* GetDataTable(const DataRowType& rowType, std::string_view name = {}) const {
        return Find(rowType.Type(), name);
    }
    template <typename Row>
    const DataTable<Row>* GetDataTable(std::string_view name = {}) const {
        return static_cast<const DataTable<Row>*>(Find(typeid(Row), name));
    }

    // Every table held.
    std::vector<const DataTableBase*> GetAllDataTables() const;

    // Builds a table from the asset content (UTF-8 text or binary records, by load type). The table is
    // kept only when every row parsed; a failure leaves the store as it was. rowType must outlive the
    // table.
    DataTableLoadResult CreateDataTable(const DataRowType& rowType, std::string_view name,
                                        std::string_view content, DataTableLoadType loadType);

    bool DestroyDataTable(const DataRowType& rowType, std::string_view name = {}) {
        return Erase(rowType.Type(), name);
    }
    template <typename Row>
    bool DestroyDataTable(std::string_view name = {}) {
        return Erase(typeid(Row), name);
    }

  private:
    using Key = std::pair<std::type_index, std::string>;
    struct KeyLess {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            if (a.first != b.first) return a.first < b.first;
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };

    const DataTableBase* Find(std::type_index type, std::string_view name) const;
    bool Erase(std::type_index type, std::string_view name);

    std::map<Key, std::unique_ptr<DataTableBase>, KeyLess> m_DataTables;
};

}  // namespace framework
