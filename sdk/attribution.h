#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/recorder.h"

namespace sdk {

// The attribution SDK: in-app events and ad revenue records. The simulation records them.

using TextParameters = std::vector<std::pair<std::string, std::string>>;

struct InAppEvent {
  std::string name;
  TextParameters values;
};

// The mediation platform that served the ad.
enum class MediationNetwork {
  Mediation,  // sdk::Mediation
  MobileAds,  // sdk::MobileAds
  Custom,
};

struct AdRevenueRecord {
  std::string monetizationNetwork;
  MediationNetwork mediationNetwork = MediationNetwork::Custom;
  double revenue = 0;
  std::string currency = "USD";
  TextParameters additionalParameters;  // in the order given
};

class Attribution : public SdkBase {
 public:
  virtual void SendEvent(const std::string& name, TextParameters values = {}) = 0;
  virtual void LogAdRevenue(const AdRevenueRecord& record) = 0;

  const std::vector<InAppEvent>& events() const { return events_; }
  std::vector<std::string> EventNames() const;
  size_t CountEvent(std::string_view name) const;
  const std::vector<AdRevenueRecord>& adRevenues() const { return revenues_; }
  void Clear() {
    events_.clear();
    revenues_.clear();
  }

 protected:
  std::vector<InAppEvent> events_;
  std::vector<AdRevenueRecord> revenues_;
};

class SimAttribution : public Attribution {
 public:
  void SendEvent(const std::string& name, TextParameters values = {}) override;
  void LogAdRevenue(const AdRevenueRecord& record) override;
};

}  // namespace sdk
