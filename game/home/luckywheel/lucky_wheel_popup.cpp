/*
 * Runs the prize wheel from intro to payout. OnShow plays an intro turn and then brings up the
 * buttons; a click starts a spin, directly or from a rewarded video's callback. StartSpin draws
 * the prize first, and the animation then steers the wheel to that slice. When it stops, the spin
 * is counted and the prize claimed before the blink, so what follows is display. The spin count
 * and last spin time in the player prefs decide whether the next spin is free. StartButtonSpinAnim
 * is where these paths meet again to give the buttons back.
 */
#include "game/home/luckywheel/lucky_wheel_popup.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/platform/prefs.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_await.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas.h"
#include "game/ads/ads_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/decor/decor_data.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/framework/framework_utility.h"
#include "game/home/common/current_home_screen.h"
#include "game/home/common/popup_look.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace {

namespace ui = GameScenes::ui;

constexpr int kSpinVibrateMs = 100;
constexpr int kCoinSprites = 10;
constexpr float kBlinkSeconds = 1;
// The spin label's x: moved right to make room for the video icon when a spin costs a video.
constexpr float kVideoLabelX = 45, kPlainLabelX = 0;
constexpr float kIntroSeconds = 2;

// The wheel, the spin button with its label and video icon, the counters, and the gift box
// that opens over everything for an item prize.
const eng::Color kButtonColor{0.95f, 0.45f, 0.3f, 1};
ui::TextStyle Caption(const char* text, int fontSize) {
  return {.text = text, .fontSize = fontSize, .color = eng::Color::white()};
}
// The first field of a row names its parent, empty for the popup's root, and a parent's row stands
// before its children's. Build fetches the objects by these names, so a renamed row needs the same
// change there.
const ui::LookRow kWheelLook[] = {
    {"", {.name = "Wheel", .pos = {0, 120}, .size = {860, 860}, .sprite = "luckywheel/wheel"}},
    {"", {.name = "SpinButton", .pos = {0, -520}, .size = {420, 160}, .color = kButtonColor}},
    // The engine's text defaults: the label sits at its rectangle's top left.
    {"SpinButton",
     {.name = "SpinLabel", .size = {200, 80}},
     ui::TextStyle{.text = "SPIN",
                   .color = eng::Color::white(),
                   .alignment = eng::TextAnchor::UpperLeft,
                   .raycast = true}},
    {"SpinButton",
     {.name = "AdsIcon", .pos = {-120, 0}, .size = {70, 70}, .sprite = "common/icon_video"}},
    {"", {.name = "BlankText", .pos = {0, -640}, .size = {300, 80}}, Caption("Spin to win!", 40)},
    {"", {.name = "CounterText", .pos = {0, -400}, .size = {300, 80}}, Caption("0/2", 44)},
    {"", {.name = "CloseButton", .pos = {430, 760}, .size = {110, 110}, .color = kButtonColor}},
    // Over the whole screen: a tap anywhere closes the opened gift. The gift box display lies
    // inside it, dimmed behind, so it is shown exactly while a box is open.
    {"", {.name = "CloseGiftButton", .size = {1080, 1920}, .color = {{0, 0, 0, 0.6f}}}},
    {"CloseGiftButton", {.name = "GiftBox", .size = {900, 900}}},
    {"GiftBox",
     {.name = "Prize",
      .pos = {0, 60},
      .size = {260, 260},
      .color = eng::Color::white(),
      .raycast = false}},
    {"GiftBox",
     {.name = "GiftTitle", .pos = {0, 420}, .size = {300, 80}},
     Caption("Congratulations!", 56)},
};

// Does nothing when no session is registered, so callers need no check of their own.
void SetCharacterShown(bool shown) {
  GameSession* session = nullptr;
  if (ServiceLocator::Global()->TryGet(session) && session) session->SetActiveCharacter(shown);
}

