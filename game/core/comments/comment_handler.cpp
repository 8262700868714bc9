/*
 * Runs the stream's comment feed. Pending comments wait in a first-in first-out queue; a timer in
 * Update takes the oldest, and each one becomes a pooled bubble that is filled with text, avatar
 * and layout, then handed to Rise, which moves it up and gives it back to the pool. The welcome,
 * opening and donation bubbles skip the queue and are spawned at once. WarmPool belongs before the
 * feed runs, so that its frames find bubbles already made.
 */
#include "game/core/comments/comment_handler.h"

#include <array>

#include "engine/localization/localization.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/framework/framework_utility.h"

void CommentHandler::OnEnable() {
  // Replacing the whole queue drops pending comments and the spare nodes with their storage.
  // _targetTime is not reset, so a deadline set before still holds.
  CommentStringIdQueue = CustomQueue<CommentConfig>();
  QueueViewerComment();
}

void CommentHandler::Update() {
  if (!IsEnableToSpawnComment || eng::Time::time() < _targetTime) return;
  Framework::AudioManager::Instance()->PlaySound(ESound::comment, kCommentVolume);
  // Counted from now, not from the old deadline, so a long frame yields one bubble and not a
  // burst. Each tick takes one comment and adds one, which keeps the queue from running dry: with
  // one viewer comment waiting, a user's comment goes out on the second tick.
  _targetTime = eng::Time::time() + kSpawnCommentTimer;
  if (CommentStringIdQueue.Count() > 0) SpawnCommentLive();
  QueueViewerComment();
}

void CommentHandler::WarmPool() {
  // Bubbles on screen at once (one each tick for a rise) and the one put away at the frame's end.
  constexpr int kFeed = static_cast<int>(kRiseDuration / kSpawnCommentTimer) + 2;
  std::array<CommentControl*, kFeed> made{};
  // With 6 s of rise and 0.8 s between bubbles, 7.5 is cut to 7 and kFeed is 9. All are taken
  // before any is given back; returning each one at once would let the pool hand out the same
  // bubble again.
  for (CommentControl*& b : made) b = Spawn(_commentTemplate.get(), _commentParent.get());
  for (CommentControl* b : made)
    if (b) b->DespawnSelf();
}

void CommentHandler::QueueViewerComment() {
  CommentConfig& c = CommentStringIdQueue.EnqueueSlot();
  // The slot may still hold an earlier comment, so every field is set before the asset check.
  // Without an asset the entry stays queued with empty text.
  c.IsViewer = true;
  c.Id = 0;
  c.Content.clear();
  if (!_asset) {
    eng::Log::Error("CommentHandler: no comment asset");
    return;
  }
  c.Id = _asset->GetRandomCommentLiveID();
  _asset->PickRandomLiveComment(c.Content);
}

void CommentHandler::UserComment(const std::string& content) {
  CommentStringIdQueue.Enqueue({false, 0, content});
}

const eng::Sprite* CommentHandler::PlayerAvatar() const {
  return ServiceLocator::Global()->Get<GameSession>()->Avatar;
}

const eng::Sprite* CommentHandler::RandomViewerAvatar() const {
  return FrameWorkUtility::PickRandom(_spriteAvatar);
}

void CommentHandler::StartComment() {
  // The welcome bubble keeps the template's font sizing.
  PostComment(eng::KeyText::Localize(kWelcomeKey), false, PlayerAvatar(), false);
}

void CommentHandler::SpawnCommentStart() {
  if (!_asset) return;
  std::string text;
  switch (ServiceLocator::Global()->Get<GameSession>()->FoodType) {
    case EFoodType::Dalgona:
      text = _asset->PickRandomStartDalgonaGameContent();
      break;
    case EFoodType::Jelly:
      text = _asset->PickRandomStartGameContent();
      break;
    case EFoodType::None:
      return;
  }
  PostComment(text, true, RandomViewerAvatar(), true);
}

