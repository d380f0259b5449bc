#include "tools/tables_cli.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <typeinfo>
#include <vector>

#include "data/tables/binary_row_writer.h"
#include "data/tables/data_row_base.h"
#include "data/tables/data_row_json.h"
#include "data/tables/data_table_extension.h"
#include "data/tables/gm_trigger_info.h"
#include "framework/data_table/data_table_manager.h"
#include "tools/trigger_table_check.h"

namespace zorvek {

namespace {

constexpr std::string_view kUsage =
    "usage: zorvek-tables check FILE...\n"
    "       zorvek-tables compile IN.txt OUT.bytes [--type NAME]\n"
    "       zorvek-tables dump FILE [--type NAME]\n"
    "FILE is a data table in text (.txt) or binary (.bytes) form. Its row type comes from the file\n"
    "name by the table naming rule (Sound.txt and Sound_Second.txt hold Zorvek.GMSound rows), or\n"
    "from --type, which takes a table type name such as Sound.\n"
    "check also makes the action of every row of a trigger table (TriggerInfo) and parses its\n"
    "condition, as the game would.\n";

struct Arguments {
    std::string command;
    std::vector<std::string> files;
    std::optional<std::string> type;
};

// Nothing when the arguments do not fit the command.
std::optional<Arguments> ParseArguments(std::span<const std::string> args) {
    if (args.empty()) return std::nullopt;
    Arguments parsed;
    parsed.command = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--type" && parsed.command != "check" && !parsed.type && i + 1 < args.size()) {
            parsed.type = args[++i];
        } else if (args[i].starts_with("--")) {
            return std::nullopt;
        } else {
            parsed.files.push_back(args[i]);
        }
    }
    const std::size_t files = parsed.files.size();
    const bool fits = (parsed.command == "check" && files >= 1) ||
                      (parsed.command == "compile" && files == 2) || (parsed.command == "dump" && files == 1);
    if (!fits) return std::nullopt;
    return parsed;
}

std::optional<framework::DataTableLoadType> FormOf(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".txt") return framework::DataTableLoadType::Text;
    if (extension == ".bytes") return framework::DataTableLoadType::Bytes;
    return std::nullopt;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(content).str();
}

// How a table is loaded: to be checked (trigger rows then know their lines), or to be written out.
enum class Purpose { Check, Convert };

// One table file loaded into its own store; problems are already reported to err.
class LoadedTable {
  public:
    LoadedTable(const std::string& file, const std::optional<std::string>& type, Purpose purpose,
                std::ostream& err) {
        const std::filesystem::path path(file);
        const auto form = FormOf(path);
        if (!form) {
            err << file << ": the file name must end in .txt or .bytes.\n";
            m_Exit = TablesCli::kExitUsage;
            return;
        }
        const auto request =
            DataTableExtension::ResolveDataTable(type.value_or(path.stem().string()), GMLoadType::Text);
        if (!request.IsValid()) {
            err << file << ": " << request.warning << '\n';
            return;
        }
        const auto content = ReadFile(path);
        if (!content) {
            err << file << ": can not read the file.\n";
            return;
        }
        const bool checkedTriggers =
            purpose == Purpose::Check && request.rowType->Type() == typeid(GMTriggerInfo);
        const framework::DataRowType& rowType =
            checkedTriggers ? TriggerTableCheck::RowType() : *request.rowType;
        const framework::DataTableLoadResult result =
            m_DataTables.CreateDataTable(rowType, request.name, *content, *form);
        if (!result.Succeeded()) {
            err << file;
            if (result.line > 0) err << ':' << result.line;
            err << ": " << result.errorMessage << '\n';
            return;
        }
        if (checkedTriggers && !TriggerTableCheck::Check(*result.dataTable, file, err)) return;
        m_Table = result.dataTable;
        m_Exit = TablesCli::kExitOk;
    }

    // Null when loading failed.
    const framework::DataTableBase* Table() const { return m_Table; }
    int Exit() const { return m_Exit; }

  private:
    framework::DataTableManager m_DataTables;
    const framework::DataTableBase* m_Table = nullptr;
    int m_Exit = TablesCli::kExitInvalidTable;
};

const DataRowBase& AsGameRow(const framework::IDataRow& row) {
    return static_cast<const DataRowBase&>(row);
}

int Check(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    int exit = TablesCli::kExitOk;
    for (const std::string& file : arguments.files) {
        const LoadedTable loaded(file, std::nullopt, Purpose::Check, err);
        if (loaded.Table() != nullptr) out << file << ": " << loaded.Table()->Count() << " rows\n";
        // A usage problem outranks an invalid table, which outranks success.
        exit = std::max(exit, loaded.Exit());
    }
    return exit;
}

int Compile(const Arguments& arguments, std::ostream& err) {
    const LoadedTable loaded(arguments.files[0], arguments.type, Purpose::Convert, err);
    if (loaded.Table() == nullptr) return loaded.Exit();
    std::string bytes;
    for (const auto& row : loaded.Table()->Rows()) BinaryRowWriter::WriteDataRow(AsGameRow(*row), bytes);
    std::ofstream output(arguments.files[1], std::ios::binary | std::ios::trunc);
    output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    output.close();
    if (!output) {
        std::error_code ignored;
        std::filesystem::remove(arguments.files[1], ignored);
        err << arguments.files[1] << ": can not write the file.\n";
        return TablesCli::kExitInvalidTable;
    }
    return TablesCli::kExitOk;
}

int Dump(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const LoadedTable loaded(arguments.files[0], arguments.type, Purpose::Convert, err);
    if (loaded.Table() == nullptr) return loaded.Exit();
    const auto rows = loaded.Table()->Rows();
    if (rows.empty()) {
        out << "[]\n";
        return TablesCli::kExitOk;
    }
    out << "[\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out << "  "
            << DataRowJson::ToJson(AsGameRow(*rows[i]))
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
            << (i + 1 < rows.size() ? ",\n" : "\n");
    }
    out << "]\n";
    return TablesCli::kExitOk;
}

}  // namespace

int TablesCli::Run(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const auto arguments = ParseArguments(args);
    if (!arguments) {
        err << kUsage;
        return kExitUsage;
    }
    const int exit = arguments->command == "check"     ? Check(*arguments, out, err)
                     : arguments->command == "compile" ? Compile(*arguments, err)
                                                       : Dump(*arguments, out, err);
    // A file of the wrong kind is a usage error too: the reason above, then how to call the tool.
    if (exit == kExitUsage) err << kUsage;
    return exit;
}

}  // namespace zorvek
