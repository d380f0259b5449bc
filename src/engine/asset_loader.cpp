/*
 * Finds asset files under the search roots and turns them into text, bytes, textures, sprites,
 * audio clips or templates. LoadNow does the work at once; LoadAsset only queues a request, which
 * Update later runs through LoadNow and answers through its callbacks. Every file is located by
 * Resolve, which checks the path before it touches the disk. Pictures and parsed templates stay in
 * caches keyed by asset path, so a cached entry hides later changes on disk until it is dropped.
 * Failures are not cached, so the next request tries again.
 */
#include "engine/asset_loader.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/image_codec.h"
#include "engine/log.h"

namespace engine {

namespace {

constexpr std::string_view kPrefix = "Assets/";

// The part below "Assets/" when it stays inside a root.
bool RelativePart(std::string_view assetPath, std::string_view& relative) {
    if (assetPath.substr(0, kPrefix.size()) != kPrefix) return false;
    relative = assetPath.substr(kPrefix.size());
    // A colon or backslash could name a drive or act as a separator on Windows, so both are
    // refused on every platform.
    if (relative.empty() || relative.find('\\') != std::string_view::npos ||
        relative.find(':') != std::string_view::npos) {
        return false;
    }
    std::string_view rest = relative;
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        // Checks each part between slashes: "a/../b" fails at "..", and "a//b" or "a/" fails on an
        // empty part.
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest = rest.substr(slash + 1);
    }
}

// A template's name: its file name up to the last extension.
std::string TemplateName(const std::string& assetPath) {
    // Only the last extension goes: "Assets/UI/Popup.v2.json" becomes "Popup.v2".
    return std::filesystem::path(assetPath).stem().string();
}

// The borders object of a sidecar; throws a message naming what is wrong.
Sprite::Border ParseBorder(const nlohmann::json& document, const ImageTexture& texture) {
    // Size 1 together with contains() means "border" is the only key, so a misspelt or extra key
    // is reported rather than skipped.
    if (!document.is_object() || document.size() != 1 || !document.contains("border"))
        throw std::runtime_error("expected {\"border\": {...}}");
    const nlohmann::json& sides = document["border"];
    if (!sides.is_object()) throw std::runtime_error("\"border\": expected an object");
    Sprite::Border border;
    const std::pair<const char*, float*> kSides[] = {
        {"left", &border.left}, {"top", &border.top}, {"right", &border.right}, {"bottom", &border.bottom}};
    for (const auto& [name, side] : kSides) {
        const auto found = sides.find(name);
        if (found == sides.end() || !found->is_number() || !(found->get<float>() >= 0.0f))
            throw std::runtime_error(std::string("\"") + name + "\": expected a number of pixels, 0 or more");
        *side = found->get<float>();
    }
    // All four sides were found above, so any other size means there are extra keys.
    if (sides.size() != std::size(kSides))
        throw std::runtime_error("\"border\": only left, top, right and bottom are allowed");
    // Opposite borders must fit together: left 60 and right 50 make 110, too much for a picture
    // 100 wide.
    if (border.left + border.right > static_cast<float>(texture.GetWidth()) ||
        border.top + border.bottom > static_cast<float>(texture.GetHeight())) {
        throw std::runtime_error("the borders are larger than the " + std::to_string(texture.GetWidth()) +
                                 " x " + std::to_string(texture.GetHeight()) + " picture");
    }
    return border;
}

// The borders from the sidecar of a picture file; none when there is no sidecar.
Sprite::Border ReadBorderSidecar(const std::filesystem::path& picture, const ImageTexture& texture) {
    std::filesystem::path sidecar = picture;
    sidecar += ".json";
    std::error_code ignored;
    // The error_code form does not throw; a failed check counts as having no sidecar.
    if (!std::filesystem::exists(sidecar, ignored)) return {};
    std::ifstream stream(sidecar, std::ios::binary);
    // An unreadable file, malformed JSON and the errors of ParseBorder all end in the catch below,
    // so a bad sidecar costs the picture its borders but not its loading.
    try {
        if (!stream) throw std::runtime_error("can not read the file");
        const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        return ParseBorder(nlohmann::json::parse(text), texture);
    } catch (const std::exception& failure) {
        Log::Warning("Nine-slice borders '{0}' ignored: {1}.", sidecar.string(), failure.what());
        return {};
    }
}

}  // namespace

