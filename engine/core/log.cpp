/*
 * Sends each log line to a shared list of sinks and implements the memory, stderr and file sinks.
 * A change to the sinks swaps in a new list under g_mu; Log::Write only fetches the current list
 * under that lock and calls the sinks after releasing it. A sink can therefore add or remove sinks
 * while writing without a deadlock on g_mu, and one removed during a write may still get that
 * line.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
using SinkList = std::vector<std::shared_ptr<LogSink>>;
std::mutex g_mu;
// Replaced whole on every change, so a write takes the list it found without copying it.
std::shared_ptr<const SinkList>& Sinks() {
  // Built on first use, so a sink added during another file's static initialization already finds
  // a list to change.
  static std::shared_ptr<const SinkList> sinks = std::make_shared<const SinkList>();
  return sinks;
}
// The list with `change` made to a copy of it; under g_mu.
template <typename F>
void Change(F change) {
  auto next = std::make_shared<SinkList>(*Sinks());
  change(*next);
  Sinks() = std::move(next);
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void CaptureSink::Write(LogLevel level, std::string_view line) {
  std::lock_guard lock(mu_);
  entries_.push_back({level, std::string(line)});
}
std::vector<CaptureSink::Entry> CaptureSink::entries() const {
  // The copy is made under the lock, so the caller can go through it while other threads keep
  // writing.
  std::lock_guard lock(mu_);
  return entries_;
}
bool CaptureSink::Contains(std::string_view needle) const {
  std::lock_guard lock(mu_);
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.text.find(needle) != std::string::npos; });
}
int CaptureSink::Count(LogLevel level) const {
  std::lock_guard lock(mu_);
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const Entry& e) { return e.level == level; }));
}
void CaptureSink::Clear() {
  std::lock_guard lock(mu_);
  entries_.clear();
}

void StderrSink::Write(LogLevel level, std::string_view line) {
  std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()),
               line.data());
}

// Mode "w" empties an existing file. If the open fails, file_ is null, ok() is false and Write
// drops its lines.
FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}
FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}
void FileSink::Write(LogLevel level, std::string_view line) {
  if (!file_) return;
  std::fprintf(file_, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()),
               line.data());
  std::fflush(file_);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(g_mu);
  Change([&](SinkList& s) { s.push_back(std::move(sink)); });
}
void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(g_mu);
  // Compares by pointer and removes every match: a sink added twice goes with one call, and an
  // unknown one changes nothing.
  Change([&](SinkList& s) { s.erase(std::remove(s.begin(), s.end(), sink), s.end()); });
}
void Log::ClearSinks() {
  std::lock_guard lock(g_mu);
  Change([](SinkList& s) { s.clear(); });
}
void Log::Write(LogLevel level, std::string_view text) {
  std::shared_ptr<const SinkList> sinks;
  {
    std::lock_guard lock(g_mu);
    sinks = Sinks();
  }
  for (const auto& s : *sinks) s->Write(level, text);
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureSink>()) {
  Log::AddSink(sink_);
}
ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(sink_); }

}  // namespace eng
