/*
 * Checks, compiles and dumps data tables, with an exit code that tells success, a bad table and
 * bad usage apart. Run parses the arguments and passes them to one of three handlers, which load
 * their files through TableLoad. The LoadedTable inside finds the form and row type from the file
 * name or --type, maps the file and builds the table, writing any problem to err. A handler then
 * needs only Table() and Exit(): the table is null exactly when the exit code is not kExitOk.
 */
#include "tools/tables_cli.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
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

// teardown is not read from the arguments; Run fills it in after parsing.
struct Arguments {
    std::string command;
    std::vector<std::string> files;
    std::optional<std::string> type;
    TablesCli::Teardown teardown = TablesCli::Teardown::BeforeReturn;
};

// Nothing when the arguments do not fit the command.
std::optional<Arguments> ParseArguments(std::span<const std::string> args) {
    if (args.empty()) return std::nullopt;
    Arguments parsed;
    parsed.command = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        // --type is taken once, with a value after it, and not for check. When one of these
        // conditions fails, the same argument falls to the next branch and is refused as an
        // unknown option, so a second --type is an error.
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

// The comparison is exact, so Sound.TXT has no form.
std::optional<framework::DataTableLoadType> FormOf(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".txt") return framework::DataTableLoadType::Text;
    if (extension == ".bytes") return framework::DataTableLoadType::Bytes;
    return std::nullopt;
}

// A file's bytes mapped into memory for as long as this lives: a stream copy through a growing
// buffer costs as much as parsing the table, and even one read into a buffer first clears it.
class MappedFile {
  public:
    // Each early return leaves m_Readable false, which Content reports as none. The error_code
    // overload keeps a failed lookup from throwing, and anything but a regular file is turned down
    // before it is opened.
    explicit MappedFile(const std::filesystem::path& file) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) return;
        const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return;
        struct stat status {};
        if (::fstat(descriptor, &status) == 0) {
            m_Size = static_cast<std::size_t>(status.st_size);
            // mmap refuses a length of 0, so an empty file is marked readable without a mapping;
            // its content is an empty view, not none.
            if (m_Size == 0) {
                m_Readable = true;
            } else {
                // The mapping stays valid after the descriptor is closed below. MAP_POPULATE has
                // the pages read in now rather than one fault at a time during parsing.
                void* mapped = ::mmap(nullptr, m_Size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
                m_Readable = mapped != MAP_FAILED;
                m_Data = m_Readable ? mapped : nullptr;
            }
        }
        ::close(descriptor);
    }
    ~MappedFile() {
        if (m_Data != nullptr) ::munmap(m_Data, m_Size);
    }
    // A copy would unmap the same memory twice.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // The bytes, or none when the file could not be read.
    std::optional<std::string_view> Content() const {
        if (!m_Readable) return std::nullopt;
        return m_Data == nullptr ? std::string_view{}
                                 : std::string_view(static_cast<const char*>(m_Data), m_Size);
    }

  private:
    void* m_Data = nullptr;
    std::size_t m_Size = 0;
    bool m_Readable = false;
};

// How a table is loaded: to be checked (trigger rows then know their lines), or to be written out.
enum class Purpose { Check, Convert };

// One table file loaded into its own store; problems are already reported to err.
class LoadedTable {
  public:
    // Returns at the first step that fails, leaving m_Table null and m_Exit at kExitInvalidTable;
    // only a wrong extension changes that to kExitUsage. The last two assignments mark success, so
    // they must stay behind every check.
    LoadedTable(const std::string& file, const std::optional<std::string>& type, Purpose purpose,
                std::ostream& err) {
        const std::filesystem::path path(file);
        const auto form = FormOf(path);
        if (!form) {
            err << file << ": the file name must end in .txt or .bytes.\n";
            m_Exit = TablesCli::kExitUsage;
            return;
        }
        // Without --type, the file name less its extension is resolved: Sound_Second.txt gives
        // Sound_Second.
        const auto request =
            DataTableExtension::ResolveDataTable(type.value_or(path.stem().string()), GMLoadType::Text);
        if (!request.IsValid()) {
            err << file << ": " << request.warning << '\n';
            return;
        }
        // content points into this mapping, which ends with the constructor, so nothing that
        // outlives it may keep a view of the bytes.
        const MappedFile mapped(path);
        const auto content = mapped.Content();
        if (!content) {
            err << file << ": can not read the file.\n";
            return;
        }
        // The checker's own row type replaces GMTriggerInfo only under Purpose::Check; compile and
        // dump create rows of the resolved type.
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
        // A binary table is passed with empty text instead of its bytes. A failed check returns
        // with m_Table still null, so no row count is printed for the file.
        if (checkedTriggers &&
            !TriggerTableCheck::Check(
                *result.dataTable, *form == framework::DataTableLoadType::Text ? *content : "", file, err)) {
            return;
        }
        m_Table = result.dataTable;
        m_Exit = TablesCli::kExitOk;
    }

