/*
 * Holds one instance of each SDK for the whole process and hands out references to it. A getter
 * fills an empty slot with the simulated implementation, a setter puts another one in its place,
 * and Reset empties every slot. A reference from a getter should not be kept across a setter or
 * Reset, since the registry may have been the instance's last owner.
 */
#include "sdk/sdks.h"

namespace sdk {
namespace {

// Slots are typed by interface, so a simulation and a test's fake fit equally. An empty slot means
// not created yet.
struct Registry {
  std::shared_ptr<Mediation> mediation;
  std::shared_ptr<MobileAds> mobileAds;
  std::shared_ptr<Consent> consent;
  std::shared_ptr<Analytics> analytics;
  std::shared_ptr<RemoteConfig> remoteConfig;
  std::shared_ptr<Attribution> attribution;
  std::shared_ptr<Social> social;
  std::shared_ptr<Review> review;
  std::shared_ptr<Notifications> notifications;
  std::shared_ptr<AudioAds> audioAds;
  std::shared_ptr<PlatformBridge> platform;
};

Registry& Reg() {
  // Built on the first call, so it is ready even when used while other static objects are being
  // initialised.
  static Registry r;
  return r;
}

// Callers name only Sim; Base is deduced from the slot, so Get<SimReview>(Reg().review) returns a
// Review&. Sim must derive from Base and be default constructible.
template <typename Sim, typename Base>
Base& Get(std::shared_ptr<Base>& slot) {
  if (!slot) slot = std::make_shared<Sim>();
  return *slot;
}

}  // namespace

Mediation& Sdks::mediation() { return Get<SimMediation>(Reg().mediation); }
MobileAds& Sdks::mobileAds() { return Get<SimMobileAds>(Reg().mobileAds); }
Consent& Sdks::consent() { return Get<SimConsent>(Reg().consent); }
Analytics& Sdks::analytics() { return Get<SimAnalytics>(Reg().analytics); }
RemoteConfig& Sdks::remoteConfig() { return Get<SimRemoteConfig>(Reg().remoteConfig); }
Attribution& Sdks::attribution() { return Get<SimAttribution>(Reg().attribution); }
Social& Sdks::social() { return Get<SimSocial>(Reg().social); }
Review& Sdks::review() { return Get<SimReview>(Reg().review); }
Notifications& Sdks::notifications() { return Get<SimNotifications>(Reg().notifications); }
AudioAds& Sdks::audioAds() { return Get<SimAudioAds>(Reg().audioAds); }
PlatformBridge& Sdks::platform() { return Get<SimPlatformBridge>(Reg().platform); }

// As with the other setters, passing null empties the slot and the next getter creates a fresh
// simulation. If the replaced instance had no other owner it is destroyed, and its life token
// expires with it.
void Sdks::SetMediation(std::shared_ptr<Mediation> s) { Reg().mediation = std::move(s); }
void Sdks::SetMobileAds(std::shared_ptr<MobileAds> s) { Reg().mobileAds = std::move(s); }
void Sdks::SetConsent(std::shared_ptr<Consent> s) { Reg().consent = std::move(s); }
void Sdks::SetAnalytics(std::shared_ptr<Analytics> s) { Reg().analytics = std::move(s); }
void Sdks::SetRemoteConfig(std::shared_ptr<RemoteConfig> s) { Reg().remoteConfig = std::move(s); }
void Sdks::SetAttribution(std::shared_ptr<Attribution> s) { Reg().attribution = std::move(s); }
void Sdks::SetSocial(std::shared_ptr<Social> s) { Reg().social = std::move(s); }
void Sdks::SetReview(std::shared_ptr<Review> s) { Reg().review = std::move(s); }
void Sdks::SetNotifications(std::shared_ptr<Notifications> s) {
  Reg().notifications = std::move(s);
}
void Sdks::SetAudioAds(std::shared_ptr<AudioAds> s) { Reg().audioAds = std::move(s); }
void Sdks::SetPlatform(std::shared_ptr<PlatformBridge> s) { Reg().platform = std::move(s); }

// Only the registry's ownership is dropped; an instance that a test still shares lives on.
void Sdks::Reset() { Reg() = Registry{}; }

}  // namespace sdk
