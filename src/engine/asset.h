// Asset kinds, loaded asset values and load callbacks shared by the asset loader and its callers.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/image_texture.h"
#include "engine/sprite.h"
#include "engine/template.h"

namespace engine {

enum class AssetType { Text, Bytes, Texture, Sprite, AudioClip, Template };

// Undecoded sound file bytes; the audio backend decodes them.
struct AudioClip {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Text: std::string; Bytes: byte vector; Texture, Sprite, AudioClip, Template: shared objects.
using Asset =
    std::variant<std::monostate, std::string, std::vector<std::uint8_t>, std::shared_ptr<const ImageTexture>,
                 std::shared_ptr<Sprite>, std::shared_ptr<const AudioClip>, std::shared_ptr<const Template>>;

enum class AssetLoadStatus { Ok, NotExist, AssetError };

struct AssetResult {
    Asset asset;
    AssetLoadStatus status = AssetLoadStatus::Ok;
    std::string error;
    bool IsOk() const { return status == AssetLoadStatus::Ok; }
};

struct AssetLoadCallbacks {
    // Asset path, asset, seconds the load took, the request's user data.
    std::function<void(const std::string& assetName, const Asset& asset, float duration,
                       const std::any& userData)>
        success;
    // Asset path, why, message naming the path, the request's user data.
    std::function<void(const std::string& assetName, AssetLoadStatus status, const std::string& errorMessage,
                       const std::any& userData)>
        failure;
};

}  // namespace engine