    // Null when loading failed.
    const framework::DataTableBase* Table() const { return m_Table; }
    int Exit() const { return m_Exit; }

  private:
    // m_Table points to a table created in m_DataTables, so it is good only while this object
    // lives.
    framework::DataTableManager m_DataTables;
    const framework::DataTableBase* m_Table = nullptr;
    int m_Exit = TablesCli::kExitInvalidTable;
};

// Loads a table for one command; the table goes when the command is done with it, or with the
// process when the run was asked to leave it there.
class TableLoad {
  public:
    TableLoad(const std::string& file, const std::optional<std::string>& type, Purpose purpose,
              std::ostream& err, TablesCli::Teardown teardown)
        : m_Loaded(std::make_unique<LoadedTable>(file, type, purpose, err)), m_Teardown(teardown) {}
    // With AtProcessExit the table moves into a static list instead of being freed here. That list
    // is destroyed at a normal exit; std::_Exit skips it.
    ~TableLoad() {
        static std::vector<std::unique_ptr<LoadedTable>> kept;
        if (m_Teardown == TablesCli::Teardown::AtProcessExit) kept.push_back(std::move(m_Loaded));
    }
    TableLoad(const TableLoad&) = delete;
    TableLoad& operator=(const TableLoad&) = delete;

    const LoadedTable& operator*() const { return *m_Loaded; }
    const LoadedTable* operator->() const { return m_Loaded.get(); }

  private:
    std::unique_ptr<LoadedTable> m_Loaded;
    TablesCli::Teardown m_Teardown;
};

// The cast is unchecked: the row must derive from DataRowBase.
const DataRowBase& AsGameRow(const framework::IDataRow& row) {
    return static_cast<const DataRowBase&>(row);
}

// Goes on after a bad file, so one run reports on all of them. The max relies on the exit codes
// rising with severity: files that end in 0, 2 and 1 give 2.
int Check(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    int exit = TablesCli::kExitOk;
    for (const std::string& file : arguments.files) {
        const TableLoad loaded(file, std::nullopt, Purpose::Check, err, arguments.teardown);
        if (loaded->Table() != nullptr) out << file << ": " << loaded->Table()->Count() << " rows\n";
        // A usage problem outranks an invalid table, which outranks success.
        exit = std::max(exit, loaded->Exit());
    }
    return exit;
}

int Compile(const Arguments& arguments, std::ostream& err) {
    const TableLoad loaded(arguments.files[0], arguments.type, Purpose::Convert, err, arguments.teardown);
    if (loaded->Table() == nullptr) return loaded->Exit();
    // The rows are put together in memory and the output is opened only after that, so a table
    // that does not load leaves an existing output file untouched.
    std::string bytes;
    for (const auto& row : loaded->Table()->Rows()) BinaryRowWriter::WriteDataRow(AsGameRow(*row), bytes);
    std::ofstream output(arguments.files[1], std::ios::binary | std::ios::trunc);
    output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show up only here; that is why the stream is
    // tested afterwards.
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
    const TableLoad loaded(arguments.files[0], arguments.type, Purpose::Convert, err, arguments.teardown);
    if (loaded->Table() == nullptr) return loaded->Exit();
    const auto rows = loaded->Table()->Rows();
    if (rows.empty()) {
        out << "[]\n";
        return TablesCli::kExitOk;
    }
    out << "[\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // An indent of -1 keeps each row on one line, and the replace handler puts U+FFFD for
        // invalid UTF-8, where the default handler would throw.
        out << "  "
            << DataRowJson::ToJson(AsGameRow(*rows[i]))
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
            << (i + 1 < rows.size() ? ",\n" : "\n");
    }
    out << "]\n";
    return TablesCli::kExitOk;
}

}  // namespace

int TablesCli::Run(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                   Teardown teardown) {
    auto arguments = ParseArguments(args);
    if (!arguments) {
        err << kUsage;
        return kExitUsage;
    }
    arguments->teardown = teardown;
    const int exit = arguments->command == "check"     ? Check(*arguments, out, err)
                     : arguments->command == "compile" ? Compile(*arguments, err)
                                                       : Dump(*arguments, out, err);
    // A file of the wrong kind is a usage error too: the reason above, then how to call the tool.
    if (exit == kExitUsage) err << kUsage;
    return exit;
}

}  // namespace zorvek
