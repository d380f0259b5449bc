#include "puzzle/battle_layer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/list_pool.h"
#include "engine/components/named_references.h"
#include "engine/image_codec.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/sequence_waits.h"
#include "engine/sprite.h"
#include "engine/time.h"
#include "engine/trace.h"
#include "engine/tween_manager.h"
#include "events/constant_notification.h"
#include "events/gm_event_args.h"
#include "events/gm_notification.h"
#include "framework/entity/entity_component.h"
#include "framework/framework_events.h"
#include "framework/ui/ui_component.h"
#include "platform/ads_type.h"
#include "platform/call_back_status.h"
#include "platform/platform_component.h"
#include "platform/share_wait.h"
#include "platform/statistics_manager.h"
#include "puzzle/art_text_entity.h"
#include "puzzle/art_text_entity_data.h"
#include "puzzle/entity_extension.h"
#include "puzzle/guide_entity.h"
#include "puzzle/guide_entity_data.h"
#include "puzzle/level_generator.h"
#include "puzzle/math_utils.h"
#include "puzzle/pass_level_layer.h"
#include "puzzle/star_score_entity.h"
#include "puzzle/star_score_entity_data.h"
#include "puzzle/ui_effect_entity.h"
#include "puzzle/ui_effect_entity_data.h"
#include "server/command_handler.h"
#include "server/game_service.h"
#include "server/net_service.h"
#include "server/player_service.h"
#include "startup/game_entry.h"
#include "ui/sound_extension.h"
#include "ui/ui_extension.h"
#include "ui/ui_form_id.h"
#include "ui/ui_utils.h"
#include "util/gm_debug.h"

namespace zorvek {
namespace {

namespace Notification = Constant::Notification;

constexpr const char* kDefaultIcon = "Game/YXJM_touxiangchicun";
constexpr float kPopInDuration = 0.4f;
constexpr float kPopInStep = 0.02f;
constexpr float kPraiseTime = 2.0f;
constexpr float kEffectTime = 1.5f;
constexpr float kShakeScale = 0.9f;
constexpr float kShakeDuration = 0.5f;
constexpr int kBigGroup = 6;
// Bonus icon chance by the icons already shown on this board; none after the second.
constexpr float kFirstBonusChance = 0.4f;
constexpr float kSecondBonusChance = 0.2f;
// Cents the balance must reach before a withdrawal: lower for a player who never withdrew.
constexpr int kNewPlayerThreshold = 30;
constexpr int kThreshold = 10000;

// A work list of the list pool, given back when the step (or the sequence's frame) ends.
template <typename T>
class PooledList {
  public:
    PooledList() : m_List(ListPool<T>::Spawn()) {}
    ~PooledList() { ListPool<T>::Despawn(m_List); }
    PooledList(const PooledList&) = delete;
    PooledList& operator=(const PooledList&) = delete;

    std::vector<T>& operator*() { return m_List; }
    std::vector<T>* operator->() { return &m_List; }

  private:
    std::vector<T>& m_List;
};

template <typename T>
T* Bound(const engine::NamedReferences& references, std::string_view name) {
    engine::Node* node = references.Get(name);
    return node != nullptr ? node->GetComponent<T>() : nullptr;
}

GMUserData& Player() {
    return PlayerService::Instance().UserData();
}

}  // namespace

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
        fill->SetAnchorMin({0.0f, 0.0f});
        fill->SetAnchorMax({1.0f, 1.0f});
        PassLevelSlicer->SetFillRect(fill);
    }
    GetButton = Bound<engine::Button>(*references, "GetButton");
    HintNode = references->Get("HintNode");
    EffectNode = references->Get("EffectNode");
    BonusIcon = references->Get("BonusIcon");
    Blocks.clear();
    for (engine::Node* view : references->GetList("Blocks")) {
        Blocks.push_back(view->GetComponent<StarBlock>());
    }
    if (!Blocks.empty()) {
        BlockSize = Blocks.front()->rect().GetSize();
    }
    if (Blocks.size() > 1) {
        BlockSpace = Blocks[1]->rect().GetAnchoredPosition().y - Blocks[0]->rect().GetAnchoredPosition().y -
                     BlockSize.y;
    }
    GetButton->OnClick().AddListener([this] { OnLeftBonusButton(); });
    if (auto* pause = Bound<engine::Button>(*references, "PauseButton")) {
        pause->OnClick().AddListener([this] { OnOpenPauseLayer(); });
    }
}

