// One form instance of the UI-form module: its serial id, asset, group, place in the group and logic.
#pragma once

#include <string>

#include "engine/components/component.h"
#include "engine/node.h"

namespace framework {

class UIFormLogic;
class UIGroup;

// A component on the instance's root node, next to its logic. The values describe the current
// (or last) opening; a pooled instance keeps those of its last one.
class UIForm : public engine::Component {
  public:
    int GetSerialId() const { return m_SerialId; }
    // The template's asset path the form was opened with.
    const std::string& GetUIFormAssetName() const { return m_UIFormAssetName; }
    UIGroup* GetUIGroup() const { return m_UIGroup; }
    // Place in the group, 0 at the bottom.
    int GetDepthInUIGroup() const { return m_DepthInUIGroup; }
    bool GetPauseCoveredUIForm() const { return m_PauseCoveredUIForm; }
    UIFormLogic& GetLogic() const { return *m_Logic; }
    engine::Node& GetHandle() const { return GetNode(); }

  private:
    friend class UIComponent;
    friend class UIGroup;

    int m_SerialId = 0;
    std::string m_UIFormAssetName;
    UIGroup* m_UIGroup = nullptr;
    int m_DepthInUIGroup = 0;
    bool m_PauseCoveredUIForm = false;
    UIFormLogic* m_Logic = nullptr;
    // The (group depth, place) pair last given to OnDepthChanged; reset on every open.
    bool m_DepthReported = false;
    int m_ReportedGroupDepth = 0;
};

}  // namespace framework
