// One named network channel of the network module.
#pragma once

#include <string>
#include <utility>

namespace framework {

class NetworkChannel {
  public:
    explicit NetworkChannel(std::string name) : m_Name(std::move(name)) {}

    const std::string& Name() const { return m_Name; }

  private:
    std::string m_Name;
};

}  // namespace framework