void BattleLayer::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (Instance != nullptr && Instance != this) {
        Instance->Close(true);
    }
    Instance = this;
    SoundExtension::PlayMusic(*GameEntry::Sound(), kMusicBattle);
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
    return id < 0 ? nullptr : Blocks[static_cast<std::size_t>(id)];
}

void BattleLayer::GetNearBlock(engine::Vector2Int pos, std::vector<int>& checkList) {
    m_Grid.GetNearBlock(pos, checkList);
}

bool BattleLayer::ResetMap(const LevelMapData& map, bool IsInit) {
    BonusShowCount = 0;
    MissionComplete = false;
    LevelText->SetText(std::to_string(Player().Level()));
    TargetScoreText->SetText(std::to_string(map.TargetScore));
    Size = map.Size;
    CurrentLevelMap = map;
    SetProgress();
    Controlable = true;
    Offset = {BlockSize.x + BlockSpace, BlockSize.y + BlockSpace};
    ZeroPos = {-Offset.x * static_cast<float>(Size.x - 1) * 0.5f,
               -Offset.y * static_cast<float>(Size.y - 1) * 0.5f};

    m_Grid.Reset(CurrentLevelMap);
    engine::TweenManager& tweens = engine::TweenManager::Main();
    for (const BoardGrid::Block& cell : m_Grid.Blocks()) {
        StarBlock& block = *Blocks[static_cast<std::size_t>(cell.Id)];
        block.Init(cell.TypeId);
        block.TargetPos = cell.TargetPos;
        engine::Node& view = block.rect();
        view.SetAnchoredPosition(MapPosToPos(block.TargetPos));
        // The pop-in: a diagonal wave from the bottom-left corner.
        tweens.KillTweensOf(view);
        view.SetLocalScale({0.0f, 0.0f, 0.0f});
        tweens.Scale(view, 1.0f, kPopInDuration)
            ->SetEase(engine::Ease::OutBack)
            .SetDelay(static_cast<float>(cell.TargetPos.x + cell.TargetPos.y) * kPopInStep);
        if (!view.IsActiveSelf()) {
            view.SetActive(true);
        }
    }
    TraceBoard();
    if (IsInit && CheckGameOver()) {
        return false;
    }
    for (std::size_t id = m_Grid.Blocks().size(); id < Blocks.size(); ++id) {
        Blocks[id]->State = BlockState::Disable;
        Blocks[id]->rect().SetActive(false);
    }
    Sequences().Start(HintShake());
    return true;
}

void BattleLayer::SyncBlock(int id) {
    const BoardGrid::Block& cell = m_Grid.GetBlockById(id);
    StarBlock& block = *Blocks[static_cast<std::size_t>(id)];
    block.TargetPos = cell.TargetPos;
    block.State = cell.State;
}

void BattleLayer::RemoveBlock(StarBlock& block) {
    m_Grid.RemoveBlock(block.Id);
    SyncBlock(block.Id);
    block.rect().SetActive(false);
}

void BattleLayer::OnClickBlock(int id) {
    if (Controlable) {
        Sequences().Start(Explosion(id));
    }
}

void BattleLayer::CheckMissionComplete() {
    if (MissionComplete) {
        return;
    }
    if (static_cast<std::int64_t>(PlayerService::Instance().GetScore()) >= CurrentLevelMap.TargetScore) {
        MissionComplete = true;
        EntityExtension::ShowEntity(
            *GameEntry::Entity(),
            std::make_shared<ArtTextEntityData>(kPraiseTime, EffectNode, kEntityPraisePass), 0);
    }
}

void BattleLayer::GetScore(engine::Vector3 position, int score) {
    auto data = std::make_shared<StarScoreEntityData>(score, EffectNode);
    data->SetPosition(position);
    EntityExtension::ShowEntity(*GameEntry::Entity(), std::move(data), 0);
}

