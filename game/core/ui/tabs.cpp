/*
 * Switches tab pages through their canvas groups, driven by a toggle's change event.
 */
#include "game/core/ui/tabs.h"

#include "game/framework/framework_utility.h"

using Framework::FrameWorkUtility;

void TabBase::OnShowTab() { FrameWorkUtility::SetActive(groupTab.get(), true, 0); }

void TabBase::OnHideTab() { FrameWorkUtility::SetActive(groupTab.get(), false, 0); }

void TabToggle::OnInit() {
  // OnInit sets no visibility itself, so the tab keeps its state until the toggle reports a
  // change.
  togTab->onValueChanged.AddListener(this, [this](bool isOn) {
    if (isOn)
      OnShowToggleTab();
    else
      OnHideToggleTab();
  });
}

void TabToggle::OnShowToggleTab() { tab->OnShowTab(); }

void TabToggle::OnHideToggleTab() { tab->OnHideTab(); }

void TabToggle::SetToggle(bool isOn) { togTab->set_isOn(isOn); }
