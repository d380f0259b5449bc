/*
 * Builds a shaded layer with a panel, a field and two buttons, and edits the UTF-8 nickname shown
 * in the field. Typed text comes in through Type; it and Erase change m_NickName and then redraw
 * it with ShowName. Both buttons end in Finish, which passes the name, or nothing, to the handler.
 */
#include "platform/nickname_dialog.h"

#include <utility>

#include "engine/components/text.h"
#include "engine/utf8.h"
#include "platform/overlay_nodes.h"

namespace zorvek {

namespace {

constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kPanel{0.96f, 0.96f, 0.96f, 1.0f};
constexpr engine::Color kField{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kInk{0.1f, 0.1f, 0.1f, 1.0f};
constexpr engine::Vector2 kCentre{0.5f, 0.5f};

// True for the bytes 10xxxxxx that follow the first byte of a longer UTF-8 character, such as
// 0xA5: 0xA5 & 0xC0 is 0x80.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

std::size_t CountCharacters(std::string_view text) {
    std::size_t count = 0;
    // Steps by the bytes each character used, so "昵称" counts as two although it has six bytes.
    for (std::size_t i = 0; i < text.size(); i += engine::Utf8::Decode(text, i).bytes) ++count;
    return count;
}

}  // namespace

NicknameDialog::NicknameDialog(engine::Node& parent, std::string nickName,
                               std::function<void(std::optional<std::string>)> onDone)
    : m_NickName(std::move(nickName)), m_OnDone(std::move(onDone)) {
    engine::Node& root = OverlayNodes::Layer(parent, kNodeName, kShade);
    m_Root = &root;
    engine::Node& panel = OverlayNodes::Box(root, "Panel", kCentre, {0.0f, 0.0f}, {860.0f, 620.0f}, kPanel);
    engine::Node& title =
        OverlayNodes::Box(panel, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {800.0f, 100.0f}, kPanel);
    OverlayNodes::Label(title, "Text", "微信登录（桌面模拟）\n请输入昵称", 44, kInk);
    engine::Node& field = OverlayNodes::Box(panel, "Field", kCentre, {0.0f, 20.0f}, {700.0f, 110.0f}, kField);
    m_Field = &OverlayNodes::Label(field, "Text", "", 48, kInk);
    // Both listeners hold this, which is why the destructor destroys the nodes together with the
    // object.
    OverlayNodes::Button(panel, "OkButton", "确定", {0.5f, 0.0f}, {170.0f, 110.0f}, {280.0f, 110.0f},
                         [this] { Finish(true); });
    OverlayNodes::Button(panel, "CancelButton", "取消", {0.5f, 0.0f}, {-170.0f, 110.0f}, {280.0f, 110.0f},
                         [this] { Finish(false); });
    ShowName();
}

NicknameDialog::~NicknameDialog() {
    if (engine::Node* root = m_Root.Get()) root->Destroy();
}

void NicknameDialog::Type(std::string_view text) {
    std::size_t length = CountCharacters(m_NickName);
    // With 15 characters present, typing "ab" adds just the "a". Skipped control characters do not
    // count towards the limit.
    for (std::size_t i = 0; i < text.size() && length < kMaxLength;) {
        const engine::Utf8::CodePoint character = engine::Utf8::Decode(text, i);
        i += character.bytes;
        if (character.value < 0x20 || character.value == 0x7F) continue;
        engine::Utf8::Append(m_NickName, character.value);
        ++length;
    }
    ShowName();
}

void NicknameDialog::Erase() {
    // Removes the continuation bytes and then the first byte, so "a昵" loses three bytes and
    // becomes "a". An empty name stays empty.
    while (!m_NickName.empty() && IsContinuation(static_cast<unsigned char>(m_NickName.back())))
        m_NickName.pop_back();
    if (!m_NickName.empty()) m_NickName.pop_back();
    ShowName();
}

void NicknameDialog::Finish(bool confirmed) {
    // Copies: the handler usually ends this dialog.
    const auto onDone = m_OnDone;
    // An empty name that is confirmed is still passed as a name; only cancelling gives none.
    std::optional<std::string> nickName = confirmed ? std::optional<std::string>(m_NickName) : std::nullopt;
    if (onDone) onDone(std::move(nickName));
}

void NicknameDialog::ShowName() {
    // The bar stands for the cursor and is added to the shown text alone, never to m_NickName.
    if (m_Field != nullptr) m_Field->SetText(m_NickName + "|");
}

}  // namespace zorvek
