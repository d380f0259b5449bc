/*
 * Fills one row of a list from a withdrawal record, or turns it into the closing row when there is
 * no record. SetData picks one of the two looks, then writes the labels and shows the mark for the
 * record's state. The nodes it works on come from the setters that Register ties to the template's
 * property names. The helpers skip null nodes, so a label missing from the template does not stop
 * the others.
 */
#include "rewards/log_cell.h"

#include <string>

#include "engine/components/text.h"
#include "puzzle/math_utils.h"

namespace zorvek {
namespace {

// Switches only what differs, so a row re-rendered with the same kind of entry stays untouched.
void ShowExactly(engine::Node* node, bool show) {
    if (node != nullptr && node->IsActiveSelf() != show) node->SetActive(show);
}

void SetLabel(engine::Node* node, const std::string& text) {
    if (auto* label = node != nullptr ? node->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

}  // namespace

void LogCell::SetData(int idx, const NetCashLog* data) {
    ShowExactly(Contain, data != nullptr);
    ShowExactly(NomoreData, data == nullptr);
    if (data == nullptr) return;
    SetLabel(ShowId, std::to_string(idx));
    SetLabel(DateText, data->mOutTime);
    SetLabel(CashNum, MathUtils::CentToDollarString(data->mMoney));
    // Mark i is shown when i equals mType: with three marks and mType 1, mark 1 shows while 0 and
    // 2 are hidden. An mType outside the range hides them all.
    for (std::size_t i = 0; i < StateMark.size(); ++i) {
        ShowExactly(StateMark[i], static_cast<int>(i) == data->mType);
    }
}

void LogCell::Register(engine::TemplateRegistry& registry) {
    registry.Register<LogCell>("LogCell")
        .Property<engine::Node*>("contain", [](LogCell& cell, engine::Node* node) { cell.Contain = node; })
        .Property<engine::Node*>("nomoreData", [](LogCell& cell, engine::Node* node) { cell.NomoreData = node; })
        .Property<engine::Node*>("showId", [](LogCell& cell, engine::Node* node) { cell.ShowId = node; })
        .Property<engine::Node*>("dateText",
                                 [](LogCell& cell, engine::Node* node) { cell.DateText = node; })
        .Property<engine::Node*>("cashNum", [](LogCell& cell, engine::Node* node) { cell.CashNum = node; })
        .Property<engine::Node*>("stateMarks", [](LogCell& cell, engine::Node* marks) {
            // Cleared first so that setting the property again replaces the marks; a null node
            // leaves the list empty.
            cell.StateMark.clear();
            for (std::size_t i = 0; marks != nullptr && i < marks->GetChildCount(); ++i) {
                cell.StateMark.push_back(marks->GetChild(i));
            }
        });
}

}  // namespace zorvek
