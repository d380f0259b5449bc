/*
 * Holds one borrowed table-store pointer for the whole program; Set replaces it through the
 * reference from Current(), and the tables must outlive their use.
 */
#include "data/store/data_table_source.h"

namespace zorvek {
namespace {

const framework::DataTableManager*& Current() {
    static const framework::DataTableManager* tables = nullptr;
    return tables;
}

}  // namespace

void DataTableSource::Set(const framework::DataTableManager* tables) {
    Current() = tables;
}

const framework::DataTableManager* DataTableSource::Get() {
    return Current();
}

}  // namespace zorvek