// The wheel: a dimmed screen, the spin button's label centred, the close button clear of the
// money panel, and the slices as coloured petals, each naming its prize.
const ui::StyleRow kWheelStyle[] = {
    {"CloseButton",
     {.name = "WheelCloseButton",
      .pos = {-430, 700},
      .size = {110, 110},
      .sprite = "common/close"}},
    {"SpinButton", {.pos = {0, -520}, .size = {420, 160}, .sprite = "scenes/button"}},
    {"SpinButton/SpinLabel",
     {.size = {300, 140}},
     ui::TextStyle{.fontSize = 60, .color = eng::Color::white(), .bold = true}},
    {"CounterText",
     {.pos = {0, -380}, .size = {300, 80}},
     ui::TextStyle{.fontSize = 48, .bold = true}},
    {"BlankText",
     {.pos = {0, -660}, .size = {500, 80}},
     ui::TextStyle{.fontSize = 40, .color = eng::Color::white(), .bold = true}},
    {"CloseGiftButton/GiftBox/Prize",
     {.pos = {0, 60}, .size = {260, 260}, .sprite = "luckywheel/no_prize"}},
};
constexpr eng::Color kSliceBlink{0.55f, 0.55f, 0.55f, 1};

// Runs at the end of Build, because it reads the close button and the slices that Build has wired
// by then.
void DrawLook(LuckyWheelPopup* p, const LuckyWheelConfigSO* table) {
  Home::PopupLook::Backdrop(p);
  ui::StyleLook(p->transform(), kWheelStyle);
  Home::PopupLook::ButtonLabel(p->_btnClose.get(), "X", 52);
  // The pointer over the wheel's top, where the won slice comes to rest.
  ui::Rect(p->transform(), {.name = "Pointer",
                            .pos = {0, 560},
                            .size = {110, 110},
                            .sprite = "luckywheel/pointer",
                            .raycast = false});
  for (size_t i = 0; i < p->_nodes.size(); ++i) {
    LuckyWheelNode* node = p->_nodes[i].get();
    eng::RectTransform* slice = node->_rectTransform.get();
    // A petal from the wheel's centre out, at the slice's angle.
    slice->set_pivot({0.5f, 0});
    slice->set_sizeDelta({190, 400});
    node->_pieceImage->SetSprite(i % 2 ? "luckywheel/slice_b" : "luckywheel/slice_a");
    node->_pieceImage->raycastTarget = false;
    node->_targetColor = kSliceBlink;
    // Paired by index, just as LoadConfig hands out the ids, so the label matches the prize the
    // slice stands for. A slice past the end of the table gets an empty label.
    const LuckyWheelRewardConfig* prize =
        table && i < table->Configs.size() ? &table->Configs[i] : nullptr;
    // Coins are truncated the same way as in ClaimPrize: an amount of 150.9 reads 150 and pays
    // 150.
    std::string label = !prize ? ""
                        : prize->Reward == ELuckyWheelReward::Item
                            ? "Gift"
                            : std::to_string(static_cast<int>(prize->RewardAmount));
    ui::Label(slice, {.name = "Prize", .pos = {0, 90}, .size = {170, 80}},
              {.text = label, .fontSize = 44, .bold = true});
  }
}

}  // namespace

