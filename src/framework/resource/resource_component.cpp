/*
 * Queues load and initialisation requests with the number of the frame they were made in, and
 * releases them in Update once a later frame has begun. Loads pass to the engine's loader, which
 * Update then steps; initialisation callbacks run after that. LoadTemplate is a layer over
 * LoadAsset that unpacks the template and drops the result when its owner is gone.
 */
#include "framework/resource/resource_component.h"

#include <utility>

#include "engine/time.h"

namespace framework {

namespace {

// Moves the entries made before the current frame out of `requests`, keeping their order.
template <typename Request>
std::vector<Request> TakeDue(std::vector<Request>& requests) {
    const std::uint64_t frame = engine::Time::FrameCount();
    std::vector<Request> due;
    std::vector<Request> later;
    // A request stamped 7 stays queued through an Update in frame 7 and is taken in frame 8.
    for (Request& request : requests) (request.frame < frame ? due : later).push_back(std::move(request));
    // The queue is replaced before the caller handles a due entry, so a callback that makes a new
    // request appends to a vector nobody is iterating.
    requests = std::move(later);
    return due;
}

}  // namespace

void ResourceComponent::LoadAsset(std::string assetPath, engine::AssetType assetType, int priority,
                                  engine::AssetLoadCallbacks callbacks, std::any userData) {
    m_Requests.push_back({engine::Time::FrameCount(), std::move(assetPath), assetType, priority,
                          std::move(callbacks), std::move(userData)});
}

void ResourceComponent::LoadTemplate(std::string assetPath, int priority, std::weak_ptr<bool> alive,
                                     std::function<void(const engine::Template&, float)> onLoaded,
                                     std::function<void(const std::string&)> onFailed) {
    engine::AssetLoadCallbacks callbacks;
    // Captures are copies because the callbacks outlive this call. A load that succeeds with
    // another kind of asset still ends in onFailed.
    callbacks.success = [alive, onLoaded, onFailed](const std::string& assetName, const engine::Asset& asset,
                                                    float duration, const std::any&) {
        if (alive.expired()) return;
        std::string error;
        if (const engine::Template* loaded = TemplateOf(asset, assetName, error)) {
            onLoaded(*loaded, duration);
        } else {
            onFailed(error);
        }
    };
    callbacks.failure = [alive, onFailed](const std::string&, engine::AssetLoadStatus,
                                          const std::string& errorMessage, const std::any&) {
        if (!alive.expired()) onFailed(errorMessage);
    };
    LoadAsset(std::move(assetPath), engine::AssetType::Template, priority, std::move(callbacks));
}

const engine::Template* ResourceComponent::TemplateOf(const engine::Asset& asset,
                                                      const std::string& assetPath, std::string& error) {
    const auto* held = std::get_if<std::shared_ptr<const engine::Template>>(&asset);
    // The first test catches another kind of asset, the second a template slot whose pointer is
    // empty.
    if (held == nullptr || *held == nullptr) {
        error = "Asset '" + assetPath + "' is not a template.";
        return nullptr;
    }
    return held->get();
}

void ResourceComponent::InitResources(InitResourcesCompleteCallback callback) {
    // An empty callback is dropped here, since calling an empty std::function in Update would
    // throw.
    if (callback) m_InitRequests.push_back({engine::Time::FrameCount(), std::move(callback)});
}

void ResourceComponent::Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    for (LoadRequest& request : TakeDue(m_Requests)) {
        m_Loader.LoadAsset(std::move(request.assetPath), request.assetType, request.priority,
                           std::move(request.callbacks), std::move(request.userData));
    }
    // Callbacks that ask for more wait for a later frame: their requests carry this frame's stamp.
    m_Loader.Update();
    for (const InitRequest& request : TakeDue(m_InitRequests)) request.callback();
}

void ResourceComponent::Shutdown() {
    m_Requests.clear();
    m_InitRequests.clear();
    m_Loader.ClearTemplateCache();
}

}  // namespace framework
