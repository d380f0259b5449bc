/*
 * Puts sprites on images, from single files or from atlases, and offers small layout and sorting
 * helpers. Both image paths look in a cache first, SpriteDict or AtlasDict, and apply a hit within
 * the call; a miss starts a load whose success callback fills the cache and then applies the
 * result. Because the image may be gone by then, callbacks hold its node by a weak handle and look
 * the image up again.
 */
#include "ui/ui_utils.h"

#include "data/tables/asset_utility.h"
#include "engine/components/canvas.h"
#include "engine/log.h"
#include "framework/resource/resource_component.h"
#include "startup/game_entry.h"

namespace zorvek {

namespace {

// What an image load carries: the image by a weak handle, so a load that outlives its image
// finds it gone instead of dangling.
struct ImageRequest {
    engine::Node::Ref node;
    bool setNativeSize = false;
};

// Fetches the component anew each time, so it gives null when the node is gone and also when only
// the image was removed from it.
engine::Image* ImageOf(const ImageRequest& request) {
    engine::Node* node = request.node.Get();
    return node != nullptr ? node->GetComponent<engine::Image>() : nullptr;
}

// Logs the missing module here, so callers simply return on null.
framework::ResourceComponent* Resource() {
    framework::ResourceComponent* resource = GameEntry::Resource();
    if (resource == nullptr) engine::Log::Error("The resource module is not available.");
    return resource;
}

// Used for log text only. A sprite or texture alternative that holds a null pointer is reported as
// "null", like an empty asset.
std::string DescribeAsset(const engine::Asset& asset) {
    if (const auto* sprite = std::get_if<std::shared_ptr<engine::Sprite>>(&asset)) {
        return *sprite ? "Sprite" : "null";
    }
    if (const auto* texture = std::get_if<std::shared_ptr<const engine::ImageTexture>>(&asset)) {
        return *texture ? "Texture2D" : "null";
    }
    if (std::holds_alternative<std::string>(asset)) return "TextAsset";
    return std::holds_alternative<std::monostate>(asset) ? "null" : "Object";
}

// The image on obj; an error naming what it was for when there is none.
engine::Image* ImageOn(engine::Node& obj, const std::string& what) {
    engine::Image* image = obj.GetComponent<engine::Image>();
    if (image == nullptr) engine::Log::Error("'{0}' has no image for '{1}'.", obj.GetName(), what);
    return image;
}

void LogLoadFailure(const std::string& callerPath, const std::string& assetName,
                    const std::string& errorMessage) {
    engine::Log::Error("Can not load '{0}' from '{1}' with error message '{2}'.", callerPath, assetName,
                       errorMessage);
}

}  // namespace

// A sprite is returned as it is, and a texture is wrapped in a new sprite. Text, empty and other
// assets, or a null texture, give null.
std::shared_ptr<engine::Sprite> UIUtils::ToSprite(const engine::Asset& asset) {
    if (const auto* sprite = std::get_if<std::shared_ptr<engine::Sprite>>(&asset)) return *sprite;
    if (const auto* texture = std::get_if<std::shared_ptr<const engine::ImageTexture>>(&asset)) {
        if (*texture) return engine::Sprite::FromTexture(*texture, {0.5f, 0.5f});
    }
    return nullptr;
}

void UIUtils::SizeToSprite(engine::Image& image) {
    // Has to come first, since the correction below multiplies the size it sets.
    image.SetNativeSize();
    const std::shared_ptr<engine::Sprite>& sprite = image.GetSprite();
    if (!sprite || sprite->GetPixelsPerUnit() == engine::Sprite::kDefaultPixelsPerUnit) return;
    // A sprite with twice the default pixels per unit gives a factor of 2, so a native size of 200
    // x 100 becomes 400 x 200.
    const float factor = sprite->GetPixelsPerUnit() / engine::Sprite::kDefaultPixelsPerUnit;
    engine::Node& node = image.GetNode();
    node.SetSizeWithCurrentAnchors(node.GetSize() * factor);
}

void UIUtils::UpdateUIImage(engine::Image& image, const std::string& imagePath, bool SetNativeSize) {
    // A hit is applied before the function returns; otherwise the image changes only when the load
    // completes.
    if (const auto cached = SpriteDict.find(imagePath); cached != SpriteDict.end()) {
        image.SetSprite(cached->second);
        if (SetNativeSize) SizeToSprite(image);
        return;
    }
    framework::ResourceComponent* resource = Resource();
    if (resource == nullptr) return;
    // Hides the image until the success callback enables it again. This comes after the module
    // check, so that a missing module leaves the image as it was.
    image.SetEnabled(false);
    engine::AssetLoadCallbacks callbacks;
    // The path is captured by value because the callback can run after the caller's string is
    // gone.
    callbacks.success = [imagePath](const std::string& /*assetName*/, const engine::Asset& asset,
                                    float /*duration*/, const std::any& userData) {
        const auto* request = std::any_cast<ImageRequest>(&userData);
        engine::Image* image = request != nullptr ? ImageOf(*request) : nullptr;
        if (image == nullptr) {
            // The placeholders are numbered, so the first argument fills {0} at the end of the
            // message and the path fills {1} at its start.
            engine::Log::Error(
                "userData:{1}\nuserData as Image:{2}\nasset:{3}\nasset as Sprite:{4}\n UpdataImageError = "
                "{0}",
                "the image is gone", imagePath, "null", DescribeAsset(asset),
                std::holds_alternative<std::shared_ptr<engine::Sprite>>(asset) ? "Sprite" : "null");
            return;
        }
        image->SetEnabled(true);
        // When two loads of one path overlap, the first to finish fills the entry and the second
        // uses that sprite, so images with the same path share one sprite.
        const auto entry = SpriteDict.try_emplace(imagePath, ToSprite(asset)).first;
        image->SetSprite(entry->second);
        if (request->setNativeSize) SizeToSprite(*image);
    };
    callbacks.failure = [imagePath](const std::string& assetName, engine::AssetLoadStatus /*status*/,
                                    const std::string& errorMessage, const std::any& /*userData*/) {
        LogLoadFailure(imagePath, assetName, errorMessage);
    };
    // The request travels as user data, and the callbacks find the image through its node handle
    // instead of a captured pointer.
    resource->LoadAsset(AssetUtility::GetUISpriteAsset(imagePath), engine::AssetType::Sprite,
                        std::move(callbacks), ImageRequest{&image.GetNode(), SetNativeSize});
}

void UIUtils::UpdateUIImage(engine::Node& obj, const std::string& imagePath, bool SetNativeSize) {
    if (engine::Image* image = ImageOn(obj, imagePath)) UpdateUIImage(*image, imagePath, SetNativeSize);
}

// Gives the atlas to the callback, at once when it is cached and otherwise after loading. The
// callback must accept a null atlas, and it is not called when the load fails or the resource
// module is missing.
void UIUtils::UpdataAtlas(const std::string& atlasPath, AtlasCallback callback) {
    if (const auto cached = AtlasDict.find(atlasPath); cached != AtlasDict.end()) {
        if (callback) callback(cached->second);
        return;
    }
    framework::ResourceComponent* resource = Resource();
    if (resource == nullptr) return;
    engine::AssetLoadCallbacks callbacks;
    callbacks.success = [atlasPath, resource](const std::string& assetName, const engine::Asset& asset,
                                              float /*duration*/, const std::any& userData) {
        // Another request for the same atlas may have finished while this one was loading; its
        // atlas is then kept and the text is not parsed again.
        if (!AtlasDict.contains(atlasPath)) {
            std::shared_ptr<const SpriteAtlas> atlas;
            if (const auto* text = std::get_if<std::string>(&asset)) {
                std::string error;
                atlas = SpriteAtlas::Parse(
                    *text, atlasPath,
                    [resource](const std::string& path, std::string& textureError) {
                        // Parsing loads the atlas textures directly through the loader, so the
                        // atlas is complete before any callback sees it.
                        return resource->GetAssetLoader().LoadTexture(path, textureError);
                    },
                    error);
                if (!atlas) engine::Log::Error("error atlas: {0} ({1})", assetName, error);
            }
            // A null atlas is stored too, so text that can not be parsed is not loaded again on
            // each request.
            AtlasDict.emplace(atlasPath, std::move(atlas));
        }
        const auto* callback = std::any_cast<AtlasCallback>(&userData);
        // The entry exists by now, either from before or from the block above, so at() does not
        // throw.
        if (callback != nullptr && *callback) (*callback)(AtlasDict.at(atlasPath));
    };
    callbacks.failure = [atlasPath](const std::string& assetName, engine::AssetLoadStatus /*status*/,
                                    const std::string& errorMessage, const std::any& /*userData*/) {
        LogLoadFailure(atlasPath, assetName, errorMessage);
    };
    resource->LoadAsset(AssetUtility::GetAtlasAsset(atlasPath), engine::AssetType::Text, std::move(callbacks),
                        std::move(callback));
}

void UIUtils::ApplyAtlasSprite(engine::Image& image, const SpriteAtlas* atlas, const std::string& atlasPath,
                               const std::string& imageName, bool SetNativeSize) {
    std::shared_ptr<engine::Sprite> sprite = atlas != nullptr ? atlas->GetSprite(imageName) : nullptr;
    // Covers both a null atlas and a name the atlas does not have; the image keeps its current
    // sprite and size.
    if (!sprite) {
        engine::Log::Error("error = {0}", atlasPath + "/" + imageName);
        return;
    }
    image.SetSprite(std::move(sprite));
    if (SetNativeSize) SizeToSprite(image);
}

void UIUtils::UpdateImageInAtlas(engine::Image& image, const std::string& atlasPath,
                                 const std::string& imageName, bool SetNativeSize) {
    // The atlas may arrive after the image is gone, so the callback keeps the weak handle and does
    // nothing if the node or its image no longer exists.
    const engine::Node::Ref node = &image.GetNode();
    UpdataAtlas(atlasPath,
                [node, atlasPath, imageName, SetNativeSize](const std::shared_ptr<const SpriteAtlas>& atlas) {
                    engine::Image* target = node ? node->GetComponent<engine::Image>() : nullptr;
                    if (target != nullptr)
                        ApplyAtlasSprite(*target, atlas.get(), atlasPath, imageName, SetNativeSize);
                });
}

void UIUtils::UpdateImageInAtlas(engine::Node& obj, const std::string& atlasPath,
                                 const std::string& imageName, bool SetNativeSize) {
    if (engine::Image* image = ImageOn(obj, imageName))
        UpdateImageInAtlas(*image, atlasPath, imageName, SetNativeSize);
}

void UIUtils::SetParticleOrder(const engine::Node& transform, engine::Node& targer, int zOrder) {
    // The base order is taken from transform, the particles from targer. A base of 20000 with
    // zOrder 5 puts them at 20005.
    SetParticleOrder(targer, engine::Canvas::SortingOrderOf(transform), zOrder);
}

void UIUtils::SetParticleOrder(engine::Node& targer, int targerOrder, int zOrder) {
    // Every particle system found gets the same order, so differences between them are lost.
    for (engine::ParticleSystem* particles : targer.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->SetSortingOrder(targerOrder + zOrder);
    }
}

void UIUtils::SetParticleOrder(const engine::Node& transform, engine::ParticleSystem& targer, int zOrder) {
    // Passes the system's node on, so particle systems below that node are changed as well.
    SetParticleOrder(transform, targer.GetNode(), zOrder);
}

float UIUtils::GetHeightScale(engine::Vector2 screenSize) {
    constexpr float kReferenceHeight = 1920.0f;
    // Only the height counts, and the scale never drops below 1: a height of 2400 gives 1.25,
    // while 1280 gives 1.
    return screenSize.y >= kReferenceHeight ? screenSize.y / kReferenceHeight : 1.0f;
}

void UIUtils::CalculateTheLocation(engine::Image& image, engine::Text& text, float spacing) {
    engine::Node& imageNode = image.GetNode();
    engine::Node& textNode = text.GetNode();
    // With a sprite, its native width is used even if the node has another size.
    const float imageWidth = image.GetSprite() ? image.GetSprite()->GetNativeSize().x : imageNode.GetSize().x;
    const float textWidth = textNode.GetSize().x;
    // Centres image, gap and text as one block around x = 0. Widths of 40 and 100 with a spacing
    // of 10 start at -75, which puts the image's centre at -55 and the text's at 25; the y
    // positions are kept.
    const float start = -(imageWidth + spacing + textWidth) / 2.0f;
    imageNode.SetAnchoredPosition({start + imageWidth / 2.0f, imageNode.GetAnchoredPosition().y});
    textNode.SetAnchoredPosition(
        {start + imageWidth + spacing + textWidth / 2.0f, textNode.GetAnchoredPosition().y});
}

}  // namespace zorvek