LuckyWheelPopup* LuckyWheelPopup::Build(eng::Transform* parent, int sliceCount,
                                        std::vector<RewardMysteryBox> boxes,
                                        const LuckyWheelConfigSO* prizes) {
  eng::RectTransform* root = ui::Full(parent, "LuckyWheelPopup");
  eng::GameObject* go = root->gameObject();
  auto* group = go->AddComponent<eng::CanvasGroup>();
  auto* popup = go->AddComponent<LuckyWheelPopup>();
  popup->CanvasGroup = group;
  popup->_mysteryBoxes = std::move(boxes);
  const ui::Look look = ui::BuildLook(root, kWheelLook);

  popup->_wheelImage = look["Wheel"];
  for (int i = 0; i < sliceCount; ++i) {
    const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(sliceCount);
    eng::RectTransform* slice = ui::Rect(look["Wheel"], {.name = "Slice", .size = {220, 380}});
    // The slice is turned back by the angle the wheel must later turn forward. With 8 slices,
    // slice 2 sits at -90, and a wheel angle of 90 cancels that and brings it upright under the
    // pointer.
    slice->set_localEulerAngles({0, 0, -angle});
    auto* node = slice->gameObject()->AddComponent<LuckyWheelNode>();
    node->_rotationValue = angle;
    node->_rectTransform = slice;
    node->_pieceImage = slice->gameObject()->AddComponent<eng::Image>();
    popup->_nodes.emplace_back(node);
  }

  popup->_spinButton = look["SpinButton"]->gameObject()->AddComponent<eng::Button>();
  popup->_skeletonTextRect = look["SpinLabel"];
  popup->_adsIconRect = look["AdsIcon"];
  popup->_textBlank = look["BlankText"]->gameObject();
  popup->_counterText = look.Get<eng::Text>("CounterText");
  popup->_btnClose = look["CloseButton"]->gameObject()->AddComponent<eng::Button>();
  popup->_boxSkeletonGraphic = look["GiftBox"]->gameObject()->AddComponent<eng::SkeletonGraphic>();
  popup->_itemRewardImage = look.Get<eng::Image>("Prize");
  popup->_titleGiftGo = look["GiftTitle"]->gameObject();
  popup->_closeGiftBoxButton = look["CloseGiftButton"]->gameObject()->AddComponent<eng::Button>();
  // The gift box and its prize image are children of this button, so switching it off hides them
  // too. The title has its own switch because it appears later than the box.
  popup->_closeGiftBoxButton->gameObject()->SetActive(false);
  popup->_titleGiftGo->SetActive(false);
  group->alpha = 0;
  group->blocksRaycasts = false;
  DrawLook(popup, prizes);
  return popup;
}

// Can be null when the table did not load; OnInit and StartSpin both check for it.
LuckyWheelConfigSO* LuckyWheelPopup::ConfigSO() const {
  return DataManager::Instance()->GetAsset<LuckyWheelConfigSO>();
}

int LuckyWheelPopup::Count() const { return eng::PlayerPrefs::GetInt(FREE_SPIN_KEY, 0); }

void LuckyWheelPopup::SetCount(int value) { eng::PlayerPrefs::SetInt(FREE_SPIN_KEY, value); }

// Yesterday as the fallback makes IsCountdownDone true, so a player without a stored time starts
// with the full free spins.
eng::LocalDateTime LuckyWheelPopup::LastSpinTime() const {
  const eng::LocalDateTime yesterday = eng::Clock::Now().AddDays(-1);
  if (!eng::PlayerPrefs::HasKey(COUNTDOWN_KEY)) return yesterday;
  std::string text = eng::PlayerPrefs::GetString(COUNTDOWN_KEY);
  if (auto parsed = eng::Culture::ParseDateTime(text)) return *parsed;
  // Taken as absent: the day's free spins come back rather than being lost for good.
  eng::Log::Warning("LuckyWheelPopup: unreadable {} '{}', taken as yesterday", COUNTDOWN_KEY, text);
  return yesterday;
}

// Compares dates, not elapsed hours: a spin at 23:50 no longer counts at 00:10, while one at 00:10
// still counts at 23:50. A stored date later than today also leaves the countdown running.
bool LuckyWheelPopup::IsCountdownDone() const {
  return LastSpinTime().Date() < eng::Clock::Now().Date();
}

void LuckyWheelPopup::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"CloseButton", _btnClose},
                                             {"SpinButton", _spinButton},
                                             {"BlankText", _textBlank},
                                             {"Wheel", _wheelImage},
                                             {"CounterText", _counterText},
                                             {"SpinLabel", _skeletonTextRect},
                                             {"AdsIcon", _adsIconRect},
                                             {"CloseGiftButton", _closeGiftBoxButton},
                                             {"GiftTitle", _titleGiftGo},
                                             {"GiftBox", _boxSkeletonGraphic},
                                             {"Prize", _itemRewardImage}});
  _spinButton->onClick.AddListener(this, [this] { OnSpinButtonClick(); });
  _btnClose->onClick.AddListener(this, [this] { OnButtonCloseClicked(); });
  // The ids set here are what FindNode matches when StartSpin later draws from the same table.
  if (LuckyWheelConfigSO* so = ConfigSO())
    LoadConfig(so->Configs);
  else
    eng::Log::Error("LuckyWheelPopup: no prize table");
  // Leaves the popup in its resting state before the first show, so OnHide must work on a popup
  // that was never shown.
  OnHide();
}

