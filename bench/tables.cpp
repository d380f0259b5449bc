// Data-table parsing throughput: a 100,000-row trigger table in text and in binary form, and
// zorvek-tables check on a 50 MB text table file.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/tables/binary_row_writer.h"
#include "data/tables/data_row_registry.h"
#include "data/tables/gm_trigger_info.h"
#include "framework/data_table/data_table_manager.h"
#include "tools/tables_cli.h"

namespace {

constexpr int kRows = 100000;

const framework::DataRowType& TriggerType() {
    return *zorvek::DataRowRegistry::Find("Zorvek.GMTriggerInfo");
}

// Strings of typical lengths (short and long) and numbers of every kind, with a header like the shipped
// tables. `action` names the rows' action class ("" for none).
std::string MakeTextTable(int rows, std::string_view action = "PraiseAction") {
    std::string table =
        "#\tId\t\tConditionLambda\tConditionSwitch\tActionName\tActionId\tCount\tDelay\tEventType"
        "\tTargetId\tPriority\tDesc\n";
    for (int id = 1; id <= rows; ++id) {
        fmt::format_to(std::back_inserter(table),
                       "\t{0}\ttrigger\ta > {1} || b > 3\t{2}\t{8}\t{3}\t{4}\t{5}.25\t{6}\t0\t{7}"
                       "\tPraise the player after a large group\n",
                       id, id % 97, id % 2, 100000 + id % 5, id % 4, id % 10, id % 7, id % 3, action);
    }
    return table;
}

const std::string& TextTable() {
    static const std::string text = MakeTextTable(kRows);
    return text;
}

const std::string& BinaryTable() {
    static const std::string bytes = [] {
        framework::DataTableManager dataTables;
        const auto result =
            dataTables.CreateDataTable(TriggerType(), {}, TextTable(), framework::DataTableLoadType::Text);
        std::string out;
        for (const auto& row : result.dataTable->Rows()) {
            zorvek::BinaryRowWriter::WriteDataRow(static_cast<const zorvek::DataRowBase&>(*row), out);
        }
        return out;
    }();
    return bytes;
}

void Parse(benchmark::State& state, const std::string& content, framework::DataTableLoadType loadType) {
    for (auto _ : state) {
        framework::DataTableManager dataTables;
        const auto result = dataTables.CreateDataTable(TriggerType(), {}, content, loadType);
        if (!result.Succeeded() || result.dataTable->Count() != kRows)
            state.SkipWithError("table did not load");
        benchmark::DoNotOptimize(result.dataTable);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(content.size()));
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRows, benchmark::Counter::kIsRate);
}

void BM_ParseTextTable(benchmark::State& state) {
    Parse(state, TextTable(), framework::DataTableLoadType::Text);
}
void BM_ParseBinaryTable(benchmark::State& state) {
    Parse(state, BinaryTable(), framework::DataTableLoadType::Bytes);
}

// Props with Chinese names and addresses, about 90 bytes a row.
std::string MakePropTable(int rows) {
    std::string table =
        "#\tPropInfo\t\tProp descriptions.\n#\tId\t\tCollision\tType\tPropName\tPropIconUrl\n";
    for (int id = 1; id <= rows; ++id) {
        fmt::format_to(std::back_inserter(table),
                       "\t{0}\tHammer prop number "
                       "{0}\t{1}\t{2}\t锤子{3}\thttps://cdn.example.invalid/icons/prop_{4}.png\n",
                       id, id % 2, id % 5, id % 10, id % 100);
    }
    return table;
}

// The whole check command on a file of about 50 MB (read, parse, the trigger checks, row count; the
// tables freed before the call returns, where the program leaves them to the process exit).
// range(0) 0: a prop table; 1: a trigger table whose rows all pass.
void BM_TablesCheckFile(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvek-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no scratch directory");
        return;
    }
    const bool triggers = state.range(0) == 1;
    const std::filesystem::path file =
        std::filesystem::path(pattern) / (triggers ? "TriggerInfo.txt" : "PropInfo.txt");
    const std::string text = triggers ? MakeTextTable(539000, "") : MakePropTable(546000);
    std::ofstream(file, std::ios::binary) << text;
    const std::vector<std::string> args{"check", file.string()};
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (zorvek::TablesCli::Run(args, out, err) != zorvek::TablesCli::kExitOk)
            state.SkipWithError("check failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}

BENCHMARK(BM_ParseTextTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablesCheckFile)->ArgName("triggers")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBinaryTable)->Unit(benchmark::kMillisecond);

}  // namespace
