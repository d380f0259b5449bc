// One loaded data table: its rows in asset order and their index by id.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/data_table/i_data_row.h"

namespace framework {

class DataRowType;

class DataTableBase {
  public:
    DataTableBase(const DataRowType& rowType, std::string name);
    virtual ~DataTableBase();
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    const DataRowType& RowType() const { return *m_RowType; }
    // The table's name within its row type; empty for the unnamed table.
    const std::string& Name() const { return m_Name; }
    // The row type's name, plus "." and the name for a named table: "Zorvek.GMSound.Second".
    std::string FullName() const;

    int Count() const { return static_cast<int>(m_Rows.size()); }
    bool HasDataRow(int id) const { return m_Index.contains(id); }
    // The row with this id, or nullptr.
    const IDataRow* GetDataRowBase(int id) const;
    // Every row, in the order of the asset.
    std::span<const std::unique_ptr<IDataRow>> Rows() const { return m_Rows; }

    void Reserve(std::size_t rowCount);
    // Stores a parsed row; false (and the row dropped) when its id is already taken.
    bool AddDataRow(std::unique_ptr<IDataRow> row);

  private:
    const DataRowType* m_RowType = nullptr;
    std::string m_Name;
    std::vector<std::unique_ptr<IDataRow>> m_Rows;
    std::unordered_map<int, std::size_t> m_Index;
};

}  // namespace framework