void LuckyWheelPopup::OnShow() {
  PopupBase::OnShow();
  MoneyManager::Instance()->SetCurrentParent(transform())->UpdateParent();
  SetCharacterShown(false);
  CheckCounterSpin();
  // Both buttons stay away during the intro turn, so no spin or close can cut into it;
  // ShowLuckyWheel brings them back at its end.
  _spinButton->gameObject()->SetActive(false);
  _btnClose->gameObject()->SetActive(false);
  eng::StartRoutine(this, ShowLuckyWheel());
}

// The button's pulse loops without end, so it has to be stopped here. Clearing the tracks drops a
// gift animation that may still be looping.
void LuckyWheelPopup::OnHide() {
  StopButtonSpinAnim();
  PopupBase::OnHide();
  _boxSkeletonGraphic->state().ClearTracks();
}

void LuckyWheelPopup::OnDestroy() {
  // The gift box delays are not bound to a host; drop them with the popup.
  eng::Tweens::Kill(this);
}

// Prizes go to slices by index. With 9 prizes for 8 slices the ninth keeps its weight in the draw,
// and a spin that draws it ends unpaid unless another slice carries the same id.
void LuckyWheelPopup::LoadConfig(const std::vector<LuckyWheelRewardConfig>& configs) {
  if (configs.size() > _nodes.size())
    eng::Log::Error("LuckyWheelPopup: {} prizes for {} slices, the rest cannot be shown",
                    configs.size(), _nodes.size());
  for (size_t i = 0; i < configs.size() && i < _nodes.size(); ++i)
    _nodes[i]->LoadConfig(configs[i]);
}

void LuckyWheelPopup::CheckCounterSpin() {
  // The reset comes before the count is read below. It leaves the old spin time in place, so it
  // repeats on later calls until a spin stores a new time.
  if (IsCountdownDone()) SetCount(0);
  // Equality is enough because StartSpin clamps the count to kFreeSpins, video spins included.
  _isAdOn = Count() == kFreeSpins;
  eng::Vector2 pos = _skeletonTextRect->anchoredPosition();
  pos.x = _isAdOn ? kVideoLabelX : kPlainLabelX;
  _skeletonTextRect->set_anchoredPosition(pos);
  _adsIconRect->gameObject()->SetActive(_isAdOn);
  // The 2 is written into the text, here and in the look table, and must follow any change of
  // kFreeSpins.
  _counterText->text = fmt::format("{0}/2", Count());
}

void LuckyWheelPopup::OnSpinButtonClick() {
  // Counts the click itself, before it is known whether a video can be shown.
  if (DataUser* user = DataManager::Instance()->GetData<DataUser>()) user->Tracking().AddSpin();
  Framework::AudioHelper::PlaySound(ESound::click);
  Framework::VibrationManager::Instance()->Haptic(
      Framework::VibrationManager::EHapticType::LightImpact);
  if (!_isAdOn) {
    StartSpin(nullptr);
    return;
  }
  eng::Log::Error("SPIN ADS");
  if (!AdsManager::instance) {
    eng::Log::Warning("LuckyWheelPopup: no ad service, no video spin");
    return;
  }
  // The popup can be destroyed while the video plays, so the callback holds a reference it can
  // test instead of `this`.
  eng::Ref<LuckyWheelPopup> self = this;
  AdsManager::instance->ShowRewardVideo(
      [self] {
        if (self) self->StartSpin(nullptr);
      },
      "");
}

