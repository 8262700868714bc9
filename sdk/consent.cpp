/*
 * Simulates a consent flow whose results come from the consent settings in SimConfig. Update turns
 * the settings into a status and a permission to request ads, and LoadAndShowConsentFormIfRequired
 * then moves a Required status to Obtained once its form time has run out. Callbacks run later
 * through SimClock and not inside the call, with life() passed along so that they are tied to this
 * object. Reset drops the result, so a caller starts again with Update.
 */
#include "sdk/consent.h"

#include "sdk/sim_clock.h"
#include "sdk/sim_config.h"

namespace sdk {
namespace {
constexpr int kUpdateErrorCode = 1;
constexpr int kFormErrorCode = 2;

const char* GeographyName(DebugGeography g) {
  switch (g) {
    case DebugGeography::Disabled:
      return "Disabled";
    case DebugGeography::EEA:
      return "EEA";
    case DebugGeography::NotEEA:
      return "NotEEA";
  }
  return "?";
}
}  // namespace

const char* ConsentStatusName(ConsentStatus s) {
  switch (s) {
    case ConsentStatus::Unknown:
      return "UNKNOWN";
    case ConsentStatus::NotRequired:
      return "NOT_REQUIRED";
    case ConsentStatus::Required:
      return "REQUIRED";
    case ConsentStatus::Obtained:
      return "OBTAINED";
  }
  return "?";
}

SimConsent::SimConsent() {
  // Without a required form the consent counts as given in an earlier run.
  if (!SimConfig::Current().consent.required) {
    can_request_ = true;
    status_ = ConsentStatus::NotRequired;
  }
}

void SimConsent::Update(const ConsentRequestParameters& params, ConsentCallback onDone) {
  recorder_.Record("Update", {params.tagForUnderAgeOfConsent ? "underAge" : "notUnderAge",
                              GeographyName(params.consentDebugSettings.debugGeography)});
  // A copy, so the answer follows the settings as they were at the call even if they change during
  // the latency.
  const ConsentSim cfg = SimConfig::Current().consent;
  SimClock::Get().After(
      cfg.latency,
      [this, cfg, onDone = std::move(onDone)] {
        // A failed update leaves updated_, the status and the permission untouched, so an earlier
        // Obtained answer still counts.
        if (!cfg.updateError.empty()) {
          if (onDone) onDone(FormError{kUpdateErrorCode, cfg.updateError});
          return;
        }
        updated_ = true;
        if (!cfg.required) {
          status_ = ConsentStatus::NotRequired;
          can_request_ = true;
        } else if (status_ != ConsentStatus::Obtained) {
          // An Obtained status skips this branch: a repeated update keeps the user's answer,
          // granted or denied, and does not ask again.
          status_ = ConsentStatus::Required;
          can_request_ = false;
        }
        if (onDone) onDone(std::nullopt);
      },
      TimeBase::Real, life());
}

PrivacyOptionsRequirementStatus SimConsent::privacyOptionsRequirementStatus() const {
  if (!updated_) return PrivacyOptionsRequirementStatus::Unknown;
  return SimConfig::Current().consent.privacyOptionsRequired
             ? PrivacyOptionsRequirementStatus::Required
             : PrivacyOptionsRequirementStatus::NotRequired;
}

void SimConsent::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
  recorder_.Record("LoadAndShowConsentFormIfRequired");
  // Unknown, NotRequired and Obtained all end here with a success, so a caller must still check
  // CanRequestAds().
  if (status_ != ConsentStatus::Required) {
    SimClock::Get().Post(
        [onDismissed = std::move(onDismissed)] {
          if (onDismissed) onDismissed(std::nullopt);
        },
        life());
    return;
  }
  const ConsentSim cfg = SimConfig::Current().consent;
  form_showing_ = true;
  ++forms_shown_;
  SimClock::Get().After(
      cfg.formDuration,
      [this, cfg, onDismissed = std::move(onDismissed)] {
        form_showing_ = false;
        // The status stays Required after a form error, so the next call shows a form again.
        if (!cfg.formError.empty()) {
          if (onDismissed) onDismissed(FormError{kFormErrorCode, cfg.formError});
          return;
        }
        status_ = ConsentStatus::Obtained;
        can_request_ = cfg.granted;
        if (onDismissed) onDismissed(std::nullopt);
      },
      TimeBase::Real, life());
}

void SimConsent::ShowPrivacyOptionsForm(ConsentCallback onDismissed) {
  recorder_.Record("ShowPrivacyOptionsForm");
  const ConsentSim cfg = SimConfig::Current().consent;
  if (privacyOptionsRequirementStatus() != PrivacyOptionsRequirementStatus::Required) {
    SimClock::Get().Post(
        [onDismissed = std::move(onDismissed)] {
          if (onDismissed)
            onDismissed(FormError{kFormErrorCode, "Privacy options form is not required."});
        },
        life());
    return;
  }
  form_showing_ = true;
  ++forms_shown_;
  SimClock::Get().After(
      cfg.formDuration,
      [this, onDismissed = std::move(onDismissed)] {
        // Closing this form changes neither the status nor the permission.
        form_showing_ = false;
        if (onDismissed) onDismissed(std::nullopt);
      },
      TimeBase::Real, life());
}

void SimConsent::Reset() {
  recorder_.Record("Reset");
  // The count in forms_shown_ is kept.
  updated_ = false;
  can_request_ = false;
  status_ = ConsentStatus::Unknown;
}

}  // namespace sdk
