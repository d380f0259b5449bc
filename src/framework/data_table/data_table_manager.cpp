/*
 * Builds data tables from text or binary content and stores them by row type and name.
 * CreateDataTable makes a table, lets ParseText or ParseRecords feed it row by row through
 * RowBuilder, and moves it into the map only once all the content has gone in. Errors travel as
 * strings, empty meaning success, and become a result with a line or record number. Text and byte
 * rows see the whole content plus an offset and length, not a copy of their part.
 */
#include "framework/data_table/data_table_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <span>
#include <sstream>

namespace framework {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Builds rows one at a time into a table and turns every way a row can fail into the module's message.
class RowBuilder {
  public:
    RowBuilder(const DataRowType& rowType, DataTableBase& table) : m_RowType(rowType), m_Table(table) {}

    // Empty on success, otherwise the failure message.
    template <typename Segment>
    std::string Add(const Segment& segment) {
        std::unique_ptr<IDataRow> row = m_RowType.CreateRow();
        // Exceptions derived from std::exception become messages here; others pass through to the
        // caller.
        try {
            if (!row->ParseDataRow(segment)) return "Add data row failure.";
        } catch (const std::exception& e) {
            return Unparsable(e.what());
        }
        // Read first, because the row is moved away below and dropped when its id is a duplicate.
        const int id = row->Id();
        if (!m_Table.AddDataRow(std::move(row))) {
            return fmt::format("Already exist '{0}' in data table '{1}'.", id, m_Table.FullName());
        }
        return {};
    }

    std::string Unparsable(std::string_view reason) const {
        return fmt::format("Can not parse data table '{0}' with exception '{1}'.", m_Table.FullName(),
                           reason);
    }

  private:
    const DataRowType& m_RowType;
    DataTableBase& m_Table;
};

DataTableLoadResult Failure(std::string message, std::size_t line) {
    DataTableLoadResult result;
    result.errorMessage = std::move(message);
    result.line = line;
    return result;
}

// Where the line starting at `position` ends: its first CR or LF, or the end of the text.
std::size_t LineEnd(std::string_view text, std::size_t position) {
    // Two vectorised searches beat a test per character: LF first, then a CR before it.
    const char* begin = text.data() + position;
    const std::size_t left = text.size() - position;
    const void* lf = std::memchr(begin, '\n', left);
    const std::size_t lfAt =
        lf == nullptr ? left : static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
    // Searched only up to the LF, so the scan stays within this line. For "ab\r\ncd" from 0 the LF
    // is at 3 and the CR at 2, which gives 2.
    const void* cr = std::memchr(begin, '\r', lfAt);
    const std::size_t end =
        cr == nullptr ? lfAt : static_cast<std::size_t>(static_cast<const char*>(cr) - begin);
    return position + end;
}

// Rows to make room for: one per LF, and one more.
std::size_t CountLines(std::string_view text) {
    // Only a size hint: "a\nb\n" gives 3 for two lines, and a lone CR is not counted.
    std::size_t lines = 1;
    for (std::size_t position = 0; position < text.size(); ++lines) {
        const void* lf = std::memchr(text.data() + position, '\n', text.size() - position);
        if (lf == nullptr) break;
        position = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) + 1;
    }
    return lines;
}

// Lines end at CR, LF or CRLF; empty lines and "#" lines hold no row; nothing is trimmed.
DataTableLoadResult ParseText(RowBuilder& builder, DataTableBase& table, std::string_view text) {
    // Removed first, so a '#' right after the mark still starts a comment line.
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    table.Reserve(CountLines(text));
    std::size_t line = 1;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t end = LineEnd(text, position);
        // Skipped lines still reach the ++line below, so reported numbers match the asset's lines.
        if (end > position && text[position] != '#') {
            std::string error = builder.Add(TextSegment{text, position, end - position});
            if (!error.empty()) return Failure(std::move(error), line);
        }
        position = end + 1;
        // Without this step the LF of a CRLF would count as an extra empty line and shift later
        // line numbers.
        if (end < text.size() && text[end] == '\r' && position < text.size() && text[position] == '\n')
            ++position;
        ++line;
    }
    return {};
}

// Puts four bytes together, lowest first, whatever the host's byte order: 05 01 00 00 gives 5 +
// 256 = 261. The caller must have checked that four bytes are there.
std::int32_t ReadRecordLength(std::span<const std::uint8_t> bytes, std::size_t position) {
    const std::uint32_t value = static_cast<std::uint32_t>(bytes[position]) |
                                static_cast<std::uint32_t>(bytes[position + 1]) << 8 |
                                static_cast<std::uint32_t>(bytes[position + 2]) << 16 |
                                static_cast<std::uint32_t>(bytes[position + 3]) << 24;
    return static_cast<std::int32_t>(value);
}

