/*
 * Shows a message and closes itself after a wait: OnInit finds the label, OnOpen turns the user
 * data into text and starts CloseLater as a sequence.
 */
#include "ui/msg_dialog.h"

#include <string_view>

#include "platform/share_wait.h"
#include "util/gm_debug.h"

namespace zorvek {

namespace {

std::string TextOf(const std::any& userData) {
    // any_cast matches only the exact stored type, so a string literal, stored as const char*,
    // needs its own case.
    if (const auto* text = std::any_cast<std::string>(&userData)) return *text;
    if (const auto* text = std::any_cast<std::string_view>(&userData)) return std::string(*text);
    if (const auto* text = std::any_cast<const char*>(&userData)) return *text != nullptr ? *text : "";
    return {};
}

}  // namespace

void MsgDialog::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // Without this reference the label stays null, and OnOpen still logs the message.
    if (engine::Node* label = GetObject("messageText")) messageText = RequireComponent<engine::Text>(*label);
}

void MsgDialog::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const std::string text = TextOf(userData);
    // Written to the log too, so runs without a screen show what the player was told.
    GMDebug::Log("Message:" + text);
    if (messageText != nullptr) messageText->SetText(text);
    Sequences().Start(CloseLater());
}

engine::Sequence MsgDialog::CloseLater() {
    co_await ShareWait::ForSeconds(ShowSeconds);
    Close(true);
}

}  // namespace zorvek