void BattleLayer::ShowExplosionEffect(const StarBlock& block) {
    auto data = std::make_shared<UIEffectEntityData>(kEffectTime, kEntityExplosionBase + block.TypeId);
    data->SetPosition(block.rect().GetWorldPosition());
    EntityExtension::ShowEntity(*GameEntry::Entity(), std::move(data), 0);
    SoundExtension::PlayUISound(*GameEntry::Sound(), kSoundExplode);
}

void BattleLayer::ShowBonus(int followId) {
    if (BonusIcon->IsActiveSelf() || BonusShowCount > 1) {
        return;
    }
    BonusFollowId = followId;
    ++BonusShowCount;
    FollowBonus();
    BonusIcon->SetActive(true);
    SoundExtension::PlayUISound(*GameEntry::Sound(), kSoundBonus);
}

void BattleLayer::FollowBonus() {
    BonusIcon->SetWorldPosition(Blocks[static_cast<std::size_t>(BonusFollowId)]->rect().GetWorldPosition());
}

void BattleLayer::OnGetBonus() {
    BonusIcon->SetActive(false);
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::BonusLayer, kBonusOnBoard);
}

int BattleLayer::PopUpCount() {
    framework::UIComponent& ui = *GameEntry::UI();
    return UIExtension::GetIUICount(ui, "Second") + UIExtension::GetIUICount(ui, "Third");
}

engine::Sequence BattleLayer::WaitForPopUps() {
    while (PopUpCount() > 0) {
        co_await engine::NextFrame{};
    }
}

engine::Sequence BattleLayer::Explosion(int id) {
    Controlable = false;
    PooledList<int> group;
    GetNearBlock(Blocks[static_cast<std::size_t>(id)]->TargetPos, *group);
    const int n = static_cast<int>(group->size());
    PlayerService& player = PlayerService::Instance();
    if (n < 2) {
        if (Player().GuideStep() == 0) {
            StatisticsManager::Event(StatisticsEvent::E_300103);
        }
        Controlable = true;
        co_return;
    }
    player.AddScore(static_cast<int>(BoardGrid::GroupScore(n)));

    for (int i = 0; i < n; ++i) {
        StarBlock& block = *Blocks[static_cast<std::size_t>((*group)[static_cast<std::size_t>(i)])];
        ShowExplosionEffect(block);
        RemoveBlock(block);
        GetScore(block.rect().GetWorldPosition(), BoardGrid::PopUpScore(i));
        if (BonusIcon->IsActiveSelf() && BonusFollowId == block.Id) {
            OnGetBonus();
        }
        co_await ShareWait::ForSeconds(kRemoveInterval);
    }
    if (n >= kBigGroup) {
        EntityExtension::ShowEntity(
            *GameEntry::Entity(),
            std::make_shared<ArtTextEntityData>(kPraiseTime, EffectNode, kEntityPraiseGreat), 0);
        SoundExtension::PlayUISound(*GameEntry::Sound(), kSoundPraise);
    }

    if (Player().GuideStep() == 0) {
        const GuideEntity* hand = GuideEntity::Instance;
        const bool onHint =
            hand != nullptr && hand->GuideData != nullptr &&
            std::ranges::find(hand->GuideData->GuideBlockIds, id) != hand->GuideData->GuideBlockIds.end();
        StatisticsManager::Event(onHint ? StatisticsEvent::E_300101 : StatisticsEvent::E_300102);
        // By id: a hand still loading is cancelled as well.
        framework::EntityComponent& entities = *GameEntry::Entity();
        if (entities.HasEntity(GuideEntity::InstanceId) ||
            entities.IsLoadingEntity(GuideEntity::InstanceId)) {
            entities.HideEntity(GuideEntity::InstanceId);
        }
        player.SetGuideStep(1);
    }

    PooledList<int> moving;
    const int minX = m_Grid.GetBlockById(group->front()).TargetPos.x;
    const int maxX = m_Grid.GetBlockById(group->back()).TargetPos.x;
    m_Grid.CompactColumns(minX, maxX, *moving);
    for (const int moved : *moving) SyncBlock(moved);
    co_await MoveBlocks(*moving, false);
    m_Grid.CloseColumns(minX, *moving);
    for (const int moved : *moving) SyncBlock(moved);
    TraceBoard();
    co_await MoveBlocks(*moving, true);

    co_await WaitForPopUps();
    if (!MissionComplete) {
        CheckMissionComplete();
    }
    if (CheckGameOver()) {
        co_await FinishBoard();
        co_return;
    }
    Controlable = true;
    const float chance = BonusShowCount == 0   ? kFirstBonusChance
                         : BonusShowCount == 1 ? kSecondBonusChance
                                               : 0.0f;
    // Drawn after every playable tap, also past the second icon, so the random stream is the same
    // as the simulator's.
    if (engine::Random::Value() < chance) {
        PooledList<int> onBoard;
        m_Grid.CollectBoardBlocks(*onBoard);
        ShowBonus((*onBoard)[static_cast<std::size_t>(
            MathUtils::GetRandNumber(0, static_cast<int>(onBoard->size())))]);
    }
    Sequences().Start(HintShake());
}

