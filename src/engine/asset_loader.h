// Asset loader: maps "Assets/..." paths to files under search roots and completes loads in Update().
#pragma once

#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset.h"
#include "engine/template_registry.h"

namespace engine {

// "Assets/GameMain/X.png" is looked up as "<root>/GameMain/X.png" in each search root in order
// (by default the source assets folder, then the build's generated assets). Paths that leave the
// root ("..", absolute paths, backslashes) are refused. Decoded textures are kept by asset path.
class AssetLoader {
  public:
    AssetLoader();

    void SetSearchRoots(std::vector<std::filesystem::path> roots) { m_Roots = std::move(roots); }
    const std::vector<std::filesystem::path>& GetSearchRoots() const { return m_Roots; }
    // Component types templates are read with (the default registry unless set).
    void SetTemplateRegistry(const TemplateRegistry& registry) { m_Registry = &registry; }

    // The file behind an asset path; empty with a message when there is none.
    std::filesystem::path Resolve(std::string_view assetPath, std::string& error) const;

    // Queues a load; its callback runs in a later Update(), never inside this call. Returns a serial id.
    int LoadAsset(std::string assetPath, AssetType type, int priority, AssetLoadCallbacks callbacks,
                  std::any userData = {});
    // Completes every load queued before the call: higher priority first, then in request order.
    // Loads queued by the callbacks wait for the next call.
    void Update();
    std::size_t GetPendingCount() const { return m_Pending.size(); }

    // Loads at once.
    AssetResult LoadNow(const std::string& assetPath, AssetType type);
    // The decoded texture of a picture file, from the cache after the first load.
    std::shared_ptr<const ImageTexture> LoadTexture(const std::string& assetPath, std::string& error);
    void ClearTextureCache() { m_Textures.clear(); }

  private:
    struct Request {
        int serial = 0;
        std::string path;
        AssetType type = AssetType::Text;
        int priority = 0;
        AssetLoadCallbacks callbacks;
        std::any userData;
    };
    bool ReadFile(const std::string& assetPath, std::vector<std::uint8_t>& bytes, AssetResult& failure) const;

    std::vector<std::filesystem::path> m_Roots;
    const TemplateRegistry* m_Registry = &TemplateRegistry::Default();
    std::vector<Request> m_Pending;
    int m_NextSerial = 1;
    std::map<std::string, std::shared_ptr<const ImageTexture>, std::less<>> m_Textures;
};

}  // namespace engine
