// The battle screen: the board with its tap sequence and idle hint, the HUD around it, the level end.
// Its parts have files of their own: battle_layer.cpp (the form and its board), _tap_sequence (a tap
// to the level end), _hud, _bonus_icon, _idle_hint, _tutorial and _cursor (the keyboard's cursor).
#pragma once

#include <any>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/components/slider.h"
#include "engine/components/text.h"
#include "engine/input_module.h"
#include "engine/math_types.h"
#include "engine/node.h"
#include "engine/sequence.h"
#include "engine/template_registry.h"
#include "framework/event/game_event_args.h"
#include "platform/call_back_status.h"
#include "puzzle/board_grid.h"
#include "puzzle/level_map_data.h"
#include "puzzle/star_block.h"
#include "ui/u_gui_form.h"

namespace framework {
class EntityComponent;
class UIComponent;
}  // namespace framework

namespace zorvek {

class GMUserData;

// Form 100. The rules (groups, falling, column closing, dead board, hint candidates) are the pure
// BoardGrid's; this form runs them step by step between its waits and moves the block views to
// match. Fields bound from the template by name: the HUD labels, "Blocks" (views in id order),
// "EffectNode", "BonusIcon", "GetButton" (claims waiting pass-level bonuses), "PauseButton",
// "SettingButton" (the settings panel) and the cursor's "Cursor", "CursorPoints" and "GroupMark".
// BlockSize is the first view's size and BlockSpace the gap between the first two views as laid
// out in the template.
class BattleLayer : public UGuiForm {
  public:
    // Sound ids and entity type ids the board uses.
    static constexpr int kMusicBattle = 1;
    static constexpr int kSoundBonus = 2;
    static constexpr int kSoundButton = 3;
    static constexpr int kSoundExplode = 4;
    static constexpr int kSoundPraise = 5;
    static constexpr int kEntityPraisePass = 100001;
    static constexpr int kEntityPraiseGreat = 100002;
    static constexpr int kEntityGuide = 100003;
    static constexpr int kEntityScoreBurst = 200000;
    static constexpr int kEntityExplosionBase = 200001;
    // What the bonus pop-up is opened for (its user data).
    static constexpr int kBonusPassLevelVideo = 1;
    static constexpr int kBonusWaitingPassLevel = 2;
    static constexpr int kBonusOnBoard = 3;
    static constexpr float kRemoveInterval = 0.05f;
    static constexpr float kHintDelay = 5.0f;
    static constexpr float kFallSpeed = 20.0f;

    // The open battle screen, or none.
    static inline BattleLayer* Instance = nullptr;

    ~BattleLayer() override;

    // Makes the battle screen's classes known: the forms BattleLayer and PassLevelLayer, the entity
    // logic of the board's entities, and the template component type "StarBlock".
    static void RegisterClasses(framework::UIComponent& uiComponent,
                                framework::EntityComponent& entityComponent,
                                engine::TemplateRegistry& templates);
    // A tap on the block in cell (x from the left, y from the bottom) of the open board, sent as a
    // pointer press and release at the block's position. False, with a warning, when there is no
    // battle screen or the cell is empty.
    static bool TapCell(int x, int y, engine::InputModule& input);

    // Board geometry and state.
    engine::Vector2Int Size{};
    std::vector<StarBlock*> Blocks;
    engine::Vector2 BlockSize{};
    float BlockSpace = 0.0f;
    engine::Vector2 ZeroPos{};
    engine::Vector2 Offset{};
    LevelMapData CurrentLevelMap;
    bool Controlable = false;
    bool MissionComplete = false;
    engine::Node* EffectNode = nullptr;
    engine::Node* BonusIcon = nullptr;
    int BonusFollowId = 0;
    int BonusShowCount = 0;

    // HUD.
    engine::Text* LevelText = nullptr;
    engine::Text* TargetScoreText = nullptr;
    engine::Text* PlayerNameText = nullptr;
    engine::Text* ScoreText = nullptr;
    engine::Text* MoneyText = nullptr;
    engine::Text* HintText = nullptr;
    engine::Text* RedHintText = nullptr;
    engine::Image* PlayerIconImage = nullptr;
    engine::Slider* PassLevelSlicer = nullptr;
    engine::Button* GetButton = nullptr;
    engine::Node* HintNode = nullptr;
    // The score as shown; trails the running score during a roll-up.
    std::int64_t ShowScore = 0;
    // True while no roll-up runs; false while one runs with no newer score pending.
    bool UpdateScore = true;
    // Target of the previous level: the left end of the progress bar.
    std::int64_t LastLevelScore = 0;

    // The keyboard's cursor: a frame over one cell ("Cursor"), the points of the group under it
    // ("CursorPoints", a label on its background) and a copy of "GroupMark" on each block of it.
    engine::Node* Cursor = nullptr;
    engine::Node* CursorPoints = nullptr;
    engine::Node* GroupMark = nullptr;

    // CurrentMap[x][y]: id of the block in column x, row y, or -1 (a copy).
    std::vector<std::vector<int>> CurrentMap() const { return m_Grid.CurrentMap(); }
    // The rule core the board runs on.
    const BoardGrid& Grid() const { return m_Grid; }