engine::Sequence BattleLayer::MoveBlocks(std::vector<int>& moving, bool alongX) {
    float speed = kFallSpeed;
    while (!moving.empty()) {
        speed += engine::Time::DeltaTime() * 3.0f;
        for (std::size_t i = moving.size(); i-- > 0;) {
            StarBlock& block = *Blocks[static_cast<std::size_t>(moving[i])];
            engine::Node& view = block.rect();
            engine::Vector2 position = view.GetAnchoredPosition();
            const engine::Vector2 target = MapPosToPos(block.TargetPos);
            float& along = alongX ? position.x : position.y;
            const float goal = alongX ? target.x : target.y;
            if (along - speed <= goal) {
                along = goal;
                m_Grid.Land(block.Id);
                SyncBlock(block.Id);
                moving.erase(moving.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                along -= speed;
            }
            view.SetAnchoredPosition(position);
        }
        if (BonusIcon->IsActiveSelf()) {
            FollowBonus();
        }
        co_await engine::NextFrame{};
    }
}

engine::Sequence BattleLayer::FinishBoard() {
    PooledList<int> leftIds;
    m_Grid.CollectBoardBlocks(*leftIds);
    PooledList<StarBlock*> left;
    for (const int leftId : *leftIds) left->push_back(Blocks[static_cast<std::size_t>(leftId)]);
    co_await ShakeScale(*left, kShakeScale, kShakeDuration);
    co_await ShakeScale(*left, kShakeScale, kShakeDuration);
    for (StarBlock* block : *left) {
        ShowExplosionEffect(*block);
        RemoveBlock(*block);
        if (BonusIcon->IsActiveSelf() && BonusFollowId == block->Id) {
            BonusIcon->SetActive(false);
        }
        co_await ShareWait::ForSeconds(kRemoveInterval);
    }
    co_await LevelEnd();
}

engine::Sequence BattleLayer::LevelEnd() {
    GMDebug::Log("游戏结束");
    PlayerService& player = PlayerService::Instance();
    const std::string level = std::to_string(Player().Level());
    if (!MissionComplete) {
        GMDebug::Log("挑战失败");
        StatisticsManager::Event(StatisticsEvent::E_201002, level);
        StartLevel();
    } else {
        StatisticsManager::Event(StatisticsEvent::E_201003, level);
        GMDebug::Log("下一关");
        co_await WaitForPopUps();
        player.SetLevel(Player().Level() + 1);
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PassLevelLayer, std::any());
    }
    CommandHandler::Instance().UploadData("1", Player());
}

