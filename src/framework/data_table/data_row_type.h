// A row type the data-table module can build tables of: its name and how to make rows and tables.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "framework/data_table/data_table.h"
#include "framework/data_table/i_data_row.h"

namespace framework {

class DataRowType {
  public:
    // The only way to make one, so that the tables it creates always hold rows of Row.
    template <std::derived_from<IDataRow> Row>
    requires std::default_initializable<Row>
    static DataRowType Of(std::string name) {
        return DataRowType(
            typeid(Row), std::move(name), [] { return std::unique_ptr<IDataRow>(std::make_unique<Row>()); },
            [](const DataRowType& type, std::string tableName) {
                return std::unique_ptr<DataTableBase>(
                    std::make_unique<DataTable<Row>>(type, std::move(tableName)));
            });
    }

    std::type_index Type() const { return m_Type; }
    // The full type name, e.g. "Zorvek.GMSound".
    const std::string& Name() const { return m_Name; }

    std::unique_ptr<IDataRow> CreateRow() const { return m_CreateRow(); }
    std::unique_ptr<DataTableBase> CreateTable(std::string tableName) const {
        return m_CreateTable(*this, std::move(tableName));
    }

  private:
    using RowFactory = std::unique_ptr<IDataRow> (*)();
    using TableFactory = std::unique_ptr<DataTableBase> (*)(const DataRowType&, std::string);

    DataRowType(std::type_index type, std::string name, RowFactory createRow, TableFactory createTable)
        : m_Type(type), m_Name(std::move(name)), m_CreateRow(createRow), m_CreateTable(createTable) {}

    std::type_index m_Type;
    std::string m_Name;
    RowFactory m_CreateRow = nullptr;
    TableFactory m_CreateTable = nullptr;
};

}  // namespace framework
