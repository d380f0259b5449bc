// Asset loader: maps "Assets/..." paths to files under search roots and completes loads in Update().
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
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
// A picture's nine-slice borders come from a file beside it named after it plus ".json"
// ("popup_panel.png.json"): {"border": {"left": 76, "top": 160, "right": 76, "bottom": 80}} in
// texture pixels. Without that file a sprite has no borders; a file that can not be used is
// reported as a warning and the sprite has none. Parsed templates are kept by asset path too (the
// kTemplateCacheSize used last), so that loading a template again reads no file.
class AssetLoader {
  public:
    static constexpr std::size_t kTemplateCacheSize = 64;

    AssetLoader();

    // Changing the roots or the registry drops the parsed templates.
    void SetSearchRoots(std::vector<std::filesystem::path> roots) {
        m_Roots = std::move(roots);
        ClearTemplateCache();
    }
    const std::vector<std::filesystem::path>& GetSearchRoots() const { return m_Roots; }
    // Component types templates are read with (the default registry unless set).
    void SetTemplateRegistry(const TemplateRegistry& registry) {
        m_Registry = &registry;
        ClearTemplateCache();
    }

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
    // A new sprite over the whole picture (centred pivot) with the picture's borders.
    std::shared_ptr<Sprite> LoadSprite(const std::string& assetPath, std::string& error);
    void ClearTextureCache() { m_Pictures.clear(); }
    // Pictures decoded since the loader was made: tells whether there are new textures.
    std::uint64_t GetDecodeCount() const { return m_Decodes; }
    // Calls visit(const std::shared_ptr<const ImageTexture>&) for every cached texture.
    template <typename Visit>
    void VisitTextures(Visit&& visit) const {
        for (const auto& [path, picture] : m_Pictures) visit(picture.texture);
    }
    void ClearTemplateCache() { m_Templates.clear(); }
    std::size_t GetCachedTemplateCount() const { return m_Templates.size(); }
    bool HasCachedTemplate(std::string_view assetPath) const { return m_Templates.contains(assetPath); }

  private:
    struct Request {
        int serial = 0;
        std::string path;
        AssetType type = AssetType::Text;
        int priority = 0;
        AssetLoadCallbacks callbacks;
        std::any userData;
    };
    struct Picture {
        std::shared_ptr<const ImageTexture> texture;
        Sprite::Border border{};
    };
    struct CachedTemplate {
        std::shared_ptr<const Template> parsed;
        std::uint64_t lastUse = 0;
    };
    // file receives the path the asset was read from.
    bool ReadFile(const std::string& assetPath, std::vector<std::uint8_t>& bytes, AssetResult& failure,
                  std::filesystem::path* file = nullptr) const;
    // The cached picture, decoded with its borders on first use; null with a message on failure.
    const Picture* LoadPicture(const std::string& assetPath, std::string& error);
    static std::shared_ptr<Sprite> MakeSprite(const Picture& picture);
    // The template of an asset, parsed on first use; result.asset is left empty on failure.
    void LoadTemplate(const std::string& assetPath, AssetResult& result);

    std::vector<std::filesystem::path> m_Roots;
    const TemplateRegistry* m_Registry = &TemplateRegistry::Default();
    std::vector<Request> m_Pending;
    int m_NextSerial = 1;
    std::map<std::string, Picture, std::less<>> m_Pictures;
    std::uint64_t m_Decodes = 0;
    std::map<std::string, CachedTemplate, std::less<>> m_Templates;
    std::uint64_t m_TemplateUses = 0;
};

}  // namespace engine
