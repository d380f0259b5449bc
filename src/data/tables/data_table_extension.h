// The game's side of data tables: the naming rule that binds a table to its row type, and the cell parsers.
#pragma once

#include <any>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/asset_priority.h"
#include "data/tables/gm_load_type.h"
#include "engine/math_types.h"
#include "framework/data_table/data_row_type.h"
#include "framework/data_table/data_table_load_result.h"
#include "framework/data_table/data_table_load_type.h"
#include "framework/data_table/data_table_manager.h"

namespace framework {
class DataTableComponent;
}

namespace zorvek {

class DataTableExtension {
  public:
    static constexpr std::string_view DataRowClassPrefixName = "Zorvek.GM";
    static constexpr std::array<char, 1> DataSplitSeparators = {'\t'};
    static constexpr std::array<char, 1> DataTrimSeparators = {'"'};

    // What a table name resolves to: everything the asynchronous load needs to ask for the asset and,
    // once its content is in, to build the table with CreateDataTable.
    struct DataTableRequest {
        // Empty when the name resolved, otherwise the warning that stops the load.
        std::string warning;
        const framework::DataRowType* rowType = nullptr;
        std::string dataRowClassName;  // "Zorvek.GMSound"
        std::string dataTableName;     // the full name asked for: "Sound" or "Sound_Second"
        std::string name;              // the table's name within its row type: "" or "Second"
        std::string assetName;         // GetDataTableAsset(dataTableName, loadType)
        framework::DataTableLoadType loadType = framework::DataTableLoadType::Bytes;
        int priority = Constant::AssetPriority::DataTableAsset;

        bool IsValid() const { return rowType != nullptr; }
    };

    // Starts the asynchronous load of one table at the data-table priority; `userData` comes back in
    // the module's success or failure event. A name that does not resolve only logs its warning.
    static void LoadDataTable(framework::DataTableComponent& dataTableComponent,
                              std::string_view dataTableName, GMLoadType loadType, std::any userData);
    // Applies the naming rule: at most one "_", the part before it names the row type "Zorvek.GM" + part.
    static DataTableRequest ResolveDataTable(std::string_view dataTableName, GMLoadType loadType);
    // ResolveDataTable for a load: logs the warning and gives nothing when the name does not resolve.
    static std::optional<DataTableRequest> PrepareLoadDataTable(std::string_view dataTableName,
                                                                GMLoadType loadType);
    // Builds the requested table from the loaded asset content.
    static framework::DataTableLoadResult CreateDataTable(framework::DataTableManager& dataTables,
                                                          const DataTableRequest& request,
                                                          std::string_view content);
    // OnlyTextInEditor loads the binary form; the other settings map one to one.
    static framework::DataTableLoadType ToDataTableLoadType(GMLoadType loadType);

    // Cell parsers. Numbers and booleans tolerate blanks around them; "." is the decimal point
    // whatever the locale.
    static std::optional<int> ParseInt(std::string_view cell);
    static std::optional<float> ParseFloat(std::string_view cell);
    // "True" or "False" in any letter case.
    static std::optional<bool> ParseBool(std::string_view cell);
    // Integers separated by "," or "|"; an empty cell or an empty item fails. Fills values in place.
    static bool ParseIntList(std::string_view cell, std::vector<int>& values);
    // The column without the leading and trailing DataTrimSeparators.
    static std::string_view TrimColumn(std::string_view column);

    // Composite cells: components separated by ",", extra ones ignored, missing ones fail.
    static std::optional<engine::Color32> ParseColor32(std::string_view cell);
    static std::optional<engine::Color> ParseColor(std::string_view cell);
    static std::optional<engine::Quaternion> ParseQuaternion(std::string_view cell);
    static std::optional<engine::Rect> ParseRect(std::string_view cell);
    static std::optional<engine::Vector2> ParseVector2(std::string_view cell);
    static std::optional<engine::Vector3> ParseVector3(std::string_view cell);
    static std::optional<engine::Vector4> ParseVector4(std::string_view cell);
};

}  // namespace zorvek
