// The resource module: asynchronous asset loads by path and type, resource initialisation, asset variant.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/asset_loader.h"
#include "framework/framework_component.h"

namespace framework {

// Requests are stamped with the frame they were made in and handed to the engine's asset loader
// (which this module steps) in the first Update of a later frame, so a callback never runs in the
// frame of its request, whatever order the modules update in.
class ResourceComponent : public FrameworkComponent {
  public:
    using InitResourcesCompleteCallback = std::function<void()>;

    // The loader must outlive the module.
    explicit ResourceComponent(engine::AssetLoader& loader) : m_Loader(loader) {}

    engine::AssetLoader& GetAssetLoader() const { return m_Loader; }

    // Larger priorities load first among the loads of one frame. Exactly one of the callbacks
    // runs, once (unless the module shuts down first).
    void LoadAsset(std::string assetPath, engine::AssetType assetType, int priority,
                   engine::AssetLoadCallbacks callbacks, std::any userData = {});
    void LoadAsset(std::string assetPath, engine::AssetType assetType, engine::AssetLoadCallbacks callbacks,
                   std::any userData = {}) {
        LoadAsset(std::move(assetPath), assetType, 0, std::move(callbacks), std::move(userData));
    }

    // A template load for an owner that may be gone before the asset arrives: while `alive` lasts,
    // `onLoaded` gets the template, or `onFailed` the reason (the load's message, or the one of
    // TemplateOf for another kind of asset).
    void LoadTemplate(std::string assetPath, int priority, std::weak_ptr<bool> alive,
                      std::function<void(const engine::Template& loaded, float duration)> onLoaded,
                      std::function<void(const std::string& errorMessage)> onFailed);
    // The template `asset` holds; null, with `error` set to "Asset 'PATH' is not a template.", for
    // any other kind of asset.
    static const engine::Template* TemplateOf(const engine::Asset& asset, const std::string& assetPath,
                                              std::string& error);

    // Assets are plain files, so there is nothing to prepare: the callback runs in the first Update
    // of a later frame.
    void InitResources(InitResourcesCompleteCallback callback);

    // The language variant of the assets ("zh-cn", "en-us", ...); empty until set.
    const std::string& GetCurrentVariant() const { return m_CurrentVariant; }
    void SetCurrentVariant(std::string variant) { m_CurrentVariant = std::move(variant); }

    // Loads asked for and not completed yet.
    std::size_t GetLoadingCount() const { return m_Requests.size() + m_Loader.GetPendingCount(); }

    // Completes the loads and initialisations requested in earlier frames.
    void Update(float elapseSeconds, float realElapseSeconds) override;
    // Drops waiting requests (their callbacks never run) and the loader's parsed templates.
    void Shutdown() override;

  private:
    struct LoadRequest {
        std::uint64_t frame = 0;
        std::string assetPath;
        engine::AssetType assetType = engine::AssetType::Text;
        int priority = 0;
        engine::AssetLoadCallbacks callbacks;
        std::any userData;
    };
    struct InitRequest {
        std::uint64_t frame = 0;
        InitResourcesCompleteCallback callback;
    };

    engine::AssetLoader& m_Loader;
    std::vector<LoadRequest> m_Requests;
    std::vector<InitRequest> m_InitRequests;
    std::string m_CurrentVariant;
};

}  // namespace framework
