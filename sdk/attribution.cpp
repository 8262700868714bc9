/*
 * Records in-app events and ad revenue, each as text in the recorder and as a full record in a
 * list that the queries read.
 */
#include "sdk/attribution.h"

#include <fmt/format.h>

namespace sdk {

std::vector<std::string> Attribution::EventNames() const {
  std::vector<std::string> out;
  for (const InAppEvent& e : events_) out.push_back(e.name);
  return out;
}

size_t Attribution::CountEvent(std::string_view name) const {
  size_t n = 0;
  for (const InAppEvent& e : events_) n += e.name == name;
  return n;
}

void SimAttribution::SendEvent(const std::string& name, TextParameters values) {
  std::vector<std::string> args{name};
  for (const auto& [k, v] : values) args.push_back(k + "=" + v);
  recorder_.Record("SendEvent", std::move(args));
  // Comes last because it moves the values that the recorder text is built from.
  events_.push_back({name, std::move(values)});
  Recorder::KeepLatest(events_);
}

void SimAttribution::LogAdRevenue(const AdRevenueRecord& record) {
  // The recorder gets just the network name, amount and currency; the other fields are found in
  // revenues_.
  recorder_.Record("LogAdRevenue", {record.monetizationNetwork, fmt::format("{}", record.revenue),
                                    record.currency});
  revenues_.push_back(record);
  Recorder::KeepLatest(revenues_);
}

}  // namespace sdk
