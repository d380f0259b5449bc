// The data-table module: loads table assets asynchronously, builds them, and reports on the event bus.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data_table/data_row_type.h"
#include "framework/data_table/data_table.h"
#include "framework/data_table/data_table_load_type.h"
#include "framework/data_table/data_table_manager.h"
#include "framework/framework_component.h"

namespace engine {
class AssetLoader;
}

namespace framework {

class EventComponent;

// A load reads the asset (text for the text form, bytes otherwise) through the engine's asset
// loader, builds the table with the synchronous store, then fires LoadDataTableSuccessEventArgs or
// LoadDataTableFailureEventArgs: the failure carries the builder's message, or the asset
// loader's for an asset that can not be read.
class DataTableComponent final : public FrameworkComponent {
  public:
    // Both must outlive this module.
    DataTableComponent(engine::AssetLoader& assets, EventComponent& events);

    // `rowType` must outlive the table. `dataTableName` is the full name the events carry,
    // `name` the table's name within its row type (empty for the unnamed table).
    void LoadDataTable(const DataRowType& rowType, std::string dataTableName, std::string name,
                       std::string dataTableAssetName, DataTableLoadType loadType, int priority,
                       std::any userData = {});
    // Loads requested and not yet reported.
    int LoadingCount() const { return m_Loading; }

    DataTableManager& Tables() { return m_Tables; }
    const DataTableManager& Tables() const { return m_Tables; }

    int Count() const { return m_Tables.Count(); }
    template <typename Row>
    bool HasDataTable(std::string_view name = {}) const {
        return m_Tables.HasDataTable<Row>(name);
    }
    // The table, or nullptr when none is loaded under that row type and name.
    template <typename Row>
    const DataTable<Row>* GetDataTable(std::string_view name = {}) const {
        return m_Tables.GetDataTable<Row>(name);
    }
    std::vector<const DataTableBase*> GetAllDataTables() const { return m_Tables.GetAllDataTables(); }
    template <typename Row>
    bool DestroyDataTable(std::string_view name = {}) {
        return m_Tables.DestroyDataTable<Row>(name);
    }

  private:
    struct Request {
        const DataRowType* rowType = nullptr;
        std::string dataTableName;
        std::string name;
        DataTableLoadType loadType = DataTableLoadType::Bytes;
        double startTime = 0.0;
    };

    void OnAssetLoaded(const Request& request, const std::string& assetName, std::string_view content,
                       const std::any& userData);
    void FireFailure(const Request& request, const std::string& assetName, std::string errorMessage,
                     const std::any& userData);

    engine::AssetLoader& m_Assets;
    EventComponent& m_Events;
    DataTableManager m_Tables;
    int m_Loading = 0;
    // Load callbacks that arrive after this module is gone see it expired.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace framework
