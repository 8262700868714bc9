/*
 * Plays the quiz on screen as a chain of timed steps. StartRound lets the customer walk in, opens
 * the cards and the time bar, then unlocks the answers and starts the clock. A tap is checked
 * against the card at the controller's current question and the verdict goes to the controller,
 * whose signals move the arrow and the round text. Cards and buttons take their pictures from the
 * same item list of the controller, which is what makes their ids comparable. Delayed callbacks
 * hold a reference and test it, since the object may be gone when they run.
 */
#include "game/live/job/quiz_screen.h"

#include <algorithm>
#include <string>

#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/service_locator.h"
#include "game/framework/framework_utility.h"
#include "game/home/common/tutorial_controller.h"
#include "game/live/job/job_game_config.h"
#include "game/live/job/job_game_controller.h"
#include "game/live/job/job_random.h"
#include "game/live/job/popup_quit.h"
#include "uikit/wiring.h"

namespace JobGame {

namespace {
JobGameController* Game() { return JobGameController::Instance(); }

void SetAnchorY(eng::RectTransform* rt, float y) {
  rt->set_anchoredPosition({rt->anchoredPosition().x, y});
}

// Gives null when the scene has no tutorial controller, and the callers then leave out the
// pointing hand.
TutorialController* Tutorial(eng::Component* c) {
  TutorialController* t = nullptr;
  return ServiceLocator::ForSceneOf(c)->TryGet(t) ? t : nullptr;
}
}  // namespace

// ---- QuestionItem ----

QuestionItem* QuestionItem::Setup(int id, const eng::Sprite* icon) {
  // Cards come from a pool, so marks and arrow left from an earlier question are cleared here. The
  // mask goes on and stays until the card is answered correctly.
  _id = id;
  SetIcon(icon);
  _correctIcon->SetActive(false);
  _wrongIcon->SetActive(false);
  SetArrowActive(false);
  return SetActiveMask(true);
}

QuestionItem* QuestionItem::SetIcon(const eng::Sprite* icon) {
  _itemIcon->set_sprite(icon);
  _shadow->set_sprite(icon);
  return this;
}

QuestionItem* QuestionItem::SetActiveAll(bool active) {
  gameObject()->SetActive(active);
  return this;
}

QuestionItem* QuestionItem::SetArrowActive(bool active) {
  _arrow->gameObject()->SetActive(active);
  SetAnchorY(_arrow.get(), kArrowY);
  // The bounce loops without end, so it must be killed by hand, or it would keep moving a hidden
  // arrow and pile up with the next one.
  eng::Tweens::Kill(_arrow.get());
  if (active)
    eng::DOAnchorPos(_arrow.get(), {_arrow->anchoredPosition().x, kArrowLowY}, kArrowSeconds)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(-1, eng::LoopType::Yoyo);
  return this;
}

QuestionItem* QuestionItem::SetActiveMask(bool active) {
  _mask->gameObject()->SetActive(active);
  return this;
}

QuestionItem* QuestionItem::SetActiveCorrect(bool isCorrect) {
  _correctIcon->SetActive(isCorrect);
  _wrongIcon->SetActive(!isCorrect);
  // A correct answer uncovers the picture, while a wrong one leaves the mask in place under the
  // wrong mark's state.
  return SetActiveMask(!isCorrect);
}

QuestionItem* QuestionItem::PunchScale() {
  eng::Tweens::Kill(transform());
  // A second punch may arrive while the first still runs. Going back to scale one keeps the
  // half-punched size from becoming the new resting size.
  transform()->set_localScale(eng::Vector3::one());
  eng::DOPunchScale(transform(), {0.5f, 0.5f, 0.5f}, 0.1f, 10, 1).SetEase(eng::Ease::InOutElastic);
  return this;
}

// ---- QuestionPanel ----

void QuestionPanel::Awake() {
  GameScenes::CheckWired(TypeName(),
                         {{"_canvasGroup", _canvasGroup}, {"_contentParent", _contentParent}});
}

void QuestionPanel::OnEnable() {
  // The connection lasts while the panel is enabled; OnDisable drops it, so a disabled panel does
  // not move arrows.
  _questionChanged = JobGameController::OnQuestionChanged.Connect(
      this, [this](int index) { OnQuestionChangedCallback(index); });
}

void QuestionPanel::OnDisable() { _questionChanged.Disconnect(); }

void QuestionPanel::OnInit() {
  _isFirstRound = false;
  OnHide();
}

eng::Tween QuestionPanel::OnShow() {
  // The cards are dealt before the group is made visible, so the previous round's cards are not
  // seen.
  Setup();
  FrameWorkUtility::SetActive(_canvasGroup.get(), true, 0);
  // A hide that is still running would pull the scale back towards zero, so it is stopped first.
  eng::Tweens::Kill(transform());
  return eng::DOScale(transform(), 1, JobGameConfig::DefaultDuration);
}

eng::Tween QuestionPanel::OnHide() {
  eng::Tweens::Kill(transform());
  // The callback keeps the group and not the panel, and tests it, because the tween may outlast
  // the object. The group is switched off after the shrinking ends, so the cards stay visible
  // during it.
  eng::Ref<eng::CanvasGroup> group = _canvasGroup;
  return eng::DOScale(transform(), 0, JobGameConfig::DefaultDuration).OnComplete([group] {
    if (group) FrameWorkUtility::SetActive(group.get(), false, 0);
  });
}

void QuestionPanel::Setup() {
  HandleQuestionNumber();
  JobGameController* game = Game();
  const std::vector<JobItemData>& items = game->GetJobItemList();
  // The fixed tutorial layout is dealt once, on the first setup while the tutorial is unfinished.
  // Otherwise each card draws on its own, so one item may appear on several cards. The item list
  // must not be empty here.
  if (game->CompletedTutorial() || _isFirstRound) {
    for (auto& card : _questionItems) {
      const JobItemData& item = items[JobRandom().Range(0, static_cast<int>(items.size()))];
      card->Setup(item.ID, item.AnswerImage);
    }
  } else {
    HandleForTutorial(items);
  }
  // Setup has switched off the arrow of the dealt cards, so just the first one gets it back.
  if (QuestionItem* first = GetQuestionItem(0)) first->SetArrowActive(true);
  std::string ids;
  for (auto& card : _questionItems) ids += (ids.empty() ? "" : ", ") + std::to_string(card->_id);
  // Rounds count from 0 in the code, so round 0 is logged as 1; cards with ids 3, 7 and 3 are
  // logged as "3, 7, 3".
  eng::Log::Info("JobQuiz: round {} cards {}", game->CurrentRound() + 1, ids);
}

void QuestionPanel::HandleQuestionNumber() {
  JobGameController* game = Game();
  const auto& round = game->_roundAsset->GetRoundData(game->CurrentRound());
  // Cards already in the row are kept: going from three to five spawns two, and going back gives
  // the last two to the pool. The break matters, because without a new card the count would not
  // grow and the loop would not end.
  while (static_cast<int>(_questionItems.size()) < round.NumberOfQuestions)
    if (!CreateQuestionItem()) break;
  while (static_cast<int>(_questionItems.size()) > round.NumberOfQuestions) {
    if (QuestionItem* last = _questionItems.back().get()) last->DespawnSelf();
    _questionItems.pop_back();
  }
}

void QuestionPanel::HandleForTutorial(const std::vector<JobItemData>& items) {
  _isFirstRound = true;
  // These are indices into the item list, and button i shows item i. The first card therefore
  // matches the second button, the one SetupForTutorial leaves enabled. The list needs at least
  // three items for this layout.
  const int layout[] = {1, 2, 1};
  for (int i = 0; i < 3 && i < static_cast<int>(_questionItems.size()); ++i)
    _questionItems[i]->Setup(items[layout[i]].ID, items[layout[i]].AnswerImage);
}

QuestionItem* QuestionPanel::CreateQuestionItem() {
  eng::Transform* t =
      PoolManager::Instance()->SpawnObject(PoolType::QuestionItem, _contentParent->position(),
                                           eng::Vector3::zero(), _contentParent.get());
  QuestionItem* card = t ? t->GetComponent<QuestionItem>() : nullptr;
  if (!card) return nullptr;
  // A pooled card can come back with the scale of a punch that was cut short, so it is set to one
  // again.
  t->set_localScale(eng::Vector3::one());
  _questionItems.push_back(card);
  return card;
}

QuestionItem* QuestionPanel::GetQuestionItem(int index) {
  // Going past the last card gives null, which the callers take as no card to mark or point at.
  if (index < 0 || index >= static_cast<int>(_questionItems.size())) return nullptr;
  return _questionItems[index].get();
}

void QuestionPanel::SetArrowActiveAll(bool active) {
  for (auto& card : _questionItems)
    if (card) card->SetArrowActive(active);
}

void QuestionPanel::OnQuestionChangedCallback(int index) {
  SetArrowActiveAll(false);
  if (QuestionItem* card = GetQuestionItem(index)) card->SetArrowActive(true);
}

// ---- AnswerItem ----

AnswerItem* AnswerItem::OnInit() {
  // The resting place must be read before the first OnHide, which moves the button away from it.
  _initialPosition = _rectTransform->anchoredPosition();
  return this;
}

AnswerItem* AnswerItem::AddListener(std::function<void(AnswerItem*)> fn) {
  // The button passes itself along, so one handler can serve the whole row and still know which
  // answer was tapped.
  _btnAnswer->onClick.AddListener(this, [this, fn = std::move(fn)] { fn(this); });
  return this;
}

eng::Tween AnswerItem::OnShow(float duration) {
  eng::Tweens::Kill(_rectTransform.get());
  return eng::DOAnchorPos(_rectTransform.get(), _initialPosition, duration);
}

AnswerItem* AnswerItem::OnHide() {
  eng::Tweens::Kill(_rectTransform.get());
  // The drop is measured from the resting place and not from the current one, so hiding twice does
  // not sink the button further: a resting y of 100 gives -650 both times.
  _rectTransform->set_anchoredPosition(_initialPosition - eng::Vector2{0, kHiddenDrop});
  return this;
}

AnswerItem* AnswerItem::Setup(const eng::Sprite* icon, int id) {
  _icon->set_sprite(icon);
  _id = id;
  return this;
}

AnswerItem* AnswerItem::SetParent(eng::Transform* parent) {
  transform()->SetParent(parent, true);
  return this;
}

AnswerItem* AnswerItem::SetInteractable(bool interactable) {
  _background->set_sprite(interactable ? _iconEnable : _iconDisable);
  _btnAnswer->interactable = interactable;
  return this;
}

// ---- AnswerMask ----

AnswerMask* AnswerMask::SetMask(const eng::Sprite* picture) {
  _maskImage->set_sprite(picture);
  // A copy used before was faded to alpha 0, so it would stay invisible in its next use without a
  // fresh white.
  _maskImage->color = eng::Color::white();
  return this;
}

AnswerMask* AnswerMask::SetLocalPosition(eng::Vector3 position) {
  transform()->set_localPosition(position);
  return this;
}

AnswerMask* AnswerMask::FadeOut() {
  // The rise starts from the current local position, so SetLocalPosition has to come before this
  // call. Fade and rise last equally long, so the copy is transparent when it goes back to the
  // pool.
  eng::Tweens::Kill(_maskImage.get());
  eng::Tweens::Kill(transform());
  eng::DOFade(_maskImage.get(), 0, JobGameConfig::DefaultDuration);
  eng::Ref<AnswerMask> self = this;
  eng::DOLocalMoveY(transform(), transform()->localPosition().y + kRise,
                    JobGameConfig::DefaultDuration)
      .OnComplete([self] {
        if (self) self->DespawnSelf();
      });
  return this;
}

// ---- AnswerPanel ----

AnswerPanel* AnswerPanel::OnInit() {
  bool items = !_answerItems.empty();
  // One unset button, or an empty list, makes the wiring check see the whole row as missing.
  for (const auto& item : _answerItems) items = items && item;
  GameScenes::CheckWired(TypeName(), {{"_canvasGroup", _canvasGroup},
                                                 {"_contentParent", _contentParent},
                                                 {"_answerItems", items}});
  // This has to run before DisappearAnswerItems below, as the buttons record their resting places
  // here.
  for (auto& item : _answerItems)
    item->OnInit()->AddListener([this](AnswerItem* i) { OnAnswerItemClicked(i); });
  FrameWorkUtility::SetActive(_canvasGroup.get(), false, 0);
  DisappearAnswerItems();
  return this;
}

eng::Tween AnswerPanel::OnShow() {
  FrameWorkUtility::SetActive(_canvasGroup.get(), true, 0);
  SetupAnswerItems();
  // The buttons rise locked; StartRound unlocks them through HandleForTutorial once the cards are
  // open.
  SetInteractable(false);
  return AppearAnswerItems();
}

void AnswerPanel::OnHide() {
  FrameWorkUtility::SetActive(_canvasGroup.get(), false, 0);
  DisappearAnswerItems();
}

void AnswerPanel::SetupAnswerItems() {
  const auto& items = Game()->GetJobItemList();
  // The shorter of the two lists sets the limit, so a button beyond the item list keeps its old
  // picture and id.
  for (size_t i = 0; i < items.size() && i < _answerItems.size(); ++i)
    _answerItems[i]->Setup(items[i].AnswerImage, items[i].ID);
}

void AnswerPanel::SetInteractable(bool interactable) {
  for (auto& item : _answerItems) item->SetInteractable(interactable);
}

eng::Sequence AnswerPanel::AppearAnswerItems() {
  eng::Sequence s = eng::Tweens::Sequence();
  float seconds = kFirstRiseSeconds;
  for (auto& item : _answerItems) {
    // Join starts the rises together, and the growing duration makes the buttons arrive one after
    // another: after 0.5, 0.7 and 0.9 seconds for the first three.
    s.Join(item->OnShow(seconds));
    seconds += kRiseStepSeconds;
  }
  return s.SetTarget(this);
}

void AnswerPanel::DisappearAnswerItems() {
  for (auto& item : _answerItems) item->OnHide();
}

void AnswerPanel::SetupForTutorial() {
  // The second button is the right answer for the tutorial's first card, so the first tap there
  // cannot be wrong.
  for (size_t i = 0; i < _answerItems.size(); ++i) _answerItems[i]->SetInteractable(i == 1);
}

void AnswerPanel::OnAnswerItemClicked(AnswerItem* item) {
  ClickFeedback();
  HandleAnswerClicked(item);
}

void AnswerPanel::HandleAnswerClicked(AnswerItem* item) {
  JobGameController* game = Game();
  // Until the tutorial is completed, a tap also puts away the hand and opens the other buttons
  // that SetupForTutorial had locked.
  if (!game->CompletedTutorial()) {
    if (TutorialController* tutorial = Tutorial(this)) tutorial->HideHandTutorial();
    SetInteractable(true);
  }
  CreateAnswerMask(item->GetIcon(), item->transform()->localPosition());
  QuestionItem* card = _screenInGame->GetQuestionPanel()->GetQuestionItem(game->CurrentQuestion());
  // With no card at the current question the tap is not judged, though its picture has already
  // floated up.
  if (!card) return;
  bool right = card->CheckAnswer(item->Id());
  // The card is marked before the controller is told, since the answer may move the game on to
  // another question.
  card->PunchScale()->SetActiveCorrect(right);
  HandleAnswered(right);
}

void AnswerPanel::HandleAnswered(bool isCorrect) {
  if (isCorrect)
    Game()->OnAnswerCorrect();
  else
    Game()->OnAnswerWrong();
}

void AnswerPanel::CreateAnswerMask(const eng::Sprite* picture, eng::Vector3 localPosition) {
  eng::Transform* t = PoolManager::Instance()->SpawnObject(
      PoolType::AnswerMask, transform()->position(), eng::Vector3::zero(), transform());
  AnswerMask* mask = t ? t->GetComponent<AnswerMask>() : nullptr;
  // Without a copy from the pool just the floating picture is lost; the tap is still judged by the
  // caller.
  if (!mask) return;
  t->set_localScale(eng::Vector3::one());
  mask->SetMask(picture)->SetLocalPosition(localPosition)->FadeOut();
}

// ---- CorrectImage ----

void CorrectImage::OnInit() {
  transform()->set_localScale(eng::Vector3::zero());
  FrameWorkUtility::SetActive(_canvasGroup.get(), false, 0);
}

void CorrectImage::OnShow() {
  eng::Ref<CorrectImage> self = this;
  // The picture starts to pop after 0.5 seconds, is full size at 1.0, begins to shrink at 2.0 and
  // is gone at about 2.36.
  eng::Tweens::Sequence()
      .AppendInterval(kDelay)
      .AppendCallback([self] {
        if (!self) return;
        // With no pictures in the list the image keeps the one it has.
        if (!self->_correctImages.empty()) {
          self->_image->set_sprite(self->_correctImages[JobRandom().Range(
              0, static_cast<int>(self->_correctImages.size()))]);
          self->_image->SetNativeSize();
        }
        FrameWorkUtility::SetActive(self->_canvasGroup.get(), true, 0);
        eng::Tweens::Kill(self->transform());
        eng::DOScale(self->transform(), 1, kPopSeconds).SetEase(eng::Ease::OutBack);
      })
      .AppendInterval(kPopSeconds + kStay)
      .AppendCallback([self] {
        if (self) self->OnHide();
      })
      .SetTarget(this);
}

void CorrectImage::OnHide() {
  eng::Ref<eng::CanvasGroup> group = _canvasGroup;
  eng::DOScale(transform(), 0, kHideSeconds).SetEase(eng::Ease::InBack).OnComplete([group] {
    if (group) FrameWorkUtility::SetActive(group.get(), false, 0);
  });
}

// ---- ScreenInGame ----

void ScreenInGame::OnEnable() {
  _roundChanged = JobGameController::OnRoundChanged.Connect(
      this, [this](int round) { OnRoundChangedCallback(round); });
}

void ScreenInGame::OnDisable() { _roundChanged.Disconnect(); }

void ScreenInGame::OnInit(UIManager* manager) {
  ScreenBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_btnBack", _btnBack},
                                                  {"_textStart", _textStart},
                                                  {"_questionPanel", _questionPanel},
                                                  {"_answerPanel", _answerPanel},
                                                  {"_timeProgressBar", _timeProgressBar},
                                                  {"_roundText", _roundText},
                                                  {"_vipArrival", _vipArrival},
                                                  {"_correctImage", _correctImage}});
  _textStart->SetDefault();
  // The parts are set to their hidden starting state here, after the wiring check and before the
  // first sequence uses them. The answer panel also needs this screen, because it reaches the
  // question cards through it.
  _questionPanel->OnInit();
  _answerPanel->OnInit()->SetScreenInGame(this);
  _timeProgressBar->OnHide();
  _roundText->OnHide();
  _correctImage->OnInit();
  SetDefaultVipArrival();
  _isFirstRound = false;
  _btnBack->onClick.AddListener(this, [this] { OnButtonBackClicked(); });
}

