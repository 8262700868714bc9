#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/signal.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"

// A text that shows the key-to-text table's translation of its key and follows language
// changes, also while disabled. TextT is the text element on the same object.
template <typename TextT>
class LocalizedTextBase : public eng::Component {
 public:
  LocalizedTextBase() = default;
  // A copy (scene data) subscribes on its own creation.
  LocalizedTextBase(const LocalizedTextBase& o)
      : eng::Component(o),
        _txtLocalize(o._txtLocalize),
        _hasCustomKey(o._hasCustomKey),
        _key(o._key) {}

  // Scene data. Without a custom key, the key is the text as authored.
  eng::Ref<TextT> _txtLocalize;
  bool _hasCustomKey = false;
  std::string _key;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override { _languageChanged.Disconnect(); }

  void ChangeText();
  // Text elements here carry no font material of their own, so fallback fonts keep theirs.
  void ApplyFontMaterial() {}
  static void ApplyFontMaterial(TextT* /*baseText*/) {}

 private:
  TextT* TextElement();
  eng::Connection _languageChanged;
};

// User-interface text.
class LocalizeText : public LocalizedTextBase<eng::Text> {
  ENG_COMPONENT(LocalizeText, "LocalizeText")
};

// Text placed in the 2D world.
class Localize2DText : public LocalizedTextBase<eng::TextMesh> {
  ENG_COMPONENT(Localize2DText, "Localize2DText")
};

extern template class LocalizedTextBase<eng::Text>;
extern template class LocalizedTextBase<eng::TextMesh>;
