#pragma once
#include <fmt/format.h>

#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

// Keeps every line in memory; tests read it back.
class CaptureSink : public LogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };
  void Write(LogLevel level, std::string_view line) override;
  std::vector<Entry> entries() const;
  bool Contains(std::string_view needle) const;
  int Count(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex mu_;
  std::vector<Entry> entries_;
};

class StderrSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override;
};

class FileSink : public LogSink {
 public:
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  bool ok() const { return file_ != nullptr; }
  void Write(LogLevel level, std::string_view line) override;

 private:
  std::FILE* file_ = nullptr;
};

// The process-wide log. Sinks are shared; with no sink lines go nowhere.
class Log {
 public:
  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  static void ClearSinks();
  static void Write(LogLevel level, std::string_view text);

  // The line is formatted into a buffer on the stack (a longer one grows onto the heap), so a
  // log line costs no allocation.
  template <typename... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Format(LogLevel::Info, f, std::forward<A>(a)...);
  }
  template <typename... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) {
    Format(LogLevel::Warning, f, std::forward<A>(a)...);
  }
  template <typename... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Format(LogLevel::Error, f, std::forward<A>(a)...);
  }

 private:
  template <typename... A>
  static void Format(LogLevel level, fmt::format_string<A...> f, A&&... a) {
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), f, std::forward<A>(a)...);
    Write(level, std::string_view(line.data(), line.size()));
  }
};

// Installs a capture sink for the lifetime of the object (tests).
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  CaptureSink& sink() { return *sink_; }
  bool Contains(std::string_view s) const { return sink_->Contains(s); }

 private:
  std::shared_ptr<CaptureSink> sink_;
};

}  // namespace eng
