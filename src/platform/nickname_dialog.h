// The small dialog in which a person names the desktop stand-in's WeChat account at its first login.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/node.h"

namespace engine {
class Text;
}

namespace zorvek {

// Nodes over everything below the parent: the nickname being typed, "确定" and "取消". The
// nodes go with the object.
class NicknameDialog {
  public:
    static constexpr const char* kNodeName = "NicknameDialog";
    // Characters (code points) a nickname may have.
    static constexpr std::size_t kMaxLength = 16;

    // onDone gets the nickname on "确定" and none on "取消"; it may end the dialog.
    NicknameDialog(engine::Node& parent, std::string nickName,
                   std::function<void(std::optional<std::string> nickName)> onDone);
    ~NicknameDialog();
    NicknameDialog(const NicknameDialog&) = delete;
    NicknameDialog& operator=(const NicknameDialog&) = delete;

    // Typed UTF-8 text is added up to kMaxLength characters; control characters are left out and
    // malformed bytes become replacement characters.
    void Type(std::string_view text);
    // Removes the last character.
    void Erase();
    const std::string& NickName() const { return m_NickName; }
    engine::Node* GetNode() const { return m_Root.Get(); }

  private:
    void Finish(bool confirmed);
    void ShowName();

    engine::Node::Ref m_Root;
    engine::Text* m_Field = nullptr;
    std::string m_NickName;
    std::function<void(std::optional<std::string>)> m_OnDone;
};

}  // namespace zorvek
