/*
 * Passes the text of a finished edit to the comment handler, then blanks the field without raising
 * its change event.
 */
#include "game/live/livestream/chat_input.h"

namespace Livestream {

void ChatInput::OnInit() {
  eng::InputField* field = _inputField.get();
  if (!field) return;
  field->onEndEdit.AddListener(this, [this](std::string text) {
    if (CommentHandler* comments = _commentHandler.get()) comments->UserComment(text);
    if (eng::InputField* f = _inputField.get()) f->SetTextWithoutNotify("");
  });
}

}  // namespace Livestream
