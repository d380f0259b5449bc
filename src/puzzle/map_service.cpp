/*
 * Loads a map file as text and logs its structure for debugging. LoadMapData starts the request
 * and returns; the result arrives in a callback, which parses the XML and walks the direct
 * children of the map element. Format problems travel as exceptions from the walking helpers up to
 * OnMapLoaded, which turns them into a single error line.
 */
#include "puzzle/map_service.h"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <any>
#include <stdexcept>
#include <utility>

#include "data/tables/asset_utility.h"
#include "engine/asset.h"
#include "engine/log.h"
#include "framework/resource/resource_component.h"
#include "startup/game_entry.h"
#include "util/gm_debug.h"

namespace zorvek {

namespace {

// Why a loaded map file can not be walked.
class MapFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Accepts null because LoadMapData logs this description before it checks the module.
std::string DescribeResource(const framework::ResourceComponent* resource) {
    if (resource == nullptr) return "no resource module";
    return fmt::format("the resource module (variant '{0}', {1} loads pending)",
                       resource->GetCurrentVariant(), resource->GetLoadingCount());
}

// The request's user data is the map's file name.
std::string UserDataText(const std::any& userData) {
    // Matches only a stored std::string, which is what LoadMapData passes; anything else reads as
    // "null" instead of throwing.
    const std::string* text = std::any_cast<std::string>(&userData);
    return text != nullptr ? *text : "null";
}

// Elements by their name; text and comments by their DOM names, so they show up in the walk
// without being mistaken for elements.
std::string NodeName(const tinyxml2::XMLNode& node) {
    if (node.ToText() != nullptr) return "#text";
    if (node.ToComment() != nullptr) return "#comment";
    return node.Value();
}

// A missing attribute throws, so it ends the whole walk and not just this element.
void LogAttribute(const tinyxml2::XMLElement& element, const char* name) {
    const char* value = element.Attribute(name);
    if (value == nullptr) {
        throw MapFormatError(fmt::format("<{0}> has no attribute '{1}'", element.Name(), name));
    }
    GMDebug::Log(fmt::format("{0}={1}", name, value));
}

// The layer's tiles are not read: nothing consumes designed maps, so only the layer's size is logged.
void WalkMap(const std::string& text) {
    tinyxml2::XMLDocument document;
    // The length is passed along, so parsing does not depend on a terminating zero.
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        throw MapFormatError(document.ErrorStr());
    }
    const tinyxml2::XMLElement* map = document.FirstChildElement("map");
    if (map == nullptr) throw MapFormatError("the document has no <map> element");
    for (const tinyxml2::XMLNode* child = map->FirstChild(); child != nullptr; child = child->NextSibling()) {
        const std::string name = NodeName(*child);
        GMDebug::Log(name);
        const tinyxml2::XMLElement* element = child->ToElement();
        // Text and comments have had their name logged and carry no attributes to read.
        if (element == nullptr) continue;
        // A layer with width 8 and height 6 logs "layer", "width=8" and "height=6"; elements of
        // other kinds log just their name.
        if (name == "layer") {
            LogAttribute(*element, "width");
            LogAttribute(*element, "height");
        } else if (name == "objectgroup") {
            LogAttribute(*element, "name");
            // Every child element counts as an object whatever its name, so each one needs an id.
            for (const tinyxml2::XMLElement* object = element->FirstChildElement(); object != nullptr;
                 object = object->NextSiblingElement()) {
                LogAttribute(*object, "id");
            }
        }
    }
}

// Whatever goes wrong ends the walk with one error; the lines logged before it stay.
void OnMapLoaded(const std::string& assetName, const engine::Asset& asset, const std::any& userData) {
    // Catching here keeps exceptions from escaping into the resource module that runs the
    // callback.
    try {
        engine::Log::Info("Load map '{0}' OK.", assetName);
        const std::string* text = std::get_if<std::string>(&asset);
        if (text == nullptr) throw MapFormatError("the asset is not a text");
        // Logged before parsing, so the text of a malformed map can still be read in the log.
        GMDebug::Log(*text);
        WalkMap(*text);
    } catch (const std::exception& e) {
        engine::Log::Error("Can not read map '{0}' from '{1}' with error message '{2}'.",
                           UserDataText(userData), assetName, e.what());
    }
}

}  // namespace

void MapService::LoadMapData(const std::string& fileName) {
    framework::ResourceComponent* resource = GameEntry::Resource();
    GMDebug::Log(fmt::format("LoadMapData '{0}' through {1}", fileName, DescribeResource(resource)));
    if (resource == nullptr) {
        engine::Log::Error("Can not load map '{0}': the resource module is not available.", fileName);
        return;
    }
    engine::AssetLoadCallbacks callbacks;
    callbacks.success = [](const std::string& assetName, const engine::Asset& asset, float /*duration*/,
                           const std::any& userData) { OnMapLoaded(assetName, asset, userData); };
    // The name is captured by value because the callback may run after LoadMapData has returned
    // and its reference parameter is gone.
    callbacks.failure = [fileName](const std::string& assetName, engine::AssetLoadStatus /*status*/,
                                   const std::string& errorMessage, const std::any& /*userData*/) {
        engine::Log::Error("Can not load map '{0}' from '{1}' with error message '{2}'.", fileName, assetName,
                           errorMessage);
    };
    // The file name goes along as user data so that the success path can name the map in its error
    // message.
    resource->LoadAsset(AssetUtility::GetMapAsset(fileName), engine::AssetType::Text, std::move(callbacks),
                        std::any(fileName));
}

}  // namespace zorvek