    engine::Vector2Int GetOriginPos(int id) const { return {id / Size.y, id % Size.y}; }
    engine::Vector2 MapPosToPos(engine::Vector2Int mapPos) const;
    StarBlock* GetBlock(int x, int y) const;
    StarBlock* GetBlock(engine::Vector2Int pos) const { return GetBlock(pos.x, pos.y); }
    // Appends the group at pos, sorted by column then row.
    void GetNearBlock(engine::Vector2Int pos, std::vector<int>& checkList);
    // Builds the board from a layout; false only when IsInit and the new board has no move.
    bool ResetMap(const LevelMapData& map, bool IsInit);
    // Starts the tap sequence while the board takes taps.
    void OnClickBlock(int id);
    bool CheckGameOver() const { return m_Grid.CheckGameOver(); }
    void CheckMissionComplete();
    // A score pop-up at a world position, flying to the score label.
    void GetScore(engine::Vector3 position, int score);
    void ShowExplosionEffect(const StarBlock& block);
    void ShowBonus(int followId);
    void OnGetBonus();

    // The level's board: the player's level on a fresh layout.
    void StartLevel();
    // The same starting layout again, without the dead-board check; the score is untouched.
    void Restart();
    // Analytics, the stored level, then fresh layouts until one has a move.
    void LoadLevel(int levelId);
    void ShowBannerAd(bool show);

    void RefreshMoney(const void* sender, const framework::GameEventArgs& e);
    void RefreshPassBonus(const void* sender, const framework::GameEventArgs& e);
    void RefreshPlayerInfo(const void* sender, const framework::GameEventArgs& e);
    // A pop-up that can not be opened (its template missing) is logged: the UI module is silent
    // about failures that someone listens to, and play goes on without the pop-up.
    void OnOpenUIFormFailure(const void* sender, const framework::GameEventArgs& e);
    // Downloads the avatar; the default one and a debug line when that fails.
    void GetImage(const std::string& url);
    // Starts or re-targets the score roll-up.
    void SetUpdateScore();
    void OnLeftBonusButton();
    void OnOpenPauseLayer();
    // The gear button: the settings panel, then sound 3.
    void OnOpenSettings();

    // The cursor stays hidden until a navigation key: the first shows it where it was, later ones
    // move it a cell at a time over the blocks on the board (never onto an empty cell while the
    // board is idle). Tapping goes through the block's view, as a pointer tap does, so the board's
    // rules decide; a hidden cursor is only shown. The pointer in use hides it again.
    void MoveCursor(engine::Vector2Int step);
    void TapAtCursor();
    void HideCursor();
    bool IsCursorShown() const { return m_CursorShown; }
    engine::Vector2Int CursorCell() const { return m_CursorCell; }
    // Ids of the blocks marked as the group under the cursor (a group of 2 or more while the board
    // is idle), sorted as GetNearBlock sorts them.
    const std::vector<int>& CursorGroup() const { return m_CursorGroup; }
    // A rewarded video's outcome: watched to the end opens the bonus pop-up for bonusKind, a failed
    // one the message "广告播放失败"; other outcomes change nothing.
    static void OpenBonusAfterVideo(CallBackStatus status, int bonusKind);

    // The timed sequences, started on the form's runner.
    engine::Sequence Explosion(int id);
    engine::Sequence HintShake();
    engine::Sequence ShakeScale(std::span<StarBlock* const> shackBlock, float targetValue, float duration);
    engine::Sequence PopScoreNum();

  protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    // Keeps the cursor on the board as it changes.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    static constexpr float kShakeScale = 0.9f;
    static constexpr float kShakeDuration = 0.5f;

    static GMUserData& Player();

    // Steps 8 and 10 of a tap: the moving blocks advance toward their cells, faster every frame.
    engine::Sequence MoveBlocks(std::vector<int>& moving, bool alongX);
    // Clears the leftover blocks of a finished board, then passes or restarts the level.
    engine::Sequence FinishBoard();
    engine::Sequence LevelEnd();
    // While a pop-up of "Second" or "Third" is on screen.
    engine::Sequence WaitForPopUps();
    static int PopUpCount();

    // Copies a block's cell and state from the grid onto its view.
    void SyncBlock(int id);
    // A block leaves the board: grid cell emptied, view disabled and hidden.
    void RemoveBlock(StarBlock& block);
    void FollowBonus();
    // After a playable tap: by chance (lower after the first icon of the board) an icon on a block.
    void RollBonus();
    // The first board's tutorial: a tap on a lone block is counted; the hand points into the hinted
    // group; the first group taken ends the tutorial (counted as on or off the hint).
    void TutorialTapMissed();
    void ShowTutorialHand(std::span<const int> hint);
    void EndTutorial(int tappedId);
    void SetProgress();
    void ShowDefaultIcon();
    void SubscribeEvents(bool subscribe);
    // {"kind":"board","level":L,"types":[[column 0 bottom-up], ...]}.
    void TraceBoard() const;

    // The nearest cell to `cell` that holds a block (the cell itself when it does); `cell` when the
    // board holds none. The blocks fill columns from the left and rows from the bottom.
    engine::Vector2Int ClampToBoard(engine::Vector2Int cell) const;
    // Places the frame, and the marks and points of the group under it while the board is idle.
    void RefreshCursor();
    void MarkGroup(std::span<const int> group);

    BoardGrid m_Grid;
    bool m_CursorShown = false;
    engine::Vector2Int m_CursorCell{};
    std::vector<int> m_CursorGroup;
    // The copies of GroupMark made so far, the first m_CursorGroup.size() of them shown.
    std::vector<engine::Node*> m_GroupMarks;
};

}  // namespace zorvek
