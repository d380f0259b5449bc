// The scene module: scene templates loaded as root trees, unloaded by asset path, searched by node path.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset.h"
#include "engine/node.h"
#include "framework/event/event_component.h"
#include "framework/framework_component.h"
#include "framework/resource/resource_component.h"

namespace framework {

// A scene is a template (JSON node tree) whose root's children are the scene's top objects
// ("UI", "Main Camera", ...). Its root is named after the template (no "(Clone)") and owned by
// this module until the scene is unloaded.
class SceneComponent : public FrameworkComponent {
  public:
    // Both modules must outlive this one.
    SceneComponent(ResourceComponent& resource, EventComponent& event);
    ~SceneComponent() override;

    // Loads asynchronously; fires LoadSceneUpdateEventArgs (progress 1) and then
    // LoadSceneSuccessEventArgs, or LoadSceneFailureEventArgs. False, with an error logged, for
    // an empty path, a scene already loaded or loading, or after shutdown.
    bool LoadScene(std::string sceneAssetName, int priority = 0, std::any userData = {});
    // Loads at once, without events: the scene the application starts with. False with the
    // reason on failure or when the scene is already loaded or loading.
    bool LoadSceneNow(const std::string& sceneAssetName, std::string& error);
    // Destroys a loaded scene or cancels a loading one; false, with a warning, when neither.
    bool UnloadScene(std::string_view sceneAssetName);

    bool SceneIsLoading(std::string_view sceneAssetName) const;
    bool SceneIsLoaded(std::string_view sceneAssetName) const {
        return GetSceneRoot(sceneAssetName) != nullptr;
    }
    // In load order.
    std::vector<std::string> GetLoadedSceneAssetNames() const;
    std::vector<std::string> GetLoadingSceneAssetNames() const;

    engine::Node* GetSceneRoot(std::string_view sceneAssetName) const;
    // The node at a path of the loaded scenes, e.g. "UI/UI Form Instances"; scenes are searched
    // in load order and the first match wins. Null when none has it.
    engine::Node* Find(std::string_view path) const;

    // Cancels loads and destroys every scene; once only.
    void Shutdown() override;

  private:
    struct LoadedScene {
        std::string assetName;
        std::unique_ptr<engine::Node> root;
    };
    struct LoadingScene {
        int requestSerial = 0;
        std::string assetName;
        std::any userData;
    };

    void OnLoadSuccess(int requestSerial, const engine::Template& sceneTemplate, float duration);
    void OnLoadFailure(int requestSerial, const std::string& errorMessage);
    bool TakeLoading(int requestSerial, LoadingScene& loading);
    // The new scene's root, named after its template.
    static std::unique_ptr<engine::Node> Instantiate(const engine::Template& sceneTemplate);
    void FireFailure(LoadingScene request, const std::string& errorMessage);

    ResourceComponent& m_Resource;
    EventComponent& m_Event;
    std::vector<LoadedScene> m_Loaded;
    std::vector<LoadingScene> m_Loading;
    int m_RequestSerial = 0;
    bool m_Shutdown = false;
    // Load callbacks that arrive after the module is gone see it expired.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace framework
