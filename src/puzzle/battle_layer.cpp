/*
 * Runs the puzzle screen by keeping a fixed set of block views in step with a logical grid, where
 * a block's id is also the index of its view. OnInit binds the views and measures block size and
 * gap; OnOpen makes this form the current Instance, subscribes its handlers and loads the player's
 * level. LoadLevel generates fills until ResetMap accepts one, and ResetMap rebuilds the grid,
 * lays out the views and starts the pop-in. Later changes go to the grid first and are then copied
 * to the view.
 */
#include "puzzle/battle_layer.h"

#include <memory>
#include <utility>

#include "engine/components/named_references.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "engine/tween_manager.h"
#include "events/constant_notification.h"
#include "events/gm_event_args.h"
#include "events/gm_notification.h"
#include "framework/entity/entity_component.h"
#include "framework/framework_events.h"
#include "framework/ui/ui_component.h"
#include "platform/ads_type.h"
#include "platform/platform_component.h"
#include "platform/statistics_manager.h"
#include "puzzle/art_text_entity.h"
#include "puzzle/guide_entity.h"
#include "puzzle/level_generator.h"
#include "puzzle/pass_level_layer.h"
#include "puzzle/star_score_entity.h"
#include "puzzle/ui_effect_entity.h"
#include "server/game_service.h"
#include "server/player_service.h"
#include "startup/game_entry.h"
#include "ui/sound_extension.h"

