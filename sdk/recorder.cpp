/*
 * Keeps a bounded history of calls beside running totals by name, reusing string memory so that
 * recording rarely allocates once it has warmed up. Both Record overloads go through Store, which
 * counts the name, takes a slot in the history and overwrites it in place. Named and Names see
 * only the kept calls while Count sees the totals: after 65 calls of one name, Named returns 64
 * and Count 65.
 */
#include "sdk/recorder.h"

namespace sdk {

namespace {
// Enough for every argument the kept calls can give up; more are freed.
constexpr size_t kSpareArgs = 4 * Recorder::kHistory;
// Room made in advance: a unit id or a method name fits.
constexpr size_t kTextBytes = 31;
constexpr size_t kArgsPerCall = 2;
}  // namespace

template <typename It>
void Recorder::Store(std::string_view name, It first, size_t n) {
  // Capacity is the marker, not size: the list can run empty later but keeps its capacity, so this
  // setup happens once, even across Clear.
  if (spareArgs_.capacity() == 0) {  // the first call: room for the calls to come
    calls_.Prepare([](Call& c) {
      c.name.reserve(kTextBytes);
      c.args.reserve(kArgsPerCall);
    });
    spareArgs_.reserve(kSpareArgs);
    spareArgs_.resize(kHistory);
    for (std::string& a : spareArgs_) a.reserve(kTextBytes);
  }
  // The map compares with string_view directly, so a std::string key is built only for a name not
  // yet counted.
  if (auto it = counts_.find(name); it != counts_.end())
    ++it->second;
  else
    counts_.emplace(std::string(name), 1);
  Call& call = calls_.PushSlot();
  call.name.assign(name);
  std::vector<std::string>& args = call.args;
  // A reused slot still holds the arguments of the call it replaces. Going from 3 to 1 moves two
  // strings to the spares, and a later call that needs more takes them back with their memory.
  while (args.size() > n) {
    if (spareArgs_.size() < kSpareArgs) spareArgs_.push_back(std::move(args.back()));
    args.pop_back();
  }
  while (args.size() < n) {
    if (spareArgs_.empty()) {
      args.emplace_back();
    } else {
      args.push_back(std::move(spareArgs_.back()));
      spareArgs_.pop_back();
    }
  }
  for (std::string& a : args) {
    // args now has exactly n entries, so first is advanced n times and stays within its range.
    const std::string_view v = *first++;
    a.assign(v.data(), v.size());
  }
}

void Recorder::Record(std::string_view name, std::initializer_list<std::string_view> args) {
  Store(name, args.begin(), args.size());
}

void Recorder::Record(std::string_view name, const std::vector<std::string>& args) {
  Store(name, args.begin(), args.size());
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
