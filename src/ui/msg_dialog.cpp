#include "ui/msg_dialog.h"

#include <string_view>

#include "platform/share_wait.h"

namespace zorvek {

namespace {

std::string TextOf(const std::any& userData) {
    if (const auto* text = std::any_cast<std::string>(&userData)) return *text;
    if (const auto* text = std::any_cast<std::string_view>(&userData)) return std::string(*text);
    if (const auto* text = std::any_cast<const char*>(&userData)) return *text != nullptr ? *text : "";
    return {};
}

}  // namespace

void MsgDialog::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    if (engine::Node* label = GetObject("messageText")) messageText = RequireComponent<engine::Text>(*label);
}

void MsgDialog::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (messageText != nullptr) messageText->SetText(TextOf(userData));
    Sequences().Start(CloseLater());
}

engine::Sequence MsgDialog::CloseLater() {
    co_await ShareWait::ForSeconds(ShowSeconds);
    Close(true);
}

}  // namespace zorvek