void ScreenInGame::OnShow() {
  ScreenBase::OnShow();
  if (auto* audio = Framework::AudioManager::Instance()) {
    audio->StopAllMusic();
    audio->PlayMusic(EMusic::BGM_noel, 0.6f);
  }
}

// The answer panel waits until the start words are over, a time built from TextStart's own
// constants. The returned sequence ends as the buttons begin to rise, not when they have arrived.
eng::Sequence ScreenInGame::StartGame() {
  _roundText->OnShow();
  Framework::AudioHelper::PlaySound(ESound::readygo);
  eng::Ref<ScreenInGame> self = this;
  return eng::Tweens::Sequence()
      .AppendInterval(kStartDelay)
      .AppendCallback([self] {
        if (self) self->_textStart->StartText();
      })
      .AppendInterval(TextStart::kWordSeconds * 2 + TextStart::kTailSeconds + kAfterWords)
      .AppendCallback([self] {
        if (self) self->_answerPanel->OnShow();
      })
      .SetTarget(this);
}

eng::Sequence ScreenInGame::StartRound() {
  _answerPanel->SetInteractable(false);
  Game()->GetCustomer()->ComeIn();
  eng::Ref<ScreenInGame> self = this;
  return eng::Tweens::Sequence()
      .AppendInterval(Customer::kWalkSeconds + Customer::kPauseSeconds + Customer::kStepSeconds)
      .AppendCallback([self] {
        if (!self) return;
        self->_questionPanel->OnShow();
        self->_timeProgressBar->OnShow();
      })
      .AppendInterval(JobGameConfig::DefaultDuration)
      .AppendCallback([self] {
        if (!self) return;
        // Answers are unlocked and the clock starts together, after the panel has finished
        // opening, so the player loses no time to the animation.
        self->HandleForTutorial();
        self->_timeProgressBar->StartTimeCountDown(JobGameConfig::TimePerRound, [self] {
          if (self) self->OnTimeOutCallback();
        });
      })
      .SetTarget(this);
}