AssetLoader::AssetLoader() : m_Roots{ZORVEK_SOURCE_ASSETS, ZORVEK_BUILD_ASSETS} {}

std::filesystem::path AssetLoader::Resolve(std::string_view assetPath, std::string& error) const {
    std::string_view relative;
    if (!RelativePart(assetPath, relative)) {
        error = "Asset path '" + std::string(assetPath) + "' is not a path below 'Assets/'.";
        return {};
    }
    std::string searched;
    // The first root holding a regular file wins, so it hides files with the same path in later
    // roots. The places tried are gathered for the error message.
    for (const auto& root : m_Roots) {
        const std::filesystem::path candidate = root / std::filesystem::path(relative);
        std::error_code ignored;
        if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
        searched += (searched.empty() ? "'" : ", '") + candidate.string() + "'";
    }
    error = "Asset '" + std::string(assetPath) + "' not found (looked for " +
            (searched.empty() ? "nothing" : searched) + ").";
    return {};
}

bool AssetLoader::ReadFile(const std::string& assetPath, std::vector<std::uint8_t>& bytes,
                           AssetResult& failure, std::filesystem::path* file) const {
    std::string error;
    const auto resolved = Resolve(assetPath, error);
    if (resolved.empty()) {
        failure = {{}, AssetLoadStatus::NotExist, error};
        return false;
    }
    std::ifstream stream(resolved, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        failure = {{},
                   AssetLoadStatus::AssetError,
                   "Can not read asset '" + assetPath + "' from '" + resolved.string() + "'."};
        return false;
    }
    // LoadPicture needs the real file, because the sidecar is looked for beside it, in the same
    // root.
    if (file != nullptr) *file = resolved;
    return true;
}

const AssetLoader::Picture* AssetLoader::LoadPicture(const std::string& assetPath, std::string& error) {
    // The returned pointer refers to a map entry. Later insertions do not move it, but
    // ClearTextureCache makes it invalid, so it should not be kept.
    if (const auto cached = m_Pictures.find(assetPath); cached != m_Pictures.end()) return &cached->second;
    std::vector<std::uint8_t> bytes;
    AssetResult failure;
    std::filesystem::path file;
    if (!ReadFile(assetPath, bytes, failure, &file)) {
        error = failure.error;
        return nullptr;
    }
    std::string reason;
    std::shared_ptr<const ImageTexture> texture = ImageCodec::Decode(bytes, reason);
    if (!texture) {
        error = "Can not decode image '" + assetPath + "': " + reason + ".";
        return nullptr;
    }
    // Borders are read only when the picture is decoded, so an edited sidecar takes effect after
    // ClearTextureCache and a new load.
    const Sprite::Border border = ReadBorderSidecar(file, *texture);
    // Cache hits return earlier and leave this count alone, so a changed count means a new
    // texture.
    ++m_Decodes;
    return &m_Pictures.emplace(assetPath, Picture{std::move(texture), border}).first->second;
}

std::shared_ptr<const ImageTexture> AssetLoader::LoadTexture(const std::string& assetPath,
                                                             std::string& error) {
    const Picture* picture = LoadPicture(assetPath, error);
    return picture != nullptr ? picture->texture : nullptr;
}

// Each call makes its own Sprite, so changing one sprite's border does not touch the cached
// picture or other sprites.
std::shared_ptr<Sprite> AssetLoader::MakeSprite(const Picture& picture) {
    auto sprite = Sprite::FromTexture(picture.texture);
    sprite->SetBorder(picture.border);
    return sprite;
}

std::shared_ptr<Sprite> AssetLoader::LoadSprite(const std::string& assetPath, std::string& error) {
    const Picture* picture = LoadPicture(assetPath, error);
    return picture != nullptr ? MakeSprite(*picture) : nullptr;
}