namespace zorvek {
namespace {

namespace Notification = Constant::Notification;

constexpr float kPopInDuration = 0.4f;
constexpr float kPopInStep = 0.02f;

// Null when the name is unbound or its node lacks the component. OnInit tests the result for the
// pause and settings buttons only; the slider and GetButton are used directly, so the template
// must provide them.
template <typename T>
T* Bound(const engine::NamedReferences& references, std::string_view name) {
    engine::Node* node = references.Get(name);
    return node != nullptr ? node->GetComponent<T>() : nullptr;
}

}  // namespace

GMUserData& BattleLayer::Player() {
    return PlayerService::Instance().UserData();
}

void BattleLayer::RegisterClasses(framework::UIComponent& uiComponent,
                                  framework::EntityComponent& entityComponent,
                                  engine::TemplateRegistry& templates) {
    uiComponent.RegisterUIFormLogic<BattleLayer>("BattleLayer");
    uiComponent.RegisterUIFormLogic<PassLevelLayer>("PassLevelLayer");
    entityComponent.RegisterEntityLogic<StarScoreEntity>("StarScoreEntity");
    entityComponent.RegisterEntityLogic<ArtTextEntity>("ArtTextEntity");
    entityComponent.RegisterEntityLogic<GuideEntity>("GuideEntity");
    entityComponent.RegisterEntityLogic<UIEffectEntity>("UIEffectEntity");
    StarBlock::Register(templates);
}

// Sends the tap through the input module at the block's world position instead of calling the game
// logic. True means that the tap was sent, not that it removed anything; without an open layer or
// a block in the cell nothing is sent.
bool BattleLayer::TapCell(int x, int y, engine::InputModule& input) {
    const StarBlock* block = Instance != nullptr ? Instance->GetBlock(x, y) : nullptr;
    if (block == nullptr) {
        engine::Log::Warning("No block to tap at cell ({0}, {1}).", x, y);
        return false;
    }
    const engine::Vector3 at = block->rect().GetWorldPosition();
    input.PointerDown({at.x, at.y});
    input.PointerUp({at.x, at.y});
    return true;
}

BattleLayer::~BattleLayer() {
    // A newer layer may have taken Instance over already, so only the layer it still points to
    // clears it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void BattleLayer::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const auto* references = GetNode().GetComponent<engine::NamedReferences>();
    LevelText = Bound<engine::Text>(*references, "LevelText");
    TargetScoreText = Bound<engine::Text>(*references, "TargetScoreText");
    PlayerNameText = Bound<engine::Text>(*references, "PlayerNameText");
    ScoreText = Bound<engine::Text>(*references, "ScoreText");
    MoneyText = Bound<engine::Text>(*references, "MoneyText");
    HintText = Bound<engine::Text>(*references, "HintText");
    RedHintText = Bound<engine::Text>(*references, "RedHintText");
    PlayerIconImage = Bound<engine::Image>(*references, "PlayerIconImage");
    PassLevelSlicer = Bound<engine::Slider>(*references, "PassLevelSlicer");
    // A template gives the slider its fill before the fill's own image exists, so the slider took
    // it for a bar to stretch and squeezed it; bound again now, the image's fill amount shows it.
    if (engine::Node* fill = PassLevelSlicer->GetFillRect()) {
        // Anchors from corner to corner undo the squeeze before the fill is bound again.
        fill->SetAnchorMin({0.0f, 0.0f});
        fill->SetAnchorMax({1.0f, 1.0f});
        PassLevelSlicer->SetFillRect(fill);
    }
    GetButton = Bound<engine::Button>(*references, "GetButton");
    HintNode = references->Get("HintNode");
    EffectNode = references->Get("EffectNode");
    BonusIcon = references->Get("BonusIcon");
    Blocks.clear();
    // The order of this list matters: a view's position in it is the id by which the grid finds
    // it.
    for (engine::Node* view : references->GetList("Blocks")) {
        Blocks.push_back(view->GetComponent<StarBlock>());
    }
    if (!Blocks.empty()) {
        BlockSize = Blocks.front()->rect().GetSize();
    }
    if (Blocks.size() > 1) {
        // The gap is the distance between the first two views less one block height: y positions 0
        // and 70 with height 66 give 4. The list must therefore begin with two vertical
        // neighbours, the lower one first.
        BlockSpace = Blocks[1]->rect().GetAnchoredPosition().y - Blocks[0]->rect().GetAnchoredPosition().y -
                     BlockSize.y;
    }
    // Listeners are added here and not in OnOpen, where each reopening of the form would add
    // another set.
    GetButton->OnClick().AddListener([this] { OnLeftBonusButton(); });
    if (auto* pause = Bound<engine::Button>(*references, "PauseButton")) {
        pause->OnClick().AddListener([this] { OnOpenPauseLayer(); });
    }
    if (auto* settings = Bound<engine::Button>(*references, "SettingButton")) {
        settings->OnClick().AddListener([this] { OnOpenSettings(); });
    }
    Cursor = references->Get("Cursor");
    CursorPoints = references->Get("CursorPoints");
    GroupMark = references->Get("GroupMark");
}

void BattleLayer::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Only one layer is current: an older one is closed before Instance moves here. Should its
    // OnClose run later, the check there leaves the new value alone.
    if (Instance != nullptr && Instance != this) {
        Instance->Close(true);
    }
    Instance = this;
    SoundExtension::PlayMusic(*GameEntry::Sound(), kMusicBattle);
    // The refresh handlers are called by hand with an empty argument, since values set before the
    // form opened raise no further notification.
    const GMEventArgs none("");
    RefreshMoney(this, none);
    RefreshPassBonus(this, none);
    RefreshPlayerInfo(this, none);
    SubscribeEvents(true);
    ShowScore = PlayerService::Instance().GetScore();
    ScoreText->SetText(std::to_string(ShowScore));
    StartLevel();
    ShowBannerAd(true);
}

void BattleLayer::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    if (Instance == this) {
        Instance = nullptr;
    }
    SubscribeEvents(false);
}

