/*
 * Keeps rows in a vector in insertion order and maps each id to its row's position there. Rows are
 * only appended, so stored positions stay right as the vector grows.
 */
#include "framework/data_table/data_table_base.h"

#include <utility>

#include "framework/data_table/data_row_type.h"

namespace framework {

DataTableBase::DataTableBase(const DataRowType& rowType, std::string name)
    : m_RowType(&rowType), m_Name(std::move(name)) {}

DataTableBase::~DataTableBase() = default;

std::string DataTableBase::FullName() const {
    std::string fullName(m_RowType->Name());
    if (!m_Name.empty()) {
        fullName += '.';
        fullName += m_Name;
    }
    return fullName;
}

const IDataRow* DataTableBase::GetDataRowBase(int id) const {
    const auto found = m_Index.find(id);
    return found == m_Index.end() ? nullptr : m_Rows[found->second].get();
}

void DataTableBase::Reserve(std::size_t rowCount) {
    m_Rows.reserve(rowCount);
    m_Index.reserve(rowCount);
}

bool DataTableBase::AddDataRow(std::unique_ptr<IDataRow> row) {
    // The size before the push is the new row's position; a taken id leaves both containers
    // unchanged.
    if (!m_Index.try_emplace(row->Id(), m_Rows.size()).second) return false;
    m_Rows.push_back(std::move(row));
    return true;
}

}  // namespace framework