AssetResult AssetLoader::LoadNow(const std::string& assetPath, AssetType type) {
    AssetResult result;
    if (type == AssetType::Texture || type == AssetType::Sprite) {
        const Picture* picture = LoadPicture(assetPath, result.error);
        if (picture == nullptr) {
            std::string ignored;
            // LoadPicture reports failure only as text, so the path is resolved again: no file
            // means NotExist, while a file that could not be used means AssetError.
            result.status =
                Resolve(assetPath, ignored).empty() ? AssetLoadStatus::NotExist : AssetLoadStatus::AssetError;
            return result;
        }
        if (type == AssetType::Sprite) {
            result.asset = MakeSprite(*picture);
        } else {
            result.asset = picture->texture;
        }
        return result;
    }
    if (type == AssetType::Template) {
        LoadTemplate(assetPath, result);
        return result;
    }
    std::vector<std::uint8_t> bytes;
    // On failure ReadFile has already put the status and message into result.
    if (!ReadFile(assetPath, bytes, result)) return result;
    switch (type) {
        case AssetType::Text:
            result.asset = std::string(bytes.begin(), bytes.end());
            break;
        case AssetType::Bytes:
            result.asset = std::move(bytes);
            break;
        case AssetType::AudioClip:
            result.asset = std::make_shared<const AudioClip>(AudioClip{assetPath, std::move(bytes)});
            break;
        // These types returned above; they are listed so that the switch names every AssetType.
        case AssetType::Template:
        case AssetType::Texture:
        case AssetType::Sprite:
            break;
    }
    return result;
}

void AssetLoader::LoadTemplate(const std::string& assetPath, AssetResult& result) {
    if (const auto cached = m_Templates.find(assetPath); cached != m_Templates.end()) {
        // Marks the template as the most recently used, which keeps it from being the next one
        // evicted.
        cached->second.lastUse = ++m_TemplateUses;
        result.asset = cached->second.parsed;
        return;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(assetPath, bytes, result)) return;
    Template::ParseOptions options;
    options.registry = m_Registry;
    // Sprites named in a template load through this loader, so they share its picture cache.
    options.sprites = [this](const std::string& path, std::string& error) { return LoadSprite(path, error); };
    const std::string text(bytes.begin(), bytes.end());
    auto parsed =
        Template::Parse(std::string_view(text), TemplateName(assetPath), assetPath, options, result.error);
    if (!parsed) {
        result.status = AssetLoadStatus::AssetError;
        return;
    }
    // Makes room before inserting, so the cache never exceeds kTemplateCacheSize. The smallest
    // lastUse goes: of 5, 9 and 7, the entry with 5. Callers still holding that template keep it
    // alive through their shared_ptr.
    if (m_Templates.size() >= kTemplateCacheSize) {
        m_Templates.erase(std::min_element(
            m_Templates.begin(), m_Templates.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; }));
    }
    // parsed is copied into the cache here and moved into the result only afterwards; the other
    // order would cache a null pointer.
    m_Templates.emplace(assetPath, CachedTemplate{parsed, ++m_TemplateUses});
    result.asset = std::move(parsed);
}

int AssetLoader::LoadAsset(std::string assetPath, AssetType type, int priority, AssetLoadCallbacks callbacks,
                           std::any userData) {
    const int serial = m_NextSerial++;
    m_Pending.push_back(
        {serial, std::move(assetPath), type, priority, std::move(callbacks), std::move(userData)});
    return serial;
}

void AssetLoader::Update() {
    // Takes the whole queue first, because callbacks may call LoadAsset, which appends to
    // m_Pending. Looping over m_Pending itself could break the iteration and would run new
    // requests in the same call.
    auto due = std::move(m_Pending);
    m_Pending.clear();
    // The sort must be stable to keep request order among equals: serials 1, 2, 3 with priorities
    // 0, 5, 0 run as 2, 1, 3.
    std::stable_sort(due.begin(), due.end(),
                     [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (Request& request : due) {
        const auto started = std::chrono::steady_clock::now();
        AssetResult result = LoadNow(request.path, request.type);
        // Covers only the work in LoadNow, not the time spent waiting in the queue or in the
        // callback.
        const float duration =
            std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
        if (result.IsOk()) {
            // Either callback may be left unset; calling an empty std::function would throw. A
            // failure without a failure callback passes silently.
            if (request.callbacks.success)
                request.callbacks.success(request.path, result.asset, duration, request.userData);
        } else if (request.callbacks.failure) {
            request.callbacks.failure(request.path, result.status, result.error, request.userData);
        }
    }
}

}  // namespace engine