void BattleLayer::SubscribeEvents(bool subscribe) {
    // Adding and removing share one table, so an event subscribed on open can not be forgotten on
    // close. The same object and method identify the handler both times.
    const std::pair<int, framework::EventHandler> handlers[] = {
        {Notification::EventId_RefreshMoney, framework::EventHandler(this, &BattleLayer::RefreshMoney)},
        {Notification::EventId_RefreshBonus, framework::EventHandler(this, &BattleLayer::RefreshPassBonus)},
        {Notification::EventId_PlayerInfo, framework::EventHandler(this, &BattleLayer::RefreshPlayerInfo)},
        {framework::OpenUIFormFailureEventArgs::EventId,
         framework::EventHandler(this, &BattleLayer::OnOpenUIFormFailure)},
    };
    for (const auto& [eventId, handler] : handlers) {
        if (subscribe) {
            GMNotification::AddNotification(eventId, handler);
        } else {
            GMNotification::RemoveNotification(eventId, handler);
        }
    }
}

engine::Vector2 BattleLayer::MapPosToPos(engine::Vector2Int mapPos) const {
    return {ZeroPos.x + static_cast<float>(mapPos.x) * Offset.x,
            ZeroPos.y + static_cast<float>(mapPos.y) * Offset.y};
}

StarBlock* BattleLayer::GetBlock(int x, int y) const {
    const int id = m_Grid.Cell(x, y);
    // A negative id marks a cell without a block; any other indexes Blocks directly.
    return id < 0 ? nullptr : Blocks[static_cast<std::size_t>(id)];
}

void BattleLayer::GetNearBlock(engine::Vector2Int pos, std::vector<int>& checkList) {
    m_Grid.GetNearBlock(pos, checkList);
}

// Rebuilds the board from map. False comes back only when IsInit is set and the fresh board is
// already over; surplus views are then not yet hidden and HintShake is not started, so the caller
// must call again with another fill, as LoadLevel does.
bool BattleLayer::ResetMap(const LevelMapData& map, bool IsInit) {
    BonusShowCount = 0;
    MissionComplete = false;
    LevelText->SetText(std::to_string(Player().Level()));
    TargetScoreText->SetText(std::to_string(map.TargetScore));
    Size = map.Size;
    CurrentLevelMap = map;
    SetProgress();
    Controlable = true;
    // Distance between neighbouring cell centres: a block of 66 with a gap of 4 gives 70.
    Offset = {BlockSize.x + BlockSpace, BlockSize.y + BlockSpace};
    // Centres the board on the origin: 10 columns 70 apart put the first at -70 * 9 * 0.5 = -315
    // and the last at +315.
    ZeroPos = {-Offset.x * static_cast<float>(Size.x - 1) * 0.5f,
               -Offset.y * static_cast<float>(Size.y - 1) * 0.5f};

    m_Grid.Reset(CurrentLevelMap);
    engine::TweenManager& tweens = engine::TweenManager::Main();
    for (const BoardGrid::Block& cell : m_Grid.Blocks()) {
        // Blocks must hold at least as many views as the grid has blocks, since the id is used
        // unchecked.
        StarBlock& block = *Blocks[static_cast<std::size_t>(cell.Id)];
        block.Init(cell.TypeId);
        block.TargetPos = cell.TargetPos;
        engine::Node& view = block.rect();
        view.SetAnchoredPosition(MapPosToPos(block.TargetPos));
        // The pop-in: a diagonal wave from the bottom-left corner.
        tweens.KillTweensOf(view);
        // The earlier tweens are killed first because ResetMap can run again while a pop-in is
        // still waiting or running, as when LoadLevel tries another fill; two tweens would then
        // scale one view.
        view.SetLocalScale({0.0f, 0.0f, 0.0f});
        // Cell (0, 0) starts at once; cell (3, 4) waits 7 * 0.02 = 0.14 s and is full size at 0.54
        // s.
        tweens.Scale(view, 1.0f, kPopInDuration)
            ->SetEase(engine::Ease::OutBack)
            .SetDelay(static_cast<float>(cell.TargetPos.x + cell.TargetPos.y) * kPopInStep);
        if (!view.IsActiveSelf()) {
            view.SetActive(true);
        }
    }
    // Traced before the game-over test, so rejected fills appear in the trace as well.
    TraceBoard();
    if (IsInit && CheckGameOver()) {
        return false;
    }
    // Hides the views the grid does not use, which may still show blocks of an earlier board.
    for (std::size_t id = m_Grid.Blocks().size(); id < Blocks.size(); ++id) {
        Blocks[id]->State = BlockState::Disable;
        Blocks[id]->rect().SetActive(false);
    }
    Sequences().Start(HintShake());
    return true;
}