void LuckyWheelPopup::StartSpin(std::function<void()> onComplete) {
  Framework::AudioHelper::PlaySound(ESound::Spinning_Wheel);
  Vibration::Vibrate(kSpinVibrateMs);
  _btnClose->gameObject()->SetActive(false);
  LuckyWheelConfigSO* so = ConfigSO();
  const LuckyWheelRewardConfig* drawn = so ? so->GetRandomReward() : nullptr;
  // The slice is checked before the wheel moves because SpinAnimation leaves without calling its
  // callback when it finds none, and the buttons it hid would not come back. Ending here also
  // leaves the spin uncounted.
  if (!drawn || !FindNode(drawn->RewardId)) {
    eng::Log::Error("LuckyWheelPopup: no prize to show ({})",
                    drawn ? "no slice for '" + drawn->RewardId + "'" : "no weights");
    EndSpinUnpaid(std::move(onComplete));
    return;
  }
  // A copy, since `drawn` points into the table and the prize is needed seconds later, when the
  // wheel has stopped.
  LuckyWheelRewardConfig prize = *drawn;
  RunAnimation(prize.RewardId, [this, prize, onComplete = std::move(onComplete)] {
    // Count, then time, then CheckCounterSpin: the order matters. On the day's first spin the
    // count goes from 0 to 1; if the check ran before the new time was stored, it would still see
    // an earlier day and reset the count to 0. The clamp keeps a video spin at 2 instead of 3.
    SetCount(std::clamp(Count() + 1, 0, kFreeSpins));
    if (Count() > 0)
      eng::PlayerPrefs::SetString(COUNTDOWN_KEY, eng::Culture::FormatDateTime(eng::Clock::Now()));
    CheckCounterSpin();
    Framework::AudioHelper::StopSound(ESound::Spinning_Wheel);
    LuckyWheelNode* node = FindNode(prize.RewardId);
    if (!node) return;
    // Claimed before the blink starts, so a popup closed or destroyed during the blink costs the
    // player only the display.
    Payout payout = ClaimPrize(prize);
    eng::Ref<LuckyWheelPopup> self = this;
    node->PlayAnimationReward(kBlinkSeconds, [self, payout, onComplete] {
      if (self) self->ShowPrize(payout, onComplete);
    });
  });
}

// Reached from StartSpin before the spin is counted, and from ShowPrize after it is counted but
// found nothing to pay.
void LuckyWheelPopup::EndSpinUnpaid(std::function<void()> onComplete) {
  Framework::AudioHelper::StopSound(ESound::Spinning_Wheel);
  StartButtonSpinAnim(_spinButton.get());
  if (onComplete) eng::Guarded("LuckyWheelPopup spin end", onComplete);
}

// With the buttons hidden, neither a second spin nor a close can start while the wheel turns.
void LuckyWheelPopup::RunAnimation(const std::string& rewardId,
                                   std::function<void()> animationCompleted) {
  _spinButton->gameObject()->SetActive(false);
  _btnClose->gameObject()->SetActive(false);
  _textBlank->SetActive(false);
  eng::StartRoutine(this, SpinAnimation(rewardId, std::move(animationCompleted)));
}

// Brings the angle into [0, 360). fmod keeps the sign, so -90 stays -90 and becomes 270 by the
// added turn; 725 becomes 5. SpinAnimation relies on this range for its stopping distance.
float LuckyWheelPopup::WheelAngle() const {
  float z = std::fmod(_wheelImage->localEulerAngles().z, 360.0f);
  return z < 0 ? z + 360.0f : z;
}

void LuckyWheelPopup::SetWheelAngle(float degrees) {
  eng::Vector3 e = _wheelImage->localEulerAngles();
  e.z = degrees;
  _wheelImage->set_localEulerAngles(e);
}

// Both parameters are taken by value because the routine outlives the call that starts it; a
// reference to the caller's id could dangle after the first wait.
eng::Routine LuckyWheelPopup::SpinAnimation(std::string resultID,
                                            std::function<void()> animationCompleted) {
  LuckyWheelNode* node = FindNode(resultID);
  if (!node) co_return;
  const float target = node->RotationValue();
  float spin = 0;
  for (float elapsed = 0; elapsed < _initSpinDuration;) {
    const float dt = eng::Time::deltaTime();
    // The step itself grows, which makes the wheel speed up. At 60 frames a second and a speed of
    // 60 it gains 1 degree per frame, so the wheel turns by 1, then 2, then 3 degrees.
    spin += _spinSpeed * dt;
    SetWheelAngle(WheelAngle() + spin);
    elapsed += dt;
    co_await eng::NextFrame();
  }
  const float start = WheelAngle();
  // Comes to target + 720, the same position as the target two turns on. From 300 to a target of
  // 45 the end is 765, a way of 465 degrees; with both angles below 360 the way stays between 360
  // and 1080, so the wheel runs forward.
  const float end = start + 720 + (target - start);
  for (float e = 0; e < _decelerationDuration;) {
    // A cubic ease-out: t falls from 1 towards 0, and halfway through the time (t = 0.5) the wheel
    // has covered 0.875 of its way. A duration of 0 skips the loop, so there is no division by it.
    const float t = 1 - e / _decelerationDuration;
    SetWheelAngle(start + (end - start) * std::clamp(1 - t * t * t, 0.0f, 1.0f));
    e += eng::Time::deltaTime();
    co_await eng::NextFrame();
  }
  // The last frame stops a little short of the end, so the exact angle is set here. Being whole
  // turns away from `end`, it causes no visible jump back.
  SetWheelAngle(target);
  if (animationCompleted) eng::Guarded("LuckyWheelPopup spin", animationCompleted);
}

