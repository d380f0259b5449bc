/*
 * Keeps one list of scenes being loaded and one of loaded scenes, and moves a scene from the first
 * to the second when its template arrives. LoadScene records an entry under a fresh serial and
 * asks the resource module for the template; the callbacks bring that serial back, and TakeLoading
 * tells whether the request still counts. LoadSceneNow skips the loading list and the events.
 */
#include "framework/scene/scene_component.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/template.h"
#include "framework/framework_events.h"

namespace framework {

SceneComponent::SceneComponent(ResourceComponent& resource, EventComponent& event)
    : m_Resource(resource), m_Event(event) {}

SceneComponent::~SceneComponent() {
    // Does nothing after an explicit shutdown; otherwise the scenes are torn down while the
    // module's members still exist.
    Shutdown();
}

bool SceneComponent::LoadScene(std::string sceneAssetName, int priority, std::any userData) {
    if (m_Shutdown) {
        engine::Log::Error("Can not load scene '{0}' after the scene module has shut down.", sceneAssetName);
        return false;
    }
    if (sceneAssetName.empty()) {
        engine::Log::Error("Scene asset name is invalid.");
        return false;
    }
    // Checking both lists keeps a name from being listed twice, which lets UnloadScene and
    // GetSceneRoot stop at the first match.
    if (SceneIsLoaded(sceneAssetName) || SceneIsLoading(sceneAssetName)) {
        engine::Log::Error("Scene asset '{0}' is already loaded or being loaded.", sceneAssetName);
        return false;
    }
    // The serial, not the name, ties a callback to its request. If a scene is requested as 1,
    // unloaded, then requested again as 2, the late result of 1 finds no entry and only 2 adds the
    // scene.
    const int requestSerial = ++m_RequestSerial;
    // The name is copied here because the call below moves it away.
    m_Loading.push_back({requestSerial, sceneAssetName, std::move(userData)});
    m_Resource.LoadTemplate(
        std::move(sceneAssetName), priority, m_Alive,
        [this, requestSerial](const engine::Template& loaded, float duration) {
            OnLoadSuccess(requestSerial, loaded, duration);
        },
        [this, requestSerial](const std::string& errorMessage) {
            OnLoadFailure(requestSerial, errorMessage);
        });
    return true;
}

bool SceneComponent::LoadSceneNow(const std::string& sceneAssetName, std::string& error) {
    if (m_Shutdown || SceneIsLoaded(sceneAssetName) || SceneIsLoading(sceneAssetName)) {
        error = "Scene asset '" + sceneAssetName + "' can not be loaded now.";
        return false;
    }
    // `result` must stay in scope until Instantiate is done: it holds the asset that the raw
    // template pointer below points into.
    engine::AssetResult result =
        m_Resource.GetAssetLoader().LoadNow(sceneAssetName, engine::AssetType::Template);
    if (!result.IsOk()) {
        error = result.error;
        return false;
    }
    const engine::Template* sceneTemplate =
        ResourceComponent::TemplateOf(result.asset, sceneAssetName, error);
    if (sceneTemplate == nullptr) return false;
    m_Loaded.push_back({sceneAssetName, Instantiate(*sceneTemplate)});
    return true;
}

std::unique_ptr<engine::Node> SceneComponent::Instantiate(const engine::Template& sceneTemplate) {
    auto root = sceneTemplate.Instantiate();
    root->SetName(sceneTemplate.GetName());
    return root;
}

bool SceneComponent::TakeLoading(int requestSerial, LoadingScene& loading) {
    const auto found = std::ranges::find_if(m_Loading, [requestSerial](const LoadingScene& entry) {
        return entry.requestSerial == requestSerial;
    });
    // No entry means UnloadScene or Shutdown cancelled the request, and the callers then drop the
    // result without an event.
    if (found == m_Loading.end()) return false;
    loading = std::move(*found);
    m_Loading.erase(found);
    return true;
}

void SceneComponent::OnLoadSuccess(int requestSerial, const engine::Template& sceneTemplate, float duration) {
    LoadingScene request;
    if (!TakeLoading(requestSerial, request)) return;
    // Listed before either event is fired, so a listener can already reach the scene through
    // GetSceneRoot or Find.
    m_Loaded.push_back({request.assetName, Instantiate(sceneTemplate)});

    auto update = std::make_unique<LoadSceneUpdateEventArgs>();
    update->SceneAssetName = request.assetName;
    update->Progress = 1.0f;
    // Copied, not moved, because the success event below carries the same user data.
    update->UserData = request.userData;
    m_Event.Fire(this, std::move(update));
    auto success = std::make_unique<LoadSceneSuccessEventArgs>();
    success->SceneAssetName = std::move(request.assetName);
    success->Duration = duration;
    success->UserData = std::move(request.userData);
    m_Event.Fire(this, std::move(success));
}

void SceneComponent::OnLoadFailure(int requestSerial, const std::string& errorMessage) {
    LoadingScene request;
    if (TakeLoading(requestSerial, request)) FireFailure(std::move(request), errorMessage);
}

void SceneComponent::FireFailure(LoadingScene request, const std::string& errorMessage) {
    // Nobody may be listening; the failure must still show up somewhere.
    if (m_Event.Count(LoadSceneFailureEventArgs::EventId) == 0) {
        engine::Log::Warning("Can not load scene '{0}': {1}", request.assetName, errorMessage);
    }
    auto failure = std::make_unique<LoadSceneFailureEventArgs>();
    failure->SceneAssetName = std::move(request.assetName);
    failure->ErrorMessage = errorMessage;
    failure->UserData = std::move(request.userData);
    m_Event.Fire(this, std::move(failure));
}

bool SceneComponent::UnloadScene(std::string_view sceneAssetName) {
    const auto loaded = std::ranges::find_if(
        m_Loaded, [sceneAssetName](const LoadedScene& scene) { return scene.assetName == sceneAssetName; });
    if (loaded != m_Loaded.end()) {
        // Out of the list first, so nothing reached while the tree is torn down finds it.
        auto root = std::move(loaded->root);
        m_Loaded.erase(loaded);
        root.reset();
        return true;
    }
    const auto loading = std::ranges::find_if(
        m_Loading, [sceneAssetName](const LoadingScene& scene) { return scene.assetName == sceneAssetName; });
    if (loading != m_Loading.end()) {
        // Only the entry goes; the load itself carries on, and its callback finds nothing in
        // TakeLoading, so no event follows.
        m_Loading.erase(loading);
        return true;
    }
    engine::Log::Warning("Scene asset '{0}' is not loaded.", sceneAssetName);
    return false;
}

bool SceneComponent::SceneIsLoading(std::string_view sceneAssetName) const {
    return std::ranges::any_of(
        m_Loading, [sceneAssetName](const LoadingScene& scene) { return scene.assetName == sceneAssetName; });
}

std::vector<std::string> SceneComponent::GetLoadedSceneAssetNames() const {
    std::vector<std::string> names;
    for (const LoadedScene& scene : m_Loaded) names.push_back(scene.assetName);
    return names;
}

std::vector<std::string> SceneComponent::GetLoadingSceneAssetNames() const {
    std::vector<std::string> names;
    for (const LoadingScene& scene : m_Loading) names.push_back(scene.assetName);
    return names;
}

engine::Node* SceneComponent::GetSceneRoot(std::string_view sceneAssetName) const {
    for (const LoadedScene& scene : m_Loaded) {
        // Never null for a listed scene, as Instantiate has already used the root; SceneIsLoaded
        // relies on this. The module keeps ownership, so the pointer ends with the scene.
        if (scene.assetName == sceneAssetName) return scene.root.get();
    }
    return nullptr;
}

engine::Node* SceneComponent::Find(std::string_view path) const {
    for (const LoadedScene& scene : m_Loaded) {
        if (engine::Node* found = scene.root->Find(path)) return found;
    }
    return nullptr;
}

void SceneComponent::Shutdown() {
    if (m_Shutdown) return;
    // Set before the teardown, so a LoadScene or a second Shutdown reached from a node's
    // destruction is turned away.
    m_Shutdown = true;
    m_Loading.clear();
    // Newest first, the reverse of loading.
    while (!m_Loaded.empty()) {
        // The entry leaves the list before its tree is destroyed, as in UnloadScene. The loop
        // looks at the list afresh each round, so a scene unloaded during the teardown does not
        // upset it.
        auto root = std::move(m_Loaded.back().root);
        m_Loaded.pop_back();
        root.reset();
    }
}

}  // namespace framework