// The grid is the authority: its position and state overwrite the view's. The node itself is not
// moved here.
void BattleLayer::SyncBlock(int id) {
    const BoardGrid::Block& cell = m_Grid.GetBlockById(id);
    StarBlock& block = *Blocks[static_cast<std::size_t>(id)];
    block.TargetPos = cell.TargetPos;
    block.State = cell.State;
}

void BattleLayer::RemoveBlock(StarBlock& block) {
    // The grid has to change first, because SyncBlock reads the new state from it.
    m_Grid.RemoveBlock(block.Id);
    SyncBlock(block.Id);
    block.rect().SetActive(false);
}

void BattleLayer::StartLevel() {
    LoadLevel(Player().Level());
}

void BattleLayer::Restart() {
    // A copy, because ResetMap takes its map by reference and assigns it to CurrentLevelMap;
    // passing the member would make source and target one object. With IsInit false the layout is
    // accepted as it is.
    const LevelMapData map = CurrentLevelMap;
    ResetMap(map, false);
}

void BattleLayer::LoadLevel(int levelId) {
    StatisticsManager::Event(StatisticsEvent::E_201001, std::to_string(levelId));
    // Set ahead of the loop, since ResetMap reads the player's level for its label and TraceBoard
    // for the trace.
    PlayerService::Instance().SetLevel(levelId);
    const GameService& game = GameService::Instance();
    LevelMapData map;
    map.Size = LevelGenerator::kLayoutSize;
    map.TargetScore = game.GetLevelTargetScore(levelId);
    // For level 1 this asks for the target of level 0, so the game service has to answer for that
    // number too.
    LastLevelScore = game.GetLevelTargetScore(levelId - 1);
    map.SetSize();
    LevelGenerator::Weights weights{};
    do {
        LevelGenerator::FillAttempt(map, weights);
    } while (!ResetMap(map, true));
}

void BattleLayer::ShowBannerAd(bool show) {
    PlatformComponent& platform = *GameEntry::Platform();
    if (show) {
        // No handler is passed, so nothing in this form depends on how the banner request ends.
        platform.ShowAD(AdsType::AT_Banner_Bottom, "2001", nullptr, 0, 0);
    } else {
        platform.CloseAd(AdsType::AT_Banner_Bottom);
    }
}

void BattleLayer::OnOpenUIFormFailure(const void* sender, const framework::GameEventArgs& e) {
    static_cast<void>(sender);
    // The cast holds because SubscribeEvents registers this handler under the failure event's id
    // alone.
    const auto& failure = static_cast<const framework::OpenUIFormFailureEventArgs&>(e);
    engine::Log::Warning("Can not open UI form '{0}' in UI group '{1}': {2}", failure.UIFormAssetName,
                         failure.UIGroupName, failure.ErrorMessage);
}

void BattleLayer::TraceBoard() const {
    if (!engine::Trace::IsOpen()) {
        return;
    }
    // One inner array per column, from y = 0 upwards, with -1 for an empty cell: [[2, -1], [0, 1]]
    // has type 2 at (0, 0) and nothing at (0, 1).
    engine::Trace::Fields types = engine::Trace::Fields::array();
    for (int x = 0; x < Size.x; ++x) {
        engine::Trace::Fields column = engine::Trace::Fields::array();
        for (int y = 0; y < Size.y; ++y) {
            const int id = m_Grid.Cell(x, y);
            column.push_back(id < 0 ? -1 : m_Grid.GetBlockById(id).TypeId);
        }
        types.push_back(std::move(column));
    }
    engine::Trace::Emit("board", {{"level", Player().Level()}, {"types", std::move(types)}});
}

}  // namespace zorvek
