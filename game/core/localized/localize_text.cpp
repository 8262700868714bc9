/*
 * Keeps a text element showing the translation of its key. Awake settles the key and subscribes to
 * language changes, and OnEnable writes the first translation.
 */
#include "game/core/localized/localize_text.h"

#include "engine/localization/localization.h"

template <typename TextT>
TextT* LocalizedTextBase<TextT>::TextElement() {
  if (!_txtLocalize) _txtLocalize = GetComponent<TextT>();
  return _txtLocalize.get();
}

template <typename TextT>
void LocalizedTextBase<TextT>::Awake() {
  TextT* text = TextElement();
  // The authored text must be taken as the key here, before ChangeText overwrites it with a
  // translation.
  if (!_hasCustomKey && text) _key = text->text;
  // Stays connected while disabled, so hidden texts follow language changes too.
  _languageChanged.Disconnect();
  _languageChanged =
      eng::KeyText::languageChanged().Connect(this, [this](const std::string&) { ChangeText(); });
}

template <typename TextT>
void LocalizedTextBase<TextT>::OnEnable() {
  ChangeText();
  ApplyFontMaterial();
}

template <typename TextT>
void LocalizedTextBase<TextT>::ChangeText() {
  if (TextT* text = TextElement()) text->text = eng::KeyText::Localize(_key);
}

// The member bodies live in this file, so another text type needs its own instantiation here.
template class LocalizedTextBase<eng::Text>;
template class LocalizedTextBase<eng::TextMesh>;
