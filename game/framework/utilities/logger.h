/*
 * Offers two front ends to the engine log. Logger can prefix an object's name and add a colour,
 * while Common adds formatting, conditional warnings and assertions. Common::Log writes straight
 * to the engine log, but its warnings pass through Logger so that they can name their object. A
 * failed Assert logs nothing and throws instead.
 */
#pragma once
#include <fmt/format.h>

#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Framework {

// Log lines that name the object they are about and may carry a rich-text colour.
struct Logger {
  // A null context leaves out the name; any other must point to a living object, as its name is
  // read during the call.
  static void Log(std::string_view message, const eng::Object* context = nullptr,
                  std::optional<eng::Color> color = std::nullopt);
  static void LogWarning(std::string_view message, const eng::Object* context = nullptr,
                         std::optional<eng::Color> color = std::nullopt);
  static void LogError(std::string_view message, const eng::Object* context = nullptr,
                       std::optional<eng::Color> color = std::nullopt);
  // Checks nothing.
  static void LogAssert(bool, std::string_view, const eng::Object* = nullptr,
                        std::optional<eng::Color> = std::nullopt) {}
  // "[Name]message", wrapped as "<color=#RRGGBB>...</color>" with a colour.
  static std::string FormatMessage(std::string_view message, const eng::Object* context = nullptr,
                                   std::optional<eng::Color> color = std::nullopt);
};

}  // namespace Framework

// Short logging and assertions. Formats take "{0}"-style placeholders.
struct Common {
  // Being a runtime_error, it is also caught by handlers for std::exception.
  class AssertionError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  static void Log(std::string_view message) { eng::Log::Write(eng::LogLevel::Info, message); }
  // A0 demands at least one argument, so a lone message takes the overload above and its braces
  // are printed as they stand.
  template <typename A0, typename... A>
  static void Log(fmt::format_string<A0, A...> format, A0&& a0, A&&... args) {
    fmt::memory_buffer line;  // on the stack: a log line allocates nothing
    fmt::format_to(std::back_inserter(line), format, std::forward<A0>(a0),
                   std::forward<A>(args)...);
    // The buffer has no terminating zero, so its size must go along with the pointer.
    Log(std::string_view(line.data(), line.size()));
  }

  static void LogWarning(std::string_view message, const eng::Object* context = nullptr) {
    Framework::Logger::LogWarning(message, context);
  }
  // The context comes first here, unlike in the plain overload, because the argument pack has to
  // be last.
  template <typename A0, typename... A>
  static void LogWarning(const eng::Object* context, fmt::format_string<A0, A...> format, A0&& a0,
                         A&&... args) {
    // The formatted temporary lives until the call returns, which keeps the string_view valid.
    LogWarning(fmt::format(format, std::forward<A0>(a0), std::forward<A>(args)...), context);
  }

  // Warns only when the condition holds.
  static void Warning(bool condition, std::string_view message,
                      const eng::Object* context = nullptr) {
    if (condition) LogWarning(message, context);
  }
  template <typename A0, typename... A>
  static void Warning(bool condition, const eng::Object* context,
                      fmt::format_string<A0, A...> format, A0&& a0, A&&... args) {
    // Formatting is skipped when the condition is false, though the caller has evaluated the
    // arguments by then.
    if (condition)
      LogWarning(fmt::format(format, std::forward<A0>(a0), std::forward<A>(args)...), context);
  }

  // Raises AssertionError when the condition is false.
  static void Assert(bool condition, std::string_view message = "Assertion failed") {
    // The exception keeps its own copy, since the viewed text may be gone by the time it is
    // caught.
    if (!condition) throw AssertionError(std::string(message));
  }
  template <typename A0, typename... A>
  static void Assert(bool condition, fmt::format_string<A0, A...> format, A0&& a0, A&&... args) {
    // For example, Assert(n > 0, "n is {0}", n) with n = 0 throws "n is 0"; when the condition
    // holds nothing is formatted.
    if (!condition)
      throw AssertionError(fmt::format(format, std::forward<A0>(a0), std::forward<A>(args)...));
  }
};
