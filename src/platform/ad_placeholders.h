// The banners and the native ad of the desktop stand-in: drawn placeholders that stay until closed.
#pragma once

#include <map>
#include <string>

#include "engine/math_types.h"
#include "engine/node.h"
#include "platform/ads_type.h"

namespace zorvek {

// One placeholder per ad type: a strip along the top or bottom edge for the banners, a box for the
// native ad. They let the pointer through to the game below, which a banner must not block here.
class AdPlaceholders {
  public:
    static constexpr engine::Vector2 kBannerSize{1080.0f, 150.0f};
    static constexpr engine::Vector2 kNativeSize{900.0f, 300.0f};

    explicit AdPlaceholders(engine::Node& parent) : m_Parent(parent) {}
    ~AdPlaceholders();
    AdPlaceholders(const AdPlaceholders&) = delete;
    AdPlaceholders& operator=(const AdPlaceholders&) = delete;

    // Replaces the placeholder of the type. `top` (canvas units) is where the middle of the native
    // ad's top edge goes; banners ignore it. False, with nothing shown, for a full-screen type.
    bool Show(AdsType type, const std::string& placeId, engine::Vector2 top);
    void Close(AdsType type);
    engine::Node* Find(AdsType type) const;

  private:
    engine::Node& m_Parent;
    std::map<AdsType, engine::Node::Ref> m_Shown;
};

}  // namespace zorvek