engine::Sequence BattleLayer::HintShake() {
    if (Player().GuideStep() != 0) {
        float passed = 0.0f;
        while (passed < kHintDelay && Controlable) {
            passed += engine::Time::DeltaTime();
            co_await engine::NextFrame{};
        }
    }
    if (!Controlable) {
        co_return;
    }
    PooledList<engine::Vector2Int> candidates;
    m_Grid.CollectHintCandidates(*candidates);
    // A board rebuilt without the dead-board check (Restart) may have nothing to hint at.
    if (candidates->empty()) {
        co_return;
    }
    const engine::Vector2Int pick = (*candidates)[static_cast<std::size_t>(
        MathUtils::GetRandNumber(0, static_cast<int>(candidates->size())))];
    PooledList<int> hint;
    GetNearBlock(pick, *hint);
    if (Player().GuideStep() == 0) {
        auto data = std::make_shared<GuideEntityData>(&GetNode(), kEntityGuide, *hint);
        const int pointed =
            (*hint)[static_cast<std::size_t>(MathUtils::GetRandNumber(0, static_cast<int>(hint->size())))];
        data->SetPosition(Blocks[static_cast<std::size_t>(pointed)]->rect().GetWorldPosition());
        GuideEntity::InstanceId = data->Id();
        EntityExtension::ShowEntity(*GameEntry::Entity(), std::move(data), 0);
    }
    PooledList<StarBlock*> shaking;
    for (const int hinted : *hint) shaking->push_back(Blocks[static_cast<std::size_t>(hinted)]);
    while (Controlable) {
        co_await ShakeScale(*shaking, kShakeScale, kShakeDuration);
    }
}