void CommentHandler::SpawnCommentLive() {
  if (CommentStringIdQueue.Count() == 0) return;
  const CommentConfig& c = CommentStringIdQueue.Peek();
  // Copied, not moved, so the queue's node and _posting both keep their storage. Text and flag are
  // read before Drop, after which the node may be refilled.
  _posting.assign(c.Content);
  const bool isViewer = c.IsViewer;
  CommentStringIdQueue.Drop();
  PostComment(_posting, isViewer, isViewer ? RandomViewerAvatar() : PlayerAvatar(), true);
}

void CommentHandler::SpawnCommentLive(const LocalizedStringTable& tableReference, int64_t id,
                                      const eng::Sprite* sprite, eng::Transform* parent,
                                      float scale) {
  CommentControl* b = Spawn(_commentTemplate.get(), parent);
  if (!b) return;
  // The id is looked up by its decimal text: 42 asks for the entry "42".
  b->SetText(eng::Localization::Instance().GetString(tableReference.TableName, std::to_string(id)));
  b->Init(sprite);
  b->SetLayoutType(true);
  Rise(b, scale, true);
}

void CommentHandler::SpawnDonateComment(const eng::Sprite* sprite, float scale) {
  CommentControl* b = Spawn(_donateTemplate.get(), _commentParent.get());
  if (!b) return;
  // No text or layout is set here; only the avatar changes.
  b->Init(sprite);
  Rise(b, scale, true);
}

void CommentHandler::PostComment(const std::string& content, bool isViewer,
                                 const eng::Sprite* avatar, bool setAutoSizeFont) {
  // With setAutoSizeFont true, best fit is on for the streamer's comments and off for viewers'.
  // False does not switch it off but takes the template's setting.
  CommentControl* b = Spawn(_commentTemplate.get(), _commentParent.get());
  if (!b) return;
  b->SetText(content);
  // A bubble back from the pool keeps its last sizing; the welcome one wants the template's.
  b->EnableAutoSizeFont(setAutoSizeFont ? !isViewer : TemplateAutoSizeFont());
  b->Init(avatar);
  b->SetLayoutType(isViewer);
  Rise(b, kBubbleScale, false);
}

bool CommentHandler::TemplateAutoSizeFont() const {
  const eng::GameObject* templ = _commentTemplate.get();
  const CommentControl* c = templ ? templ->GetComponent<CommentControl>() : nullptr;
  const eng::Text* text = c ? c->txt_content.get() : nullptr;
  return text && text->resizeTextForBestFit;
}

CommentControl* CommentHandler::Spawn(const eng::GameObject* templ, eng::Transform* parent) {
  // The result can be null, so callers check it before touching the bubble.
  eng::Transform* t = PoolManager::Instance()->SpawnObject(templ ? templ->transform() : nullptr,
                                                           eng::Vector3(), eng::Vector3(), parent);
  return t ? t->GetComponent<CommentControl>() : nullptr;
}

// Rises from the feed's start to the top; there the bubble is given back to its pool, at once or
// at the end of the frame (still drawn at the top in that frame).
void CommentHandler::Rise(CommentControl* bubble, float scale, bool despawnAtEnd) {
  eng::Transform* t = bubble->transform();
  eng::Tweens::Kill(t);
  t->set_localScale({scale, scale, scale});
  t->set_localPosition({kBubbleX, _distanceComment, 0});
  auto* rect = dynamic_cast<eng::RectTransform*>(t);
  if (!rect) return;
  eng::Ref<CommentControl> self = bubble;
  // Linear easing keeps the gap between bubbles steady: climbing 800 units in 6 s, bubbles 0.8 s
  // apart stay about 107 units apart.
  eng::Tweens::To([rect] { return rect->anchoredPosition().y; },
                  [rect](float y) {
                    rect->set_anchoredPosition({rect->anchoredPosition().x, y});
                  },
                  kRiseTargetY, kRiseDuration)
      .SetEase(eng::Ease::Linear)
      .SetTarget(rect)
      .OnComplete([self, despawnAtEnd] {
        // The bubble may be gone when the rise ends, hence the check through the ref. True for
        // despawnAtEnd returns it at once; false waits for the end of the frame.
        CommentControl* b = self.get();
        if (!b) return;
        if (despawnAtEnd)
          b->DespawnSelf();
        else
          b->DespawnSelfAtEndOfFrame();
      });
}
