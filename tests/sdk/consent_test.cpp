/*
 * Checks the simulated consent flow: an update request, then a form if one is required, and from
 * these whether ads may be requested. Gather runs the flow as one chain and returns what its
 * callbacks reported, so most tests configure the outcome, gather, and read the status afterwards.
 * The simulator keeps its status between calls, which is why a test that runs several flows resets
 * the SDKs between them.
 */
#include "sdk_fixture.h"

using namespace sdk;

namespace {

class ConsentTest : public SdkTest {
 protected:
  SimConsent& consent() { return *Sdks::Sim<SimConsent>(Sdks::consent()); }

  // Runs the usual gathering: update, then the form if required. Returns the errors seen.
  std::vector<std::string> Gather() {
    std::vector<std::string> errors;
    ConsentRequestParameters params;
    params.consentDebugSettings.debugGeography = DebugGeography::EEA;
    consent().Update(params, [&](const std::optional<FormError>& e) {
      // A failed update ends the chain here, so the form is never tried and the result holds just
      // the "update: " entry.
      if (e) {
        errors.push_back("update: " + e->message);
        return;
      }
      consent().LoadAndShowConsentFormIfRequired([&](const std::optional<FormError>& fe) {
        errors.push_back(fe ? "form: " + fe->message : "ok");
      });
    });
    // The callbacks write to errors by reference, so both answers have to arrive before it is
    // returned.
    Run(3);
    return errors;
  }
};

struct Case {
  const char* name;
  bool required, granted;
  ConsentStatus status;
  bool canRequest;
  int forms;
};

TEST_F(ConsentTest, Flows) {
  // In the third row the status is Obtained although ads stay barred: it tells that the form was
  // answered, not that consent was given.
  const Case cases[] = {
      {"granted without a form", false, true, ConsentStatus::NotRequired, true, 0},
      {"required, form granted", true, true, ConsentStatus::Obtained, true, 1},
      {"required, form denied", true, false, ConsentStatus::Obtained, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sdks::Reset();
    SimConfig::Current().consent.required = c.required;
    SimConfig::Current().consent.granted = c.granted;
    EXPECT_EQ(consent().CanRequestAds(), !c.required);  // before any update
    EXPECT_EQ(Gather(), std::vector<std::string>{"ok"});
    EXPECT_EQ(consent().consentStatus(), c.status);
    EXPECT_EQ(consent().CanRequestAds(), c.canRequest);
    EXPECT_EQ(consent().formsShown(), c.forms);
    EXPECT_EQ(consent().recorder().Named("Update")[0].args[1], "EEA");
  }
}

TEST_F(ConsentTest, ARequiredFormStaysUpForItsDurationAndAdsWaitForIt) {
  SimConfig::Current().consent.required = true;
  // Inside this callback the need for a form is already known but the form has not been answered,
  // so ads must still wait.
  consent().Update({}, [&](const std::optional<FormError>&) {
    EXPECT_EQ(consent().consentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(consent().CanRequestAds());
    consent().LoadAndShowConsentFormIfRequired([](const std::optional<FormError>&) {});
  });
  Run(0.3);
  EXPECT_TRUE(consent().formShowing());
  EXPECT_FALSE(consent().CanRequestAds());
  Run(1.0);
  EXPECT_FALSE(consent().formShowing());
  EXPECT_TRUE(consent().CanRequestAds());
}

TEST_F(ConsentTest, UpdateAndFormErrorsReachTheCallback) {
  SimConfig::Current().consent.updateError = "offline";
  EXPECT_EQ(Gather(), std::vector<std::string>{"update: offline"});

  Sdks::Reset();
  // Clears updateError, which would end the flow before the form and hide formError.
  SimConfig::Current().consent = {};
  SimConfig::Current().consent.required = true;
  SimConfig::Current().consent.formError = "form broke";
  EXPECT_EQ(Gather(), std::vector<std::string>{"form: form broke"});
  EXPECT_FALSE(consent().CanRequestAds());
}

TEST_F(ConsentTest, PrivacyOptionsAndReset) {
  SimConfig::Current().consent.privacyOptionsRequired = true;
  EXPECT_EQ(consent().privacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Unknown);
  Gather();
  EXPECT_EQ(consent().privacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Required);
  bool shown = false;
  // An empty optional means success, so shown turns true only when the callback runs without an
  // error.
  consent().ShowPrivacyOptionsForm([&](const std::optional<FormError>& e) { shown = !e; });
  Run(1.1);
  EXPECT_TRUE(shown);
  consent().Reset();
  EXPECT_FALSE(consent().CanRequestAds());
  EXPECT_EQ(consent().consentStatus(), ConsentStatus::Unknown);
}

}  // namespace
