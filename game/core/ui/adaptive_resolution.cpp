/*
 * Derives orthographic and perspective camera sizes from the screen's aspect ratio and announces
 * them. Awake sorts the entries, which Adapt relies on, and then runs Adapt once.
 */
#include "game/core/ui/adaptive_resolution.h"

#include <algorithm>

#include "engine/input/input.h"

namespace Framework {

void AdaptiveResolution::Awake() {
  std::stable_sort(
      _adaptiveInfos.begin(), _adaptiveInfos.end(),
      [](const AdaptiveInfo& a, const AdaptiveInfo& b) { return a.minAspect > b.minAspect; });
  Adapt();
}

void AdaptiveResolution::Adapt() {
  const eng::Input& input = eng::Input::Get();
  const float w = input.screenWidth, h = input.screenHeight;
  // Long side over short side, so portrait and landscape give the same value.
  const float aspect = w > h ? w / h : h / w;
  if (aspect == _curAspect) return;
  _curAspect = aspect;
  _aspectScale = _isInvert ? _baseAspect / aspect : aspect / _baseAspect;

  // Takes the first entry strictly below the aspect: by the default list 2340x1080 (2.17) picks
  // TallPhone and 1920x1080 (1.78) picks Phone. At 1.3 or less none matches, and nothing is
  // announced.
  auto entry = std::find_if(_adaptiveInfos.begin(), _adaptiveInfos.end(),
                            [&](const AdaptiveInfo& i) { return i.minAspect < aspect; });
  if (entry == _adaptiveInfos.end()) return;
  if (entry->manualSetSize) {
    _curOrthoSize = entry->manualOrthoSize;
    _curPerspectiveSize = entry->manualPerspectiveSize;
  } else {
    _curOrthoSize = _baseOrthoSize * _aspectScale;
    _curPerspectiveSize = _basePerspectiveSize * _aspectScale;
  }
  OnAdapt.Emit(_curOrthoSize, _curPerspectiveSize);
  OnAdaptOrthoSize.Invoke(_curOrthoSize);
  OnAdaptPerspectiveSize.Invoke(_curPerspectiveSize);
}

}  // namespace Framework
