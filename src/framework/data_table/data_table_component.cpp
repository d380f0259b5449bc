/*
 * Turns an asynchronous asset load into a data table and an event on the bus. The row type, names
 * and start time travel in the callbacks' captures, so several loads can be under way at once. The
 * table is built synchronously inside the success callback, and loader errors and build errors end
 * in the same kind of failure event. The request holds the row type by pointer, so it must also
 * outlive the load itself.
 */
#include "framework/data_table/data_table_component.h"

#include <memory>

#include "engine/asset_loader.h"
#include "engine/time.h"
#include "framework/event/event_component.h"
#include "framework/framework_events.h"

namespace framework {

namespace {

// The asset content as the table builder reads it: text as it stands, bytes as raw characters.
std::string_view Content(const engine::Asset& asset) {
    // The view borrows from the asset, so it must not be kept longer than the asset.
    if (const auto* text = std::get_if<std::string>(&asset)) return *text;
    if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&asset)) {
        return {reinterpret_cast<const char*>(bytes->data()), bytes->size()};
    }
    return {};
}

}  // namespace

DataTableComponent::DataTableComponent(engine::AssetLoader& assets, EventComponent& events)
    : m_Assets(assets), m_Events(events) {}

void DataTableComponent::LoadDataTable(const DataRowType& rowType, std::string dataTableName,
                                       std::string name, std::string dataTableAssetName,
                                       DataTableLoadType loadType, int priority, std::any userData) {
    Request request{&rowType, std::move(dataTableName), std::move(name), loadType,
                    engine::Time::RealtimeSinceStartup()};
    // m_Alive is the only owner of the flag, so this weak pointer expires together with the
    // module.
    const std::weak_ptr<bool> alive = m_Alive;
    engine::AssetLoadCallbacks callbacks;
    callbacks.success = [this, alive, request](const std::string& assetName, const engine::Asset& asset,
                                               float, const std::any& data) {
        // Tested before any member is touched, since `this` may dangle by now.
        if (alive.expired()) return;
        // Lowered before reporting, so code that runs during the report already sees this load as
        // finished.
        --m_Loading;
        OnAssetLoaded(request, assetName, Content(asset), data);
    };
    callbacks.failure = [this, alive, request](const std::string& assetName, engine::AssetLoadStatus,
                                               const std::string& errorMessage, const std::any& data) {
        if (alive.expired()) return;
        --m_Loading;
        FireFailure(request, assetName, errorMessage, data);
    };
    // Stream loads fetch bytes too; the stream is made from them when the table is built.
    const auto assetType =
        loadType == DataTableLoadType::Text ? engine::AssetType::Text : engine::AssetType::Bytes;
    // Raised before the call, so a loader that runs a callback straight away still finds its load
    // counted.
    ++m_Loading;
    m_Assets.LoadAsset(std::move(dataTableAssetName), assetType, priority, std::move(callbacks),
                       std::move(userData));
}

void DataTableComponent::OnAssetLoaded(const Request& request, const std::string& assetName,
                                       std::string_view content, const std::any& userData) {
    DataTableLoadResult result =
        m_Tables.CreateDataTable(*request.rowType, request.name, content, request.loadType);
    if (!result.Succeeded()) {
        FireFailure(request, assetName, std::move(result.errorMessage), userData);
        return;
    }
    auto e = std::make_unique<LoadDataTableSuccessEventArgs>();
    e->DataRowTypeName = request.rowType->Name();
    e->DataTableName = request.dataTableName;
    e->DataTableAssetName = assetName;
    // Taken after the build, so the duration covers both the wait for the asset and the parsing.
    e->Duration = static_cast<float>(engine::Time::RealtimeSinceStartup() - request.startTime);
    e->UserData = userData;
    m_Events.Fire(this, std::move(e));
}

void DataTableComponent::FireFailure(const Request& request, const std::string& assetName,
                                     std::string errorMessage, const std::any& userData) {
    auto e = std::make_unique<LoadDataTableFailureEventArgs>();
    e->DataRowTypeName = request.rowType->Name();
    e->DataTableName = request.dataTableName;
    e->DataTableAssetName = assetName;
    e->ErrorMessage = std::move(errorMessage);
    e->UserData = userData;
    m_Events.Fire(this, std::move(e));
}

}  // namespace framework