eng::Routine LuckyWheelPopup::ShowLuckyWheel() {
  eng::Tweens::Kill(_wheelImage.get());
  // A full turn ends where it began, so the rotate mode must allow angles past the shortest path,
  // or the wheel would stand still.
  eng::Tween intro = eng::DOLocalRotate(_wheelImage.get(), {0, 0, 360}, kIntroSeconds,
                                        eng::RotateMode::FastBeyond360);
  auto done = eng::WaitForTween(intro);
  co_await done;
  _wheelImage->set_localEulerAngles({0, 0, 0});
  StartButtonSpinAnim(_spinButton.get());
}

// The common way back to an idle wheel after the intro, a paid spin, an unpaid one or a closed
// gift box.
void LuckyWheelPopup::StartButtonSpinAnim(eng::Button* button) {
  if (button) button->gameObject()->SetActive(true);
  _textBlank->SetActive(true);
  _btnClose->gameObject()->SetActive(true);
  if (!button) return;
  // An earlier pulse may still be running; killing it keeps two from driving the same scale.
  eng::Tweens::Kill(button->transform());
  eng::DOScale(button->transform(), 1.1f, 0.5f)
      .SetLoops(-1, eng::LoopType::Yoyo)
      .SetEase(eng::Ease::InOutBack);
}

void LuckyWheelPopup::StopButtonSpinAnim() {
  eng::Tweens::Kill(_spinButton->transform());
  // Killing the pulse leaves the button at whatever size it had reached, so the scale is put back
  // by hand.
  _spinButton->transform()->set_localScale({1, 1, 1});
  _spinButton->gameObject()->SetActive(false);
  _textBlank->SetActive(false);
}

void LuckyWheelPopup::OnButtonCloseClicked() {
  Framework::AudioHelper::PlaySound(ESound::click);
  // Undoes what OnShow did to the character; OnHide does not, as it also runs from OnInit.
  SetCharacterShown(true);
  OnHide();
  Home::CurrentHomeScreen::Show(UiManager.get());
}

// The first match wins when ids repeat, and the result is null when none fits.
LuckyWheelNode* LuckyWheelPopup::FindNode(const std::string& id) const {
  for (const auto& n : _nodes)
    if (n->Id() == id) return n.get();
  return nullptr;
}

LuckyWheelPopup::Payout LuckyWheelPopup::ClaimPrize(const LuckyWheelRewardConfig& prize) {
  // The spin counter and its time, set when the wheel stopped, are saved with the prize.
  const std::vector<std::string> spin = {FREE_SPIN_KEY, COUNTDOWN_KEY};
  MoneyManager* money = MoneyManager::Instance();
  if (prize.Reward != ELuckyWheelReward::Item) {
    int coins = static_cast<int>(prize.RewardAmount);
    money->CreditClaim(coins, spin);
    return {Payout::Kind::Coins, coins, nullptr};
  }
  DataManager* dm = DataManager::Instance();
  auto* asset = dm->GetAsset<Decor::DecorAsset>();
  auto* decor = dm->GetData<Decor::DataDecor>();
  // Takes the first decor option, in list order, that is not owned yet. With an owned option
  // first, a coin box second and a new option third, the third is unlocked; coin boxes matter only
  // once no option can be unlocked.
  for (const auto& box : _mysteryBoxes) {
    if (box.IsCoin || !asset || !decor) continue;
    int category = asset->GetCategoryIndexByName(box.Name);
    // The decor record saves the unlock; a second claim of an owned item unlocks nothing.
    if (category != -1 && decor->UnlockItem(category, box.Value)) {
      // This path does not go through CreditClaim, so it saves the prefs itself to keep the spin
      // count and time with the unlock.
      eng::PlayerPrefs::Save();
      // The payout points into _mysteryBoxes, which must therefore stay unchanged until the gift
      // box has been shown.
      return {Payout::Kind::Item, 0, &box};
    }
  }
  std::vector<const RewardMysteryBox*> coinBoxes;
  for (const auto& box : _mysteryBoxes)
    if (box.IsCoin) coinBoxes.push_back(&box);
  if (coinBoxes.empty()) {
    eng::Log::Error("LuckyWheelPopup: every gift item owned and no coin box, nothing paid");
    // The spin stays used up even though nothing is paid, so its count and time are still saved.
    eng::PlayerPrefs::Save();
    return {};
  }
  const RewardMysteryBox* shown = Framework::FrameWorkUtility::PickRandom(coinBoxes);
  money->CreditClaim(shown->Value, spin);
  return {Payout::Kind::CoinBox, shown->Value, shown};
}

