#include "engine/asset_loader.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/image_codec.h"

namespace engine {

namespace {

constexpr std::string_view kPrefix = "Assets/";

// The part below "Assets/" when it stays inside a root.
bool RelativePart(std::string_view assetPath, std::string_view& relative) {
    if (assetPath.substr(0, kPrefix.size()) != kPrefix) return false;
    relative = assetPath.substr(kPrefix.size());
    if (relative.empty() || relative.find('\\') != std::string_view::npos ||
        relative.find(':') != std::string_view::npos) {
        return false;
    }
    std::string_view rest = relative;
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest = rest.substr(slash + 1);
    }
}

// A template's name: its file name up to the last extension.
std::string TemplateName(const std::string& assetPath) {
    return std::filesystem::path(assetPath).stem().string();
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
                           AssetResult& failure) const {
    std::string error;
    const auto file = Resolve(assetPath, error);
    if (file.empty()) {
        failure = {{}, AssetLoadStatus::NotExist, error};
        return false;
    }
    std::ifstream stream(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        failure = {{},
                   AssetLoadStatus::AssetError,
                   "Can not read asset '" + assetPath + "' from '" + file.string() + "'."};
        return false;
    }
    return true;
}

std::shared_ptr<const ImageTexture> AssetLoader::LoadTexture(const std::string& assetPath,
                                                             std::string& error) {
    if (const auto cached = m_Textures.find(assetPath); cached != m_Textures.end()) return cached->second;
    std::vector<std::uint8_t> bytes;
    AssetResult failure;
    if (!ReadFile(assetPath, bytes, failure)) {
        error = failure.error;
        return nullptr;
    }
    std::string reason;
    std::shared_ptr<const ImageTexture> texture = ImageCodec::Decode(bytes, reason);
    if (!texture) {
        error = "Can not decode image '" + assetPath + "': " + reason + ".";
        return nullptr;
    }
    m_Textures.emplace(assetPath, texture);
    return texture;
}

AssetResult AssetLoader::LoadNow(const std::string& assetPath, AssetType type) {
    AssetResult result;
    if (type == AssetType::Texture || type == AssetType::Sprite) {
        auto texture = LoadTexture(assetPath, result.error);
        if (!texture) {
            std::string ignored;
            result.status =
                Resolve(assetPath, ignored).empty() ? AssetLoadStatus::NotExist : AssetLoadStatus::AssetError;
            return result;
        }
        if (type == AssetType::Sprite) {
            result.asset = Sprite::FromTexture(texture);
        } else {
            result.asset = texture;
        }
        return result;
    }
    std::vector<std::uint8_t> bytes;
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
        case AssetType::Template: {
            Template::ParseOptions options;
            options.registry = m_Registry;
            options.sprites = [this](const std::string& path, std::string& error) -> std::shared_ptr<Sprite> {
                auto texture = LoadTexture(path, error);
                return texture ? Sprite::FromTexture(texture) : nullptr;
            };
            const std::string text(bytes.begin(), bytes.end());
            auto parsed = Template::Parse(std::string_view(text), TemplateName(assetPath), assetPath, options,
                                          result.error);
            if (!parsed) {
                result.status = AssetLoadStatus::AssetError;
                return result;
            }
            result.asset = std::move(parsed);
            break;
        }
        case AssetType::Texture:
        case AssetType::Sprite:
            break;
    }
    return result;
}

int AssetLoader::LoadAsset(std::string assetPath, AssetType type, int priority, AssetLoadCallbacks callbacks,
                           std::any userData) {
    const int serial = m_NextSerial++;
    m_Pending.push_back(
        {serial, std::move(assetPath), type, priority, std::move(callbacks), std::move(userData)});
    return serial;
}

void AssetLoader::Update() {
    auto due = std::move(m_Pending);
    m_Pending.clear();
    std::stable_sort(due.begin(), due.end(),
                     [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (Request& request : due) {
        const auto started = std::chrono::steady_clock::now();
        AssetResult result = LoadNow(request.path, request.type);
        const float duration =
            std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
        if (result.IsOk()) {
            if (request.callbacks.success)
                request.callbacks.success(request.path, result.asset, duration, request.userData);
        } else if (request.callbacks.failure) {
            request.callbacks.failure(request.path, result.status, result.error, request.userData);
        }
    }
}

}  // namespace engine