eng::Sequence ScreenInGame::EndRound() {
  _answerPanel->SetInteractable(false);
  // The clock stops at once, ahead of the delay, so that a round already decided does not also run
  // out of time.
  _timeProgressBar->StopTimeCountDown();
  eng::Ref<ScreenInGame> self = this;
  return eng::Tweens::Sequence()
      .AppendInterval(kEndDelay)
      .AppendCallback([self] {
        if (!self) return;
        self->_questionPanel->OnHide();
        self->_timeProgressBar->OnHide();
      })
      .AppendInterval(JobGameConfig::DefaultDuration)
      .AppendCallback([] { Game()->GetCustomer()->GoOut(); })
      .AppendInterval(Customer::kWalkSeconds + Customer::kPauseSeconds + Customer::kStepSeconds)
      .SetTarget(this);
}

// The banner grows for 0.8 seconds, stays for 0.5, shrinks for 0.8 and leaves a tail of 0.2, which
// makes 2.3 seconds in total.
eng::Sequence ScreenInGame::StartVipRound() {
  eng::Ref<ScreenInGame> self = this;
  return eng::Tweens::Sequence()
      .AppendCallback([self] {
        if (self) self->ShowVipArrival();
      })
      .AppendInterval(kVipSeconds + kVipStay)
      .AppendCallback([self] {
        if (self) self->HideVipArrival();
      })
      .AppendInterval(kVipSeconds + kVipTail)
      .SetTarget(this);
}

