// A full-screen ad of the desktop stand-in: a rewarded video with its count-down, or an interstitial.
#pragma once

#include <functional>
#include <string>

#include "engine/node.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zorvek {

// Nodes over everything below the parent: the ad's picture (a click on it is reported), the
// seconds left for a video, and a close button. An interstitial is an ad of 0 seconds: watched
// as soon as it shows. The nodes go with the object.
class FullScreenAdOverlay {
  public:
    struct Events {
        // The ad's picture was clicked.
        std::function<void()> onClick;
        // The close button: watched tells whether the count-down had run out.
        std::function<void(bool watched)> onClose;
    };

    static constexpr const char* kVideoNodeName = "RewardVideo";
    static constexpr const char* kInterstitialNodeName = "Interstitial";

    // A rewarded video of `seconds` (more than 0), or an interstitial for 0.
    FullScreenAdOverlay(engine::Node& parent, const std::string& placeId, float seconds, Events events);
    ~FullScreenAdOverlay();
    FullScreenAdOverlay(const FullScreenAdOverlay&) = delete;
    FullScreenAdOverlay& operator=(const FullScreenAdOverlay&) = delete;

    // Runs the count-down on by dt game seconds.
    void Advance(float dt);
    bool Watched() const { return m_Left <= 0.0f; }
    // Presses the close button (a person, or the stand-in answering by itself).
    void Close();
    engine::Node* GetNode() const { return m_Root.Get(); }

  private:
    void ShowLeft();

    engine::Node::Ref m_Root;
    engine::Text* m_CountDown = nullptr;
    engine::Image* m_Progress = nullptr;
    float m_Seconds = 0.0f;
    float m_Left = 0.0f;
    Events m_Events;
};

}  // namespace zorvek
