#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/recorder.h"

namespace sdk {

// The consent SDK: asks whether ads may be requested and, where the law wants it, shows a
// consent form. Answers arrive on the main thread at frame boundaries.

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* ConsentStatusName(ConsentStatus s);  // "UNKNOWN", "NOT_REQUIRED", "REQUIRED", ...

enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings consentDebugSettings;
};

struct FormError {
  int errorCode = 0;
  std::string message;
};

// Callbacks get none on success.
using ConsentCallback = std::function<void(const std::optional<FormError>&)>;

class Consent : public SdkBase {
 public:
  virtual void Update(const ConsentRequestParameters& params, ConsentCallback onDone) = 0;
  virtual bool CanRequestAds() const = 0;
  virtual ConsentStatus consentStatus() const = 0;
  virtual PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const = 0;
  // Shows the form when the status is Required; calls back when it is dismissed (at once, at the
  // next frame boundary, when no form is needed).
  virtual void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) = 0;
  virtual void ShowPrivacyOptionsForm(ConsentCallback onDismissed) = 0;
  virtual void Reset() = 0;
};

// Simulated from SimConfig::consent. Not required: ads may be requested from the start (status
// NotRequired). Required: Update reports Required and ads may not be requested until the form
// is answered: granted gives Obtained and ads allowed, denied gives Obtained and ads not allowed.
// The form is dismissed by itself after formDuration (real time).
class SimConsent : public Consent {
 public:
  SimConsent();
  void Update(const ConsentRequestParameters& params, ConsentCallback onDone) override;
  bool CanRequestAds() const override { return can_request_; }
  ConsentStatus consentStatus() const override { return status_; }
  PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const override;
  void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) override;
  void ShowPrivacyOptionsForm(ConsentCallback onDismissed) override;
  void Reset() override;

  bool formShowing() const { return form_showing_; }
  int formsShown() const { return forms_shown_; }

 private:
  bool updated_ = false;
  bool can_request_ = false;
  bool form_showing_ = false;
  int forms_shown_ = 0;
  ConsentStatus status_ = ConsentStatus::Unknown;
};

}  // namespace sdk
