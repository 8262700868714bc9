#pragma once
#include "engine/ui/widgets.h"
#include "game/core/comments/comment_handler.h"

namespace Livestream {

// The streamer's chat line: whatever is confirmed (the empty line included) is queued as the
// streamer's own comment, and the line is cleared.
class ChatInput : public eng::Component {
  ENG_COMPONENT(ChatInput, "Livestream.ChatInput")
 public:
  eng::Ref<eng::InputField> _inputField;
  eng::Ref<CommentHandler> _commentHandler;

  bool IsPassive() const override { return true; }
  void OnInit();
};

}  // namespace Livestream