// Pays nothing: the coins and items were credited in ClaimPrize, and this picks the display that
// fits.
void LuckyWheelPopup::ShowPrize(const Payout& payout, std::function<void()> onComplete) {
  if (payout.kind == Payout::Kind::None) {
    EndSpinUnpaid(std::move(onComplete));
    return;
  }
  if (payout.kind != Payout::Kind::Coins) {
    OpenGiftBox(payout, std::move(onComplete));
    return;
  }
  eng::Ref<LuckyWheelPopup> self = this;
  MoneyManager::Instance()->CollectCredited(payout.coins, kCoinSprites, [self, onComplete] {
    if (!self) return;
    self->StartButtonSpinAnim(self->_spinButton.get());
    if (onComplete) onComplete();
  });
}

// Expects a payout of kind Item or CoinBox, the two that carry a box.
void LuckyWheelPopup::OpenGiftBox(const Payout& payout, std::function<void()> onComplete) {
  _titleGiftGo->SetActive(false);
  _closeGiftBoxButton->gameObject()->SetActive(true);
  // Taps are ignored until EnableGiftClose, so the box cannot be closed halfway through its
  // opening.
  _closeGiftBoxButton->interactable = false;
  // EnableGiftClose adds a listener for each gift. Without this, closing the second gift would run
  // the first one's callback again.
  _closeGiftBoxButton->onClick.RemoveAllListeners();
  _itemRewardImage->set_sprite(payout.box->Sprite);
  _boxSkeletonGraphic->state().SetAnimation(0, "open_gift", false);

  eng::Ref<LuckyWheelPopup> self = this;
  // Plain copies for the delayed call, which runs after the payout reference may be gone.
  const bool isItem = payout.kind == Payout::Kind::Item;
  const int coins = payout.coins;
  // Waits while the opening animation plays, then switches to the looping one. The popup is set as
  // the call's target, which lets OnDestroy cancel it.
  eng::Tweens::DelayedCall(
      kGiftOpenSeconds,
      [self, isItem, coins, onComplete = std::move(onComplete)] {
        if (!self) return;
        self->_boxSkeletonGraphic->state().SetAnimation(0, "open_gift2", true);
        // An item can be closed at once; a coin box first waits for its coins to be collected.
        if (isItem) {
          self->_titleGiftGo->SetActive(true);
          self->EnableGiftClose(onComplete);
          return;
        }
        MoneyManager* money = MoneyManager::Instance();
        if (money->_moneyItem) money->_moneyItem->Show(coins, 2);
        money->CollectCredited(coins, kCoinSprites, [self, onComplete] {
          if (!self) return;
          self->_titleGiftGo->SetActive(true);
          self->EnableGiftClose(onComplete);
        });
      },
      true)
      .SetTarget(this);
}

void LuckyWheelPopup::EnableGiftClose(std::function<void()> onComplete) {
  _closeGiftBoxButton->interactable = true;
  _closeGiftBoxButton->onClick.AddListener(this, [this, onComplete] {
    _closeGiftBoxButton->gameObject()->SetActive(false);
    StartButtonSpinAnim(_spinButton.get());
    if (onComplete) onComplete();
  });
}
