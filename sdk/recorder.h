#pragma once
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/history.h"

namespace sdk {

// One call made into an SDK, with its arguments as text (secrets are never recorded).
struct Call {
  std::string name;
  std::vector<std::string> args;
};

// The latest calls, oldest first. A ring: once full, a new call takes the oldest call's place and
// its storage, so recording allocates nothing once the history has filled.
class CallHistory {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Call;
    using difference_type = std::ptrdiff_t;
    using pointer = const Call*;
    using reference = const Call&;
    Iterator() = default;
    Iterator(const CallHistory* h, size_t i) : h_(h), i_(i) {}
    const Call& operator*() const { return (*h_)[i_]; }
    const Call* operator->() const { return &(*h_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++i_;
      return old;
    }
    bool operator==(const Iterator& o) const { return i_ == o.i_; }

   private:
    const CallHistory* h_ = nullptr;
    size_t i_ = 0;
  };

  explicit CallHistory(size_t capacity) : capacity_(capacity) {}
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const Call& operator[](size_t i) const { return slots_[(oldest_ + i) % capacity_]; }
  const Call& front() const { return (*this)[0]; }
  const Call& back() const { return (*this)[count_ - 1]; }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, count_}; }

  // The slot of a new call, the newest from now on: the oldest call's once full (its strings
  // keep their storage for the caller to overwrite). The slots are made, with room for usual
  // names and arguments, at the first call, so that a record filling up later allocates nothing.
  Call& Push();
  void Clear() {
    count_ = 0;
    oldest_ = 0;
  }

 private:
  size_t capacity_;
  std::vector<Call> slots_;
  size_t count_ = 0;
  size_t oldest_ = 0;
};

// The calls an SDK received, for tests to read back. Only the latest kHistory calls are kept, so
// a long run does not grow; the counts by name cover every call since the start or Clear.
class Recorder {
 public:
  // Few enough that a session fills its histories within minutes: from then on they hold the
  // same whatever the play time.
  static constexpr size_t kHistory = 64;
  // Trims a history of the simulated SDKs to its latest kHistory entries.
  template <typename List>
  static void KeepLatest(List& list) {
    eng::KeepLatest(list, kHistory);
  }

  void Record(std::string_view name, std::initializer_list<std::string_view> args = {});
  void Record(std::string_view name, const std::vector<std::string>& args);
  // The kept calls, oldest first.
  const CallHistory& calls() const { return calls_; }
  // Kept calls of that name, in order.
  std::vector<Call> Named(std::string_view name) const;
  // Every call of that name, kept or not.
  size_t Count(std::string_view name) const;
  bool Has(std::string_view name) const { return Count(name) > 0; }
  // Names of the kept calls, in order ("Initialize", "LoadInterstitial", ...).
  std::vector<std::string> Names() const;
  void Clear() {
    calls_.Clear();
    counts_.clear();
  }

 private:
  template <typename It>
  void Store(std::string_view name, It first, size_t n);

  CallHistory calls_{kHistory};
  std::map<std::string, size_t, std::less<>> counts_;
  // Argument strings of calls that took fewer arguments than the call they replaced, kept for
  // the next call that takes more.
  std::vector<std::string> spareArgs_;
};

// Base of every SDK interface: the call record, and a life token that simulated work scheduled
// for later checks so that a replaced instance never answers.
class SdkBase {
 public:
  virtual ~SdkBase() = default;
  Recorder& recorder() { return recorder_; }
  const Recorder& recorder() const { return recorder_; }

 protected:
  std::weak_ptr<int> life() const { return life_; }
  Recorder recorder_;

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace sdk
