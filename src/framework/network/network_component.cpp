/*
 * Creates, finds and destroys named channels, which are owned by the map. The pointers handed out
 * do not own anything and stay valid until their channel is destroyed or the module shuts down;
 * adding or removing other channels does not affect them.
 */
#include "framework/network/network_component.h"

#include "engine/log.h"

namespace framework {

NetworkChannel* NetworkComponent::GetNetworkChannel(std::string_view name) const {
    const auto found = m_Channels.find(name);
    if (found == m_Channels.end()) {
        engine::Log::Warning("Network channel '{0}' does not exist; no network channel has been created.",
                             name);
        return nullptr;
    }
    return found->second.get();
}

std::vector<NetworkChannel*> NetworkComponent::GetAllNetworkChannels() const {
    std::vector<NetworkChannel*> channels;
    // The map is ordered by key, so the list comes out sorted by name.
    for (const auto& [name, channel] : m_Channels) channels.push_back(channel.get());
    return channels;
}

NetworkChannel* NetworkComponent::CreateNetworkChannel(std::string name) {
    if (name.empty() || m_Channels.contains(name)) {
        engine::Log::Warning("Network channel name '{0}' is invalid or already exists.", name);
        return nullptr;
    }
    // The channel gets a copy of the name, which is still needed as the map key and is moved only
    // there.
    auto channel = std::make_unique<NetworkChannel>(name);
    NetworkChannel* created = channel.get();
    m_Channels.emplace(std::move(name), std::move(channel));
    return created;
}

bool NetworkComponent::DestroyNetworkChannel(std::string_view name) {
    const auto found = m_Channels.find(name);
    if (found == m_Channels.end()) return false;
    m_Channels.erase(found);
    return true;
}

}  // namespace framework
