/*
 * Splits the quiz screen into a row of pooled cards, a fixed row of answer buttons and the screen
 * that times them. Ids tie the rows together: a tapped button's id is compared with the id on the
 * card. OnInit has to run before the parts are shown, because it records resting places, connects
 * the clicks and hides what should start hidden. The timed methods return their tween or sequence,
 * so a caller can wait for it.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/ui/ui_manager.h"
#include "game/live/job/job_widgets.h"
#include "game/live/job/quiz_assets.h"

// The picture quiz's screen: the question cards, the answer buttons and their flying copies, the
// round-won picture, the VIP banner and the back button.
namespace JobGame {

// Declared ahead because AnswerPanel keeps a reference to the screen that holds it.
class ScreenInGame;

// One question card (pooled): the picture to match, a mark once answered and the arrow above the
// card to answer next.
class QuestionItem : public PoolElement {
  ENG_COMPONENT(QuestionItem, "JobGame.QuestionItem")
 public:
  // The arrow swings between these two heights, 40 units in half a second, then back.
  static constexpr float kArrowY = 50, kArrowLowY = 10, kArrowSeconds = 0.5f;
  int _id = 0;
  eng::Ref<eng::Image> _itemIcon;
  eng::Ref<eng::Image> _shadow;
  // Covers a card that is unanswered or was answered wrongly.
  eng::Ref<eng::Image> _mask;
  eng::Ref<eng::GameObject> _correctIcon;
  eng::Ref<eng::GameObject> _wrongIcon;
  eng::Ref<eng::RectTransform> _arrow;

  QuestionItem* Setup(int id, const eng::Sprite* icon);
  QuestionItem* SetIcon(const eng::Sprite* icon);
  QuestionItem* SetActiveAll(bool active);
  QuestionItem* SetArrowActive(bool active);
  QuestionItem* SetActiveMask(bool active);
  QuestionItem* SetActiveCorrect(bool isCorrect);
  QuestionItem* PunchScale();
  bool CheckAnswer(int answerId) const { return answerId == _id; }
};

// Holds the row of cards and fits it to the number of questions in the round. While enabled it
// follows the controller's question signal and moves the arrow.
class QuestionPanel : public eng::Component {
  ENG_COMPONENT(QuestionPanel, "JobGame.QuestionPanel")
 public:
  eng::Ref<eng::CanvasGroup> _canvasGroup;
  eng::Ref<eng::Transform> _contentParent;
  // The position in this list is the question's number, so cards are added and removed at the end.
  std::vector<eng::Ref<QuestionItem>> _questionItems;
  // Turns true once the tutorial's cards have been dealt and stays so until OnInit; it does not
  // say which round is being played.
  bool _isFirstRound = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnInit();
  eng::Tween OnShow();
  eng::Tween OnHide();
  void Setup();
  void HandleQuestionNumber();
  void HandleForTutorial(const std::vector<JobItemData>& items);
  QuestionItem* CreateQuestionItem();
  // Returns null for an index outside the row, so the result must be tested.
  QuestionItem* GetQuestionItem(int index);
  void SetArrowActiveAll(bool active);
  void OnQuestionChangedCallback(int index);

 private:
  eng::Connection _questionChanged;
};

// An answer button: its picture and id; it rises into its row and drops below the screen.
class AnswerItem : public eng::Component {
  ENG_COMPONENT(AnswerItem, "JobGame.AnswerItem")
 public:
  static constexpr float kHiddenDrop = 750;
  int _id = 0;
  eng::Ref<eng::RectTransform> _rectTransform;
  eng::Ref<eng::Button> _btnAnswer;
  eng::Ref<eng::Image> _icon;
  eng::Ref<eng::Image> _background;
  // The button does not free these two pictures; SetInteractable swaps them to show whether a tap
  // is accepted.
  const eng::Sprite* _iconEnable = nullptr;
  const eng::Sprite* _iconDisable = nullptr;
  // Recorded by OnInit; both the rise and the drop are measured from it.
  eng::Vector2 _initialPosition;

  int Id() const { return _id; }
  AnswerItem* OnInit();
  AnswerItem* AddListener(std::function<void(AnswerItem*)> fn);
  eng::Tween OnShow(float duration);
  AnswerItem* OnHide();
  const eng::Sprite* GetIcon() const { return _icon->sprite(); }
  AnswerItem* Setup(const eng::Sprite* icon, int id);
  AnswerItem* SetParent(eng::Transform* parent);
  AnswerItem* SetInteractable(bool interactable);
};

// A copy of a tapped answer that floats up and fades (pooled).
class AnswerMask : public PoolElement {
  ENG_COMPONENT(AnswerMask, "JobGame.AnswerMask")
 public:
  static constexpr float kRise = 100;
  eng::Ref<eng::Image> _maskImage;

  AnswerMask* SetMask(const eng::Sprite* picture);
  AnswerMask* SetLocalPosition(eng::Vector3 position);
  AnswerMask* FadeOut();
};

// Holds the answer buttons and judges taps. OnInit is meant to run once: a second call would add
// another click listener to each button and, if the buttons were hidden, record the dropped place
// as their resting place.
class AnswerPanel : public eng::Component {
  ENG_COMPONENT(AnswerPanel, "JobGame.AnswerPanel")
 public:
  static constexpr float kFirstRiseSeconds = 0.5f, kRiseStepSeconds = 0.2f;
  eng::Ref<eng::CanvasGroup> _canvasGroup;
  eng::Ref<eng::Transform> _contentParent;
  std::vector<eng::Ref<AnswerItem>> _answerItems;
  // Must be set before the first tap, as the tapped answer's card is found through it.
  eng::Ref<ScreenInGame> _screenInGame;

  AnswerPanel* OnInit();
  void SetScreenInGame(ScreenInGame* screen) { _screenInGame = screen; }
  eng::Tween OnShow();
  void OnHide();
  void SetupAnswerItems();
  void SetInteractable(bool interactable);
  eng::Sequence AppearAnswerItems();
  void DisappearAnswerItems();
  void SetupForTutorial();
  void OnAnswerItemClicked(AnswerItem* item);
  void HandleAnswerClicked(AnswerItem* item);
  void HandleAnswered(bool isCorrect);
  // The position is local to this panel, because the copy is spawned as its child.
  void CreateAnswerMask(const eng::Sprite* picture, eng::Vector3 localPosition);
};

// The picture that pops when a round is won.
class CorrectImage : public eng::Component {
  ENG_COMPONENT(CorrectImage, "JobGame.CorrectImage")
 public:
  static constexpr float kDelay = 0.5f, kPopSeconds = 0.5f, kStay = 1, kHideSeconds = 0.36f;
  eng::Ref<eng::CanvasGroup> _canvasGroup;
  eng::Ref<eng::Image> _image;
  std::vector<const eng::Sprite*> _correctImages;

  void OnInit();
  void OnShow();
  void OnHide();
};

// Orders the steps of a round and keeps their waits in line with the animations they cover. It
// shows what happens and reports time-outs, while the current round and question are kept by the
// controller.
class ScreenInGame : public ScreenBase {
  ENG_COMPONENT(ScreenInGame, "JobGame.ScreenInGame")
 public:
  static constexpr float kStartDelay = 0.5f, kAfterWords = 0.2f;
  static constexpr float kEndDelay = 0.5f;
  // The stay counts from the moment the banner is full size; the tail is a pause after it has
  // shrunk away.
  static constexpr float kVipSeconds = 0.8f, kVipStay = 0.5f, kVipTail = 0.2f;

  eng::Ref<eng::Button> _btnBack;
  eng::Ref<TextStart> _textStart;
  eng::Ref<QuestionPanel> _questionPanel;
  eng::Ref<AnswerPanel> _answerPanel;
  eng::Ref<TimeProgressBar> _timeProgressBar;
  eng::Ref<RoundText> _roundText;
  eng::Ref<eng::RectTransform> _vipArrival;
  eng::Ref<CorrectImage> _correctImage;
  // Turns true when the tutorial hand has had its turn, so that the hand is not offered again in
  // later rounds.
  bool _isFirstRound = false;

  TimeProgressBar* GetTimeProgressBar() { return _timeProgressBar.get(); }
  QuestionPanel* GetQuestionPanel() { return _questionPanel.get(); }
  CorrectImage* GetCorrectImage() { return _correctImage.get(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnInit(UIManager* manager) override;
  void OnShow() override;
  eng::Sequence StartGame();
  eng::Sequence StartRound();
  eng::Sequence EndRound();
  eng::Sequence StartVipRound();
  void ShowVipArrival();
  void HideVipArrival();
  void SetDefaultVipArrival();
  void SetActiveButtonBack(bool active);
  void HandleForTutorial();
  void OnTimeOutCallback();
  void OnRoundChangedCallback(int round);
  void OnButtonBackClicked();

 private:
  // Kept so that OnDisable can end the subscription made in OnEnable.
  eng::Connection _roundChanged;
};

}  // namespace JobGame