engine::Sequence BattleLayer::ShakeScale(std::span<StarBlock* const> shackBlock, float targetValue,
                                         float duration) {
    float passed = 0.0f;
    const bool origin = Controlable;
    while (true) {
        float scale = 1.0f;
        const bool done = passed >= duration || Controlable != origin;
        if (!done) {
            passed += engine::Time::DeltaTime();
            const float t = passed / duration;
            scale = 1.0f + (targetValue - 1.0f) * std::clamp(-4.0f * t * (t - 1.0f), 0.0f, 1.0f);
        }
        for (StarBlock* block : shackBlock) {
            block->MainImage->GetNode().SetLocalScale({scale, scale, scale});
        }
        if (done) {
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void BattleLayer::StartLevel() {
    LoadLevel(Player().Level());
}

void BattleLayer::Restart() {
    const LevelMapData map = CurrentLevelMap;
    ResetMap(map, false);
}

void BattleLayer::LoadLevel(int levelId) {
    StatisticsManager::Event(StatisticsEvent::E_201001, std::to_string(levelId));
    PlayerService::Instance().SetLevel(levelId);
    const GameService& game = GameService::Instance();
    LevelMapData map;
    map.Size = LevelGenerator::kLayoutSize;
    map.TargetScore = game.GetLevelTargetScore(levelId);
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
        platform.ShowAD(AdsType::AT_Banner_Bottom, "2001", nullptr, 0, 0);
    } else {
        platform.CloseAd(AdsType::AT_Banner_Bottom);
    }
}

void BattleLayer::SetProgress() {
    const float last = static_cast<float>(LastLevelScore);
    const float span = static_cast<float>(CurrentLevelMap.TargetScore) - last;
    const float value = span == 0.0f ? 0.0f : (static_cast<float>(ShowScore) - last) / span;
    PassLevelSlicer->SetValue(std::clamp(value, 0.0f, 1.0f));
}

void BattleLayer::SetUpdateScore() {
    if (UpdateScore) {
        Sequences().Start(PopScoreNum());
    } else {
        UpdateScore = true;
    }
}

engine::Sequence BattleLayer::PopScoreNum() {
    UpdateScore = true;
    while (UpdateScore) {
        UpdateScore = false;
        float t = 0.0f;
        const float base = static_cast<float>(ShowScore);
        while (t < 1.0f && !UpdateScore) {
            t += engine::Time::DeltaTime() * 3.0f;
            const float target = static_cast<float>(PlayerService::Instance().GetScore());
            // Halves round to even, as the label's rounding does.
            ShowScore =
                static_cast<std::int64_t>(std::nearbyint(base + (target - base) * std::clamp(t, 0.0f, 1.0f)));
            ScoreText->SetText(std::to_string(ShowScore));
            SetProgress();
            co_await engine::NextFrame{};
        }
    }
    UpdateScore = true;
}

void BattleLayer::RefreshMoney(const void* sender, const framework::GameEventArgs& e) {
    static_cast<void>(sender);
    static_cast<void>(e);
    const GMUserData& user = Player();
    MoneyText->SetText(PlayerService::Instance().GetCurrentMoneyText() + "元");
    const int threshold = user.NewPlayerCash() < 1 ? kNewPlayerThreshold : kThreshold;
    const int missing = threshold - user.Money();
    if (HintNode->IsActiveSelf() != (missing > 0)) {
        HintNode->SetActive(missing > 0);
    }
    HintText->SetText("还差 <color=#f32c17>" + MathUtils::CentToDollarString(missing) + "</color>元可提现");
}

void BattleLayer::RefreshPassBonus(const void* sender, const framework::GameEventArgs& e) {
    static_cast<void>(sender);
    static_cast<void>(e);
    const GMUserData& user = Player();
    const int waiting = user.Level() - user.PassLevelBonus() - 1;
    GetButton->GetNode().SetActive(waiting > 0);
    RedHintText->SetText(std::to_string(waiting));
}

void BattleLayer::RefreshPlayerInfo(const void* sender, const framework::GameEventArgs& e) {
    static_cast<void>(sender);
    static_cast<void>(e);
    const GMUserData& user = Player();
    PlayerNameText->SetText(user.NickName());
    if (user.IconUrl().empty()) {
        ShowDefaultIcon();
    } else {
        GetImage(user.IconUrl());
    }
}

void BattleLayer::OnOpenUIFormFailure(const void* sender, const framework::GameEventArgs& e) {
    static_cast<void>(sender);
    const auto& failure = static_cast<const framework::OpenUIFormFailureEventArgs&>(e);
    engine::Log::Warning("Can not open UI form '{0}' in UI group '{1}': {2}", failure.UIFormAssetName,
                         failure.UIGroupName, failure.ErrorMessage);
}

void BattleLayer::ShowDefaultIcon() {
    UIUtils::UpdateUIImage(*PlayerIconImage, kDefaultIcon, false);
}

void BattleLayer::GetImage(const std::string& url) {
    // The download may end after the form is gone; the node handle tells.
    const engine::Node::Ref form(&GetNode());
    const auto failed = [this, form] {
        if (!form) return;
        ShowDefaultIcon();
        GMDebug::Log("加载头像失败");
    };
    NetService::Instance().CustomRequest(CustomWebRequest(
        url,
        [this, form, failed](const framework::WebRequestSuccessEventArgs& e) {
            if (!form) return;
            std::string error;
            auto texture = engine::ImageCodec::Decode(e.WebResponseBytes, error);
            // Bytes that are no picture count as a failed download rather than a blank avatar.
            if (texture == nullptr) {
                failed();
                return;
            }
            PlayerIconImage->SetSprite(engine::Sprite::FromTexture(std::move(texture), {0.0f, 0.0f}));
        },
        [failed](const framework::WebRequestFailureEventArgs&) { failed(); }));
}

void BattleLayer::OnLeftBonusButton() {
    SoundExtension::PlayUISound(*GameEntry::Sound(), kSoundButton);
    GameEntry::Platform()->ShowAD(
        AdsType::AT_RewardVideo, "1001",
        [](const std::any&, CallBackStatus status) { OpenBonusAfterVideo(status, kBonusWaitingPassLevel); },
        0, 0);
}

void BattleLayer::OpenBonusAfterVideo(CallBackStatus status, int bonusKind) {
    framework::UIComponent& ui = *GameEntry::UI();
    switch (status) {
        case CallBackStatus::CALL_SUCCESS:
            UIExtension::OpenUIForm(ui, UIFormId::BonusLayer, bonusKind);
            break;
        case CallBackStatus::CALL_FALIED:
        case CallBackStatus::CALL_LOADFALIED:
        case CallBackStatus::CALL_ERROR:
            UIExtension::OpenUIForm(ui, UIFormId::MsgDialog, std::string("广告播放失败"));
            break;
        default:
            break;
    }
}

void BattleLayer::OnOpenPauseLayer() {
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PauseLayer, std::any());
    SoundExtension::PlayUISound(*GameEntry::Sound(), kSoundButton);
}

void BattleLayer::TraceBoard() const {
    if (!engine::Trace::IsOpen()) {
        return;
    }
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
