/*
 * Turns the keyboard cursor's state into what is on screen: the key actions change m_CursorShown
 * and m_CursorCell, and RefreshCursor derives the frame, the group marks and the points from them.
 * It runs after each change and again on every update, so the marks follow a changing board
 * without being told of it. MarkGroup compares with the last group first, so an unchanged group
 * costs no node work.
 */
#include <algorithm>
#include <string>

#include "core/pooled_list.h"
#include "engine/components/text.h"
#include "engine/template.h"
#include "puzzle/battle_layer.h"
#include "startup/game_entry.h"
#include "ui/setting_dialog.h"
#include "ui/sound_extension.h"

namespace zorvek {

void BattleLayer::OnOpenSettings() {
    SettingDialog::Open(*GameEntry::UI());
    SoundExtension::PlayUISound(*GameEntry::Sound(), kSoundButton);
}

void BattleLayer::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    RefreshCursor();
}

void BattleLayer::MoveCursor(engine::Vector2Int step) {
    if (m_CursorShown) {
        m_CursorCell = ClampToBoard({m_CursorCell.x + step.x, m_CursorCell.y + step.y});
    }
    m_CursorShown = true;
    RefreshCursor();
}

void BattleLayer::TapAtCursor() {
    if (!m_CursorShown) {
        MoveCursor({});
        return;
    }
    if (StarBlock* block = GetBlock(m_CursorCell)) block->Tap();
}

void BattleLayer::HideCursor() {
    m_CursorShown = false;
    RefreshCursor();
}

// The clamped column has a block in row 0, so rows is at least 1 and the second clamp has a valid
// range. With column heights 4, 2 and 1, cell {5, 3} becomes {2, 0}.
engine::Vector2Int BattleLayer::ClampToBoard(engine::Vector2Int cell) const {
    int columns = 0;
    while (columns < Size.x && m_Grid.Cell(columns, 0) >= 0) ++columns;
    if (columns == 0) return cell;
    const int x = std::clamp(cell.x, 0, columns - 1);
    int rows = 0;
    while (rows < Size.y && m_Grid.Cell(x, rows) >= 0) ++rows;
    return {x, std::clamp(cell.y, 0, rows - 1)};
}

void BattleLayer::RefreshCursor() {
    if (Cursor->IsActiveSelf() != m_CursorShown) Cursor->SetActive(m_CursorShown);
    PooledList<int> group;
    if (m_CursorShown) {
        // While blocks fall and slide the cells are in flux: the frame waits where it is.
        if (Controlable) {
            m_CursorCell = ClampToBoard(m_CursorCell);
            GetNearBlock(m_CursorCell, *group);
            if (group->size() < 2) group->clear();
        }
        Cursor->SetAnchoredPosition(MapPosToPos(m_CursorCell));
    }
    // A hidden cursor or a board in motion passes an empty list, which takes the marks and points
    // away.
    MarkGroup(*group);
}

void BattleLayer::MarkGroup(std::span<const int> group) {
    if (std::ranges::equal(group, m_CursorGroup)) return;
    m_CursorGroup.assign(group.begin(), group.end());
    CursorPoints->SetActive(!group.empty());
    if (auto* points = CursorPoints->GetComponentInChildren<engine::Text>(true)) {
        points->SetText("+" + std::to_string(BoardGrid::GroupScore(static_cast<int>(group.size()))));
    }
    while (m_GroupMarks.size() < group.size()) {
        engine::Node* mark = engine::Template::InstantiateCopy(*GroupMark, *GroupMark->GetParent());
        // Without the break, a copy that keeps failing would hold this loop for ever; the loop
        // below marks as many blocks as there are copies.
        if (mark == nullptr) break;
        m_GroupMarks.push_back(mark);
    }
    for (std::size_t i = 0; i < m_GroupMarks.size(); ++i) {
        engine::Node& mark = *m_GroupMarks[i];
        const bool used = i < group.size();
        if (used) mark.SetAnchoredPosition(MapPosToPos(m_Grid.GetBlockById(group[i]).TargetPos));
        if (mark.IsActiveSelf() != used) mark.SetActive(used);
    }
}

}  // namespace zorvek
