#pragma once
#include <functional>

#include "sdk/recorder.h"

namespace sdk {

// The social SDK: started once, then told the app was activated. It may hide the game behind
// its own screen and says so through the hide callback (false: the game is hidden).
class Social : public SdkBase {
 public:
  virtual bool IsInitialized() const = 0;
  // `onInitComplete` runs at a later frame boundary, whether or not the start worked (check
  // IsInitialized in it).
  virtual void Init(std::function<void()> onInitComplete,
                    std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual void ActivateApp() = 0;
};

// Simulated from SimConfig::social.
class SimSocial : public Social {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete,
            std::function<void(bool isGameShown)> onHideGame) override;
  void ActivateApp() override;

  // Raises the hide callback as the SDK's own screen would (tests).
  void RaiseHideGame(bool isGameShown);
  int activations() const { return activations_; }

 private:
  bool initialized_ = false;
  int activations_ = 0;
  std::function<void(bool)> on_hide_;
};

}  // namespace sdk
