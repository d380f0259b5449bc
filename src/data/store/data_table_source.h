// Where the data-access objects find the loaded data tables.
#pragma once

#include "framework/data_table/data_table_manager.h"

namespace zorvek {

class DataTableSource {
  public:
    DataTableSource() = delete;

    // The game entry sets the framework's table store at start; tests set their own. Null
    // (the start state) means no table is loaded.
    static void Set(const framework::DataTableManager* tables);

    // The loaded table of Row, or null.
    template <typename Row>
    static const framework::DataTable<Row>* Table() {
        const framework::DataTableManager* tables = Get();
        return tables != nullptr ? tables->GetDataTable<Row>() : nullptr;
    }

  private:
    static const framework::DataTableManager* Get();
};

}  // namespace zorvek
