#include "sdk/recorder.h"

namespace sdk {

void Recorder::Record(std::string name, std::vector<std::string> args) {
  calls_.push_back({std::move(name), std::move(args)});
}

std::vector<Call> Recorder::Named(std::string_view name) const {
  std::vector<Call> out;
  for (const Call& c : calls_)
    if (c.name == name) out.push_back(c);
  return out;
}

size_t Recorder::Count(std::string_view name) const {
  size_t n = 0;
  for (const Call& c : calls_) n += c.name == name;
  return n;
}

std::vector<std::string> Recorder::Names() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const Call& c : calls_) out.push_back(c.name);
  return out;
}

}  // namespace sdk
