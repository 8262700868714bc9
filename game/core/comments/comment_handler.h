#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "game/core/comments/comment_asset.h"
#include "game/core/comments/comment_control.h"
#include "game/core/comments/custom_queue.h"

// The live stream's comment feed: a queue of pending comments released one bubble every
// SpawnCommentTimer seconds of game time while IsEnableToSpawnComment is set.
class CommentHandler : public eng::Component {
  ENG_COMPONENT(CommentHandler, "CommentHandler")
 public:
  // Seconds between bubbles and the rise of one bubble.
  static constexpr float kSpawnCommentTimer = 0.8f;
  static constexpr float kRiseDuration = 6.0f;
  static constexpr float kRiseTargetY = 1000.0f;
  static constexpr float kBubbleScale = 1.3f;
  static constexpr float kBubbleX = 60.0f;
  static constexpr float kCommentVolume = 0.5f;
  static constexpr const char* kWelcomeKey = "Welcome !";

  bool IsEnableToSpawnComment = false;

  // Scene data.
  float _distanceComment = 200;
  eng::Ref<eng::GameObject> _commentTemplate;  // carries a CommentControl
  eng::Ref<eng::GameObject> _donateTemplate;
  eng::Ref<eng::Transform> _commentParent;
  eng::Ref<CommentAsset> _asset;
  std::vector<const eng::Sprite*> _spriteAvatar;

  CustomQueue<CommentConfig> CommentStringIdQueue;

  // Makes, while a show starts, the bubbles a full feed holds, so its frames only take them from
  // the pool.
  void WarmPool();
  // Enabling starts a new queue holding one viewer comment.
  void OnEnable() override;
  void Update() override;

  // Queues the streamer's own comment.
  void UserComment(const std::string& content);
  // Posts the streamer's welcome bubble at once.
  void StartComment();
  // Posts one opening viewer comment for the session's food type (none for None).
  void SpawnCommentStart();
  // Dequeues the oldest comment and posts it; nothing when the queue is empty.
  void SpawnCommentLive();
  // Bubbles under a given parent at a given scale, given back to the pool after the rise.
  void SpawnCommentLive(const LocalizedStringTable& tableReference, int64_t id,
                        const eng::Sprite* sprite, eng::Transform* parent, float scale);
  void SpawnDonateComment(const eng::Sprite* sprite, float scale);
  void Refresh() {}
  void ClearComment() {}

  float TargetTime() const { return _targetTime; }

 private:
  // Queues a random viewer comment, filled into a kept slot.
  void QueueViewerComment();
  const eng::Sprite* PlayerAvatar() const;
  const eng::Sprite* RandomViewerAvatar() const;
  void PostComment(const std::string& content, bool isViewer, const eng::Sprite* avatar,
                   bool setAutoSizeFont);
  CommentControl* Spawn(const eng::GameObject* templ, eng::Transform* parent);
  void Rise(CommentControl* bubble, float scale, bool despawnAtEnd);
  bool TemplateAutoSizeFont() const;

  float _targetTime = 0;
  std::string _posting;  // the comment being posted, kept for its storage
};
