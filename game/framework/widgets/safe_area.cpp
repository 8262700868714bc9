/*
 * Stretches the panels over the safe area by setting their anchors to its edges as fractions of
 * the screen. Awake drops empty panel references and removes the component if none are left.
 * Otherwise Refresh compares the area, size and orientation with the stored ones and applies them
 * if something changed.
 */
#include "game/framework/widgets/safe_area.h"

#include "engine/input/input.h"

namespace Framework {

namespace {
struct Screen {
  int width, height;
  SafeArea::ScreenOrientation orientation;
};
// Orientation follows from the size alone, and a square screen counts as landscape, matching the
// row choice in GetSafeArea.
Screen CurrentScreen() {
  const auto& in = eng::Input::Get();
  int w = static_cast<int>(in.screenWidth), h = static_cast<int>(in.screenHeight);
  return {
      w, h,
      h > w ? SafeArea::ScreenOrientation::Portrait : SafeArea::ScreenOrientation::LandscapeLeft};
}
}  // namespace

void SafeArea::Awake() {
  std::erase_if(_panels, [](const auto& p) { return !p; });
  if (_panels.empty()) {
    eng::Object::Destroy(this);
    return;
  }
  Refresh();
}

eng::Rect SafeArea::GetSafeArea() const {
  Screen s = CurrentScreen();
  eng::Rect area{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};  // no insets
  if (Sim == SimDevice::None) return area;
  const SimTable* table = nullptr;
  switch (Sim) {
    case SimDevice::NotchPhone:
      table = &NSA_NotchPhone;
      break;
    case SimDevice::NotchPhoneLarge:
      table = &NSA_NotchPhoneLarge;
      break;
    case SimDevice::CutoutPhone_LSL:
      table = &NSA_CutoutPhone_LSL;
      break;
    case SimDevice::CutoutPhone_LSR:
      table = &NSA_CutoutPhone_LSR;
      break;
    case SimDevice::None:
      return area;
  }
  eng::Rect f = (*table)[s.height > s.width ? 0 : 1];
  float w = area.width, h = area.height;
  // Scales the fractions to pixels. NotchPhone on a 1000 x 2000 screen gives y = 0.041872 * 2000,
  // about 84, and a height of about 1808.
  return {f.x * w, f.y * h, f.width * w, f.height * h};
}

void SafeArea::Refresh() {
  eng::Rect area = GetSafeArea();
  Screen s = CurrentScreen();
  // The stored orientation starts as AutoRotation, which CurrentScreen never returns, so the first
  // call gets past this test.
  if (area == _lastSafeArea && s.width == _lastScreenWidth && s.height == _lastScreenHeight &&
      s.orientation == _lastOrientation)
    return;
  // Stored before ApplySafeArea runs, since that divides by these sizes.
  _lastScreenWidth = s.width;
  _lastScreenHeight = s.height;
  _lastOrientation = s.orientation;
  ApplySafeArea(area);
}

void SafeArea::ApplySafeArea(eng::Rect r) {
  _lastSafeArea = r;
  float W = static_cast<float>(_lastScreenWidth), H = static_cast<float>(_lastScreenHeight);
  // An axis that does not conform spans the full screen, so its anchors become 0 and 1.
  if (!_conformX) {
    r.x = 0;
    r.width = W;
  }
  if (!_conformY) {
    r.y = 0;
    r.height = H;
  }
  if (W < 1 || H < 1) return;
  eng::Vector2 anchorMin{r.x / W, r.y / H};
  eng::Vector2 anchorMax{(r.x + r.width) / W, (r.y + r.height) / H};
  if (anchorMin.x < 0 || anchorMin.y < 0 || anchorMax.x < 0 || anchorMax.y < 0) return;
  for (auto& panel : _panels) {
    if (!panel) continue;
    panel->set_anchorMin(anchorMin);
    panel->set_anchorMax(anchorMax);
  }
}

}  // namespace Framework