// Walks the length-prefixed records and calls onRecord(offset, length) for each until it returns false.
// Returns what is wrong with the framing of the first broken record, or empty; record ends on the number
// of the record where the walk stopped.
template <typename OnRecord>
std::string ForEachRecord(std::span<const std::uint8_t> bytes, std::size_t& record, OnRecord&& onRecord) {
    std::size_t position = 0;
    // After a full walk the counter is one past the last record: two good records leave 3.
    for (record = 1; position < bytes.size(); ++record) {
        const std::size_t left = bytes.size() - position;
        if (left < 4) return fmt::format("Row record {0} has a cut-off length prefix.", record);
        const std::int32_t length = ReadRecordLength(bytes, position);
        position += 4;
        // Comparing with what is left avoids adding an unchecked length to the position. With 10
        // bytes left, a length of 6 fits and 7 is refused; 0 is accepted as an empty record.
        if (length < 0 || static_cast<std::size_t>(length) > left - 4) {
            return fmt::format("Row record {0} claims {1} bytes but {2} are left.", record, length, left - 4);
        }
        if (!onRecord(position, static_cast<std::size_t>(length))) return {};
        position += static_cast<std::size_t>(length);
    }
    return {};
}

DataTableLoadResult ParseRecords(RowBuilder& builder, DataTableBase& table, std::string_view content,
                                 bool asStream) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(content.data()),
                                              content.size());
    std::size_t record = 0;
    // This first walk only counts, to size the table. Its framing message is dropped, as the
    // second walk meets the same break unless a row fails earlier.
    ForEachRecord(bytes, record, [](std::size_t, std::size_t) { return true; });
    table.Reserve(record);

    std::istringstream stream;
    // One stream serves all the rows and is not moved to each record here; the segment's offset
    // tells where the record starts.
    if (asStream) stream.str(std::string(content));
    std::string rowError;
    const std::string framingError =
        ForEachRecord(bytes, record, [&](std::size_t offset, std::size_t length) {
            rowError = asStream ? builder.Add(StreamSegment{&stream, offset, length})
                                : builder.Add(ByteSegment{bytes, offset, length});
            return rowError.empty();
        });
    // A failed row stops the walk with an empty framing error, so at most one of the two messages
    // is set.
    if (!rowError.empty()) return Failure(std::move(rowError), record);
    if (!framingError.empty()) return Failure(builder.Unparsable(framingError), record);
    return {};
}

}  // namespace

std::vector<const DataTableBase*> DataTableManager::GetAllDataTables() const {
    std::vector<const DataTableBase*> tables;
    tables.reserve(m_DataTables.size());
    // The order is that of the keys: by type_index, then by name.
    for (const auto& [key, table] : m_DataTables) tables.push_back(table.get());
    return tables;
}

DataTableLoadResult DataTableManager::CreateDataTable(const DataRowType& rowType, std::string_view name,
                                                      std::string_view content, DataTableLoadType loadType) {
    // Made before the duplicate check because the message needs its full name.
    std::unique_ptr<DataTableBase> table = rowType.CreateTable(std::string(name));
    if (Find(rowType.Type(), name) != nullptr) {
        return Failure(fmt::format("Already exist data table '{0}'.", table->FullName()), 0);
    }
    RowBuilder builder(rowType, *table);
    DataTableLoadResult result =
        loadType == DataTableLoadType::Text
            ? ParseText(builder, *table, content)
            : ParseRecords(builder, *table, content, loadType == DataTableLoadType::Stream);
    // Tests the message, as dataTable is still null even after a good parse. Returning here
    // destroys the partly filled table.
    if (!result.errorMessage.empty()) return result;
    // Taken before the move below; moving the unique_ptr leaves the table at the same address.
    result.dataTable = table.get();
    m_DataTables.emplace(Key{rowType.Type(), std::string(name)}, std::move(table));
    return result;
}

const DataTableBase* DataTableManager::Find(std::type_index type, std::string_view name) const {
    // KeyLess is transparent, so a string_view pair can be looked up without building a
    // std::string.
    const auto found = m_DataTables.find(std::pair<std::type_index, std::string_view>(type, name));
    return found == m_DataTables.end() ? nullptr : found->second.get();
}

bool DataTableManager::Erase(std::type_index type, std::string_view name) {
    const auto found = m_DataTables.find(std::pair<std::type_index, std::string_view>(type, name));
    if (found == m_DataTables.end()) return false;
    // Destroys the table with its rows, so pointers to them obtained earlier become invalid.
    m_DataTables.erase(found);
    return true;
}

}  // namespace framework
