/*
 * Places, shows and hides one pointing hand. Delayed shows share a single tween slot, so a new
 * request replaces the pending one, and the active flag turns true only when the delay has run
 * out. SetHandPos and the two plain shows do nothing once the tutorial is completed, while
 * ShowHandFirstTime goes by its own preference key.
 */
#include "game/home/common/tutorial_controller.h"

#include "engine/platform/prefs.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/service_locator.h"

using namespace eng;

void TutorialController::Awake() {
  ServiceLocator::ForSceneOf(this)->Register<TutorialController>(this);
  SetHandVisible(false);
  _isHandTutorialActive = false;
}

// The pending callback holds a bare `this`, so it must not fire after the component is destroyed.
void TutorialController::OnDestroy() { _tutorialTween.Kill(); }

// Missing user data counts as not completed, so the hand can still appear.
bool TutorialController::CompletedTutorial() const {
  DataUser* user = DataManager::Instance()->GetData<DataUser>();
  return user && user->HasCompletedTutorial();
}

RectTransform* TutorialController::GetPoint(EPointType type) const {
  for (const auto& p : _tutorialPoints)
    if (p.PointType == type) return p.Point.get();
  return nullptr;
}

// The hand becomes a child of the target and sits at its origin, following it from then on. The
// scale is reset to undo whatever the previous parent or tween left.
void TutorialController::PutHandOn(RectTransform* point) {
  if (!_handTutorial) return;
  _handTutorial->SetParent(point, false);
  _handTutorial->set_localPosition(Vector3{});
  _handTutorial->set_localScale(Vector3{1, 1, 1});
}

void TutorialController::SetHandVisible(bool visible) {
  if (_handTutorial) _handTutorial->gameObject()->SetActive(visible);
}

void TutorialController::Schedule(float delay, std::function<void()> show) {
  _tutorialTween.Kill();
  // Runs on unscaled time, so the delay keeps counting while game time is slowed or paused.
  _tutorialTween = Tweens::DelayedCall(delay, std::move(show), /*unscaled=*/true).SetTarget(this);
}

TutorialController* TutorialController::SetHandPos(EPointType type) {
  if (CompletedTutorial()) return this;
  // A type without a target leaves the hand where it was.
  if (RectTransform* point = GetPoint(type)) PutHandOn(point);
  return this;
}

void TutorialController::ShowHandTutorial(float delay) {
  if (CompletedTutorial()) return;
  Schedule(delay, [this] {
    SetHandVisible(true);
    _isHandTutorialActive = true;
  });
}

void TutorialController::ShowLiveHandTutorial(float delay) {
  if (CompletedTutorial()) return;
  Schedule(delay, [this] {
    SetHandVisible(true);
    RectTransform* first = GetPoint(EPointType::LiveFirst);
    RectTransform* second = GetPoint(EPointType::LiveSecond);
    if (_handTutorial && first && second) {
      // Both targets sit under the hand's parent, so local positions compare directly.
      _handTutorial->set_localPosition(first->localPosition());
      // The old slide is stopped before a new one begins. The slide starts from the position just
      // set and, with Restart, jumps back to the first target after each 1.5 s pass.
      Tweens::Kill(_handTutorial.get());
      DOLocalMove(_handTutorial.get(), second->localPosition(), kLiveSlideDuration)
          .SetLoops(-1, LoopType::Restart);
    } else {
      Log::Error("TutorialController: the scene lacks its live targets");
    }
    _isHandTutorialActive = true;
  });
}

void TutorialController::HideHandTutorial() {
  if (_tutorialTween.IsActive()) _tutorialTween.Kill();
  _tutorialTween = {};
  // The slide is a separate tween on the hand, which killing the pending show does not stop.
  if (_handTutorial) Tweens::Kill(_handTutorial.get());
  SetHandVisible(false);
  _isHandTutorialActive = false;
}

void TutorialController::ShowHandFirstTime(EPointType point, float delay) {
  if (PlayerPrefs::HasKey(kFirstTimeHandKey)) return;
  RectTransform* target = GetPoint(point);
  if (!target) return;
  PutHandOn(target);
  Schedule(delay, [this] {
    SetHandVisible(true);
    _isHandTutorialActive = true;
    // The key is stored only when the hand really appears, so a show cancelled during its delay
    // can be offered again.
    PlayerPrefs::SetInt(kFirstTimeHandKey, 1);
  });
}

TutorialController* TutorialController::SetPosition(float x, float y, float z) {
  // Relative to the hand's current parent; call it after SetHandPos, which resets the position to
  // zero.
  if (_handTutorial) _handTutorial->set_localPosition(Vector3{x, y, z});
  return this;
}
