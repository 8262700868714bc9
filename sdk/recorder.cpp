#include "sdk/recorder.h"

namespace sdk {

void Recorder::Record(std::string name, std::vector<std::string> args) {
  if (auto it = counts_.find(name); it != counts_.end())
    ++it->second;
  else
    counts_.emplace(name, 1);
  calls_.push_back({std::move(name), std::move(args)});
  if (calls_.size() > kHistory) calls_.pop_front();
}

std::vector<Call> Recorder::Named(std::string_view name) const {
  std::vector<Call> out;
  for (const Call& c : calls_)
    if (c.name == name) out.push_back(c);
  return out;
}

size_t Recorder::Count(std::string_view name) const {
  auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

std::vector<std::string> Recorder::Names() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const Call& c : calls_) out.push_back(c.name);
  return out;
}

}  // namespace sdk
