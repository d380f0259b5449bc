// The short message pop-up: shows the text it was opened with and closes itself 1.2 seconds later.
#pragma once

#include <any>
#include <string>

#include "engine/components/text.h"
#include "engine/sequence.h"
#include "ui/u_gui_form.h"

namespace zorvek {

// Opened by id with the message as user data (a text; anything else leaves it empty).
class MsgDialog : public UGuiForm {
  public:
    // Seconds from the open hook to the close.
    static constexpr float ShowSeconds = 1.2f;

    // The label of the template's "messageText" reference.
    engine::Text* messageText = nullptr;

  protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

  private:
    engine::Sequence CloseLater();
};

}  // namespace zorvek
