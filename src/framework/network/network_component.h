// The network module: a registry of named socket channels; the game opens none.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/framework_component.h"
#include "framework/network/network_channel.h"

namespace framework {

// Starts with no channel. Asking for a channel that was never created logs a warning naming it,
// since the game talks to its server over the web-request module only.
class NetworkComponent final : public FrameworkComponent {
  public:
    int NetworkChannelCount() const { return static_cast<int>(m_Channels.size()); }
    bool HasNetworkChannel(std::string_view name) const { return m_Channels.contains(name); }
    // Null when there is no such channel (with the warning).
    NetworkChannel* GetNetworkChannel(std::string_view name) const;
    std::vector<NetworkChannel*> GetAllNetworkChannels() const;
    // Null (with a warning) for an empty name or one already taken.
    NetworkChannel* CreateNetworkChannel(std::string name);
    bool DestroyNetworkChannel(std::string_view name);

    void Shutdown() override { m_Channels.clear(); }

  private:
    std::map<std::string, std::unique_ptr<NetworkChannel>, std::less<>> m_Channels;
};

}  // namespace framework
