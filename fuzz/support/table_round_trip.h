// Loads a fuzzed table ("NAME\nCONTENT") and checks that the binary form the build compiles from
// it loads back into the same rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/binary_row_writer.h"
#include "data/tables/data_row_base.h"
#include "data/tables/data_row_json.h"
#include "data/tables/data_table_extension.h"
#include "support/fuzz_check.h"

namespace zorvek::fuzz {

// Every row in asset order as JSON text; NaN and broken UTF-8 have one text each.
inline std::vector<std::string> RowTexts(const framework::DataTableBase& table) {
    std::vector<std::string> texts;
    for (const auto& row : table.Rows()) {
        // Compares addresses, not contents, so two rows sharing an id would fail here for at least
        // one of them.
        Check(table.GetDataRowBase(row->Id()) == row.get(), "every row is found by its id");
        // The replace handler keeps dump from throwing on broken UTF-8, and NaN is written as
        // null, so two NaN cells compare equal as text though NaN never equals itself.
        texts.push_back(DataRowJson::ToJson(static_cast<const DataRowBase&>(*row))
                            .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
    return texts;
}

// The load type applies to the first load only; the second always reads Bytes.
inline void LoadTableAndRoundTrip(const std::uint8_t* data, std::size_t size, GMLoadType loadType) {
    std::string_view name;
    std::string_view content;
    if (!SplitFirstLine(AsText(data, size), name, content)) return;
    const DataTableExtension::DataTableRequest request = DataTableExtension::ResolveDataTable(name, loadType);
    if (!request.IsValid()) return;
    framework::DataTableManager tables;
    const framework::DataTableLoadResult loaded =
        DataTableExtension::CreateDataTable(tables, request, content);
    Check(loaded.Succeeded() == loaded.errorMessage.empty(), "a load fails exactly when it has a message");
    // The manager starts out empty, so its count alone tells whether the load left a table behind.
    Check(loaded.Succeeded() == (tables.Count() == 1), "only a load that succeeds keeps its table");
    if (!loaded.Succeeded()) return;

    // One buffer takes the rows in table order, with nothing added between them here.
    std::string bytes;
    for (const auto& row : loaded.dataTable->Rows()) {
        BinaryRowWriter::WriteDataRow(static_cast<const DataRowBase&>(*row), bytes);
    }
    // A second manager keeps the compiled table apart from the first, whose rows are still needed
    // for the comparison.
    framework::DataTableManager compiled;
    const framework::DataTableLoadResult reloaded = DataTableExtension::CreateDataTable(
        compiled, DataTableExtension::ResolveDataTable(name, GMLoadType::Bytes), bytes);
    Check(reloaded.Succeeded(), "the compiled table loads", reloaded.errorMessage);
    // Comparing the vectors covers the number and order of rows as well as their contents. The
    // check above aborts on a failed load, before its table is dereferenced.
    Check(RowTexts(*reloaded.dataTable) == RowTexts(*loaded.dataTable),
          "the compiled table holds the same rows");
}

}  // namespace zorvek::fuzz