void ScreenInGame::ShowVipArrival() {
  _vipArrival->gameObject()->SetActive(true);
  // A hide still under way is stopped, so that it does not shrink the banner again while it grows.
  eng::Tweens::Kill(_vipArrival.get());
  eng::DOScale(_vipArrival.get(), 1, kVipSeconds).SetEase(eng::Ease::OutBack);
}

void ScreenInGame::HideVipArrival() {
  eng::Tweens::Kill(_vipArrival.get());
  // The banner is switched off after the shrinking ends; doing it earlier would cut the animation
  // short.
  eng::Ref<eng::RectTransform> banner = _vipArrival;
  eng::DOScale(_vipArrival.get(), 0, kVipSeconds).SetEase(eng::Ease::InBack).OnComplete([banner] {
    if (banner) banner->gameObject()->SetActive(false);
  });
}

void ScreenInGame::SetDefaultVipArrival() {
  // Scale zero gives the first ShowVipArrival something to grow from.
  _vipArrival->set_localScale(eng::Vector3::zero());
  _vipArrival->gameObject()->SetActive(false);
}

void ScreenInGame::SetActiveButtonBack(bool active) { _btnBack->gameObject()->SetActive(active); }

void ScreenInGame::HandleForTutorial() {
  // The first round with an unfinished tutorial opens one button and shows the hand; later rounds
  // open the whole row even if the tutorial is still unfinished. The flag is separate from the
  // question panel's, but both turn true in the same round.
  if (Game()->CompletedTutorial() || _isFirstRound) {
    _answerPanel->SetInteractable(true);
    return;
  }
  _isFirstRound = true;
  _answerPanel->SetupForTutorial();
  if (TutorialController* tutorial = Tutorial(this))
    tutorial->SetHandPos(EPointType::FirstAnswerJob)->ShowHandTutorial(0);
}

// Running out of time counts as a wrong answer; the card itself gets no mark from here.
void ScreenInGame::OnTimeOutCallback() { Game()->OnAnswerWrong(); }

// The controller's rounds start at 0 and the text at 1, so round 2 is shown as 3.
void ScreenInGame::OnRoundChangedCallback(int round) { _roundText->SetRoundText(round + 1); }

void ScreenInGame::OnButtonBackClicked() {
  ClickFeedback();
  UiManager->ShowPopup<PopupQuit>();
}

}  // namespace JobGame
