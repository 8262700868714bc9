/*
 * Holds the settings, the list of aspect classes and the last computed sizes of the camera
 * adaptation. Results go out in two ways: a static signal shared by all instances, and two events
 * belonging to the single component.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/signal.h"
#include "engine/ui/widgets.h"

namespace Framework {

// Picks camera sizes for the screen's aspect ratio, once when created.
class AdaptiveResolution : public eng::Component {
  ENG_COMPONENT(AdaptiveResolution, "Framework.AdaptiveResolution")
 public:
  struct AdaptiveInfo {
    std::string name;
    // Exclusive lower bound: an aspect equal to it falls through to the next entry.
    float minAspect = 0;
    bool manualSetSize = false;
    float manualOrthoSize = 10;
    float manualPerspectiveSize = 60;
  };

  // (orthographic size, perspective size) of every adaptation.
  static inline eng::Signal<float, float> OnAdapt;

  // The aspect at which the base sizes apply unchanged. At 2.0 the scale is 1.125, so size 10
  // becomes 11.25; inverted it is 0.889, giving about 8.89.
  float _baseAspect = 1.7777778f;
  float _baseOrthoSize = 10;
  float _basePerspectiveSize = 60;
  bool _isInvert = false;
  std::vector<AdaptiveInfo> _adaptiveInfos{{"TallPhone", 2.0f}, {"Phone", 1.7f}, {"Tablet", 1.3f}};
  eng::UIEvent<float> OnAdaptOrthoSize;
  eng::UIEvent<float> OnAdaptPerspectiveSize;

  float CurAspect() const { return _curAspect; }
  float AspectScale() const { return _aspectScale; }
  float CurOrthoSize() const { return _curOrthoSize; }
  float CurPerspectiveSize() const { return _curPerspectiveSize; }

  void Awake() override;
  bool IsPassive() const override { return true; }

 private:
  void Adapt();
  // Zero matches no real aspect, so the first Adapt does not return early.
  float _curAspect = 0;
  float _aspectScale = 0;
  float _curOrthoSize = 0;
  float _curPerspectiveSize = 0;
};

}  // namespace Framework
