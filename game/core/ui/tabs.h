#pragma once
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"

// One page of a tab switch, shown and hidden through its canvas group.
class TabBase : public eng::Component {
  ENG_COMPONENT(TabBase, "TabBase")
 public:
  eng::Ref<eng::CanvasGroup> groupTab;

  virtual void OnInit() {}
  virtual void OnShowTab();
  virtual void OnHideTab();
};

// Shows its tab while its toggle is on. Scene data calls OnInit.
class TabToggle : public eng::Component {
  ENG_COMPONENT(TabToggle, "TabToggle")
 public:
  eng::Ref<eng::Toggle> togTab;
  eng::Ref<TabBase> tab;

  virtual void OnInit();
  virtual void OnShowToggleTab();
  virtual void OnHideToggleTab();
  virtual void SetTab(TabBase* newTab) { tab = newTab; }
  virtual void SetToggle(bool isOn);
};
