#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace {

// Lines are formatted in a buffer on the stack; one longer than it is still written whole, and
// every sink hears the same line.
TEST(Log, LinesOfEverySizeReachEverySinkWhole) {
  eng::ScopedLogCapture first;
  eng::ScopedLogCapture second;
  for (size_t size : {0, 15, 16, 499, 500, 501, 5000, 100000}) {
    first.sink().Clear();
    second.sink().Clear();
    const std::string text(size, 'x');
    eng::Log::Warning("[{}]{}|{}", size, text, 7);
    const std::string line = "[" + std::to_string(size) + "]" + text + "|7";
    for (eng::ScopedLogCapture* c : {&first, &second}) {
      auto entries = c->sink().entries();
      ASSERT_EQ(entries.size(), 1u) << size;
      EXPECT_EQ(entries[0].level, eng::LogLevel::Warning);
      EXPECT_EQ(entries[0].text, line) << size;
    }
  }
}

// A sink that logs from inside its write, or removes itself, neither deadlocks nor loses the
// line being written to the other sinks.
TEST(Log, ASinkMayLogAndLeaveWhileWriting) {
  struct Echo : eng::LogSink {
    std::shared_ptr<eng::LogSink> self;
    int depth = 0;
    void Write(eng::LogLevel, std::string_view line) override {
      if (depth++ == 0) eng::Log::Info("echo {}", line);
      if (self) eng::Log::RemoveSink(std::exchange(self, nullptr));
    }
  };
  eng::ScopedLogCapture capture;
  auto echo = std::make_shared<Echo>();
  echo->self = echo;
  eng::Log::AddSink(echo);
  eng::Log::Error("line {}", 1);
  eng::Log::Error("line {}", 2);
  auto entries = capture.sink().entries();
  std::vector<std::string> texts;
  for (auto& e : entries) texts.push_back(e.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"line 1", "echo line 1", "line 2"}));
}

}  // namespace
