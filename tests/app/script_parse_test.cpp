/*
 * Checks the road-script parser on text and the loader on files. Both return either a script or an
 * error string, so a test looks at the script first and then at the lines or the exact message.
 * Errors inside a script name the file and line, while errors about the file as a whole name only
 * its path. The last test needs a writer thread, because a pipe has to be fed while it is being
 * read.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "app/script.h"

using app::ParseScript;
using app::ScriptLine;
using app::ScriptOp;
using eng::Vector2;

namespace {
// Reports a failure and returns an empty line instead of stopping, since the fatal gtest asserts
// cannot be used in a function that returns a value. The caller's own checks then run on defaults.
ScriptLine One(const std::string& text) {
  auto r = ParseScript(text, "s.txt");
  EXPECT_TRUE(r.script) << r.error;
  if (!r.script || r.script->lines.size() != 1) {
    ADD_FAILURE() << "expected one line from: " << text;
    return {};
  }
  return r.script->lines[0];
}
}  // namespace

TEST(ScriptParse, EveryCommand) {
  struct Case {
    std::string text;
    ScriptOp op;
    Vector2 from, to;
    double seconds;
    std::string arg;
  };
  // A command with one point stores it in both from and to, while drag-object has only a target
  // and leaves from at zero. Screen edges are inclusive: 0 0 and 1080 1920 both parse. Text runs
  // to the end of the line with outer spaces and surrounding quotes removed, so names may contain
  // spaces. The last case covers a tab, repeated spaces and the carriage return of a Windows line
  // ending.
  const Case cases[] = {
      {"at 2.5 tap 540 1500", ScriptOp::Tap, {540, 1500}, {540, 1500}, 0, ""},
      {"at 1 down 0 0", ScriptOp::Down, {0, 0}, {0, 0}, 0, ""},
      {"at 1 move 1080 1920", ScriptOp::Move, {1080, 1920}, {1080, 1920}, 0, ""},
      {"at 1 up 10.5 20", ScriptOp::Up, {10.5f, 20}, {10.5f, 20}, 0, ""},
      {"at 3 drag 100 200 900 1800 0.5", ScriptOp::Drag, {100, 200}, {900, 1800}, 0.5, ""},
      {"at 4 back", ScriptOp::Back, {}, {}, 0, ""},
      {"at 4 pause", ScriptOp::Pause, {}, {}, 0, ""},
      {"at 4 resume", ScriptOp::Resume, {}, {}, 0, ""},
      {"at 9 quit", ScriptOp::Quit, {}, {}, 0, ""},
      {"at 9 offline", ScriptOp::Offline, {}, {}, 0, ""},
      {"at 9 online", ScriptOp::Online, {}, {}, 0, ""},
      {"at 5 tap-object PlayButton", ScriptOp::TapObject, {}, {}, 0, "PlayButton"},
      {"at 5 tap-object Btn Close (1)", ScriptOp::TapObject, {}, {}, 0, "Btn Close (1)"},
      {"at 5 drag-object Cola 540 700 0.8", ScriptOp::DragObject, {}, {540, 700}, 0.8, "Cola"},
      {"at 5 wheel 540 900 -3", ScriptOp::Wheel, {540, 900}, {540, 900}, 0, ""},
      {"at 6 expect-scene Home", ScriptOp::ExpectScene, {}, {}, 0, "Home"},
      {"at 7 expect-text \"Tap to play\"", ScriptOp::ExpectText, {}, {}, 0, "Tap to play"},
      {"at 7 expect-text  12,345 coins  ", ScriptOp::ExpectText, {}, {}, 0, "12,345 coins"},
      {"  at\t0   tap 1 2\r", ScriptOp::Tap, {1, 2}, {1, 2}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptLine l = One(c.text);
    EXPECT_EQ(l.op, c.op);
    EXPECT_EQ(l.from, c.from);
    EXPECT_EQ(l.to, c.to);
    EXPECT_EQ(l.seconds, c.seconds);
    EXPECT_EQ(l.text, c.arg);
  }
}

TEST(ScriptParse, WheelKeepsItsTurn) { EXPECT_EQ(One("at 1 wheel 5 6 -2.5").notches, -2.5); }

TEST(ScriptParse, CommentsAndBlankLinesKeepLineNumbers) {
  auto r = ParseScript(
      "# road to home\n\n   # indented comment\nat 0.5 tap 1 2\n\nat 1 expect-scene Home\n",
      "road.txt");
  ASSERT_TRUE(r.script) << r.error;
  ASSERT_EQ(r.script->lines.size(), 2u);
  EXPECT_EQ(r.script->lines[0].line, 4);
  EXPECT_EQ(r.script->lines[0].at, 0.5);
  EXPECT_EQ(r.script->lines[1].line, 6);
  EXPECT_EQ(r.script->file, "road.txt");
  EXPECT_TRUE(ParseScript("", "empty.txt").script);
}

TEST(ScriptParse, ErrorsNameTheFileAndLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"at 1 jump 3 4", "s.txt:2: unknown command 'jump'"},
      {"tap 1 2", "s.txt:2: expected 'at <seconds> <command>'"},
      {"at", "s.txt:2: missing number for the time"},
      {"at soon tap 1 2", "s.txt:2: bad number 'soon' for the time"},
      {"at -1 tap 1 2", "s.txt:2: the time cannot be negative"},
      {"at 1", "s.txt:2: missing command"},
      {"at 1 tap 540", "s.txt:2: missing number for Y"},
      {"at 1 tap x 5", "s.txt:2: bad number 'x' for X"},
      {"at 1 tap 1081 5", "s.txt:2: point 1081 5 is outside the 1080 x 1920 screen"},
      {"at 1 move 5 -1", "s.txt:2: point 5 -1 is outside the 1080 x 1920 screen"},
      {"at 1 drag 0 0 10 10", "s.txt:2: missing number for SECONDS"},
      {"at 1 drag 0 0 10 10 0", "s.txt:2: the drag needs a positive number of seconds"},
      {"at 1 drag 0 0 10 2000 1", "s.txt:2: point 10 2000 is outside the 1080 x 1920 screen"},
      {"at 1 wheel 10 10", "s.txt:2: missing number for NOTCHES"},
      {"at 1 wheel 10 10 0", "s.txt:2: the wheel needs a turn other than 0"},
      {"at 1 back now", "s.txt:2: unexpected 'now' after back"},
      {"at 1 offline wifi", "s.txt:2: unexpected 'wifi' after offline"},
      {"at 1 tap 1 2 3", "s.txt:2: unexpected '3' after tap"},
      {"at 1 expect-scene", "s.txt:2: expect-scene needs a name or text"},
      {"at 1 tap-object \"\"", "s.txt:2: tap-object needs a name or text"},
      {"at 0.5 quit", "s.txt:2: time 0.5 is before the previous line's 1"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    auto r = ParseScript("at 1 pause\n" + line + "\nat 2 resume\n", "s.txt");
    EXPECT_FALSE(r.script);
    EXPECT_EQ(r.error, message);
  }
}

TEST(ScriptParse, MissingFileIsAnError) {
  auto r = app::LoadScript("/no/such/road.txt");
  EXPECT_FALSE(r.script);
  EXPECT_EQ(r.error, "/no/such/road.txt: cannot read the script");
}

// A script that never ends (a device, a pipe fed forever) is refused once it passes the limit.
TEST(ScriptParse, EndlessOrHugeScriptIsRefusedQuickly) {
  auto dir = std::filesystem::temp_directory_path() /
             ("snack_script_" + std::to_string(static_cast<long>(::getpid())));
  std::filesystem::create_directories(dir);
  const std::string big = (dir / "big.txt").string();
  {
    std::ofstream out(big);
    // Each line is exactly 20 bytes and valid, so size is the only ground for refusal. With a
    // limit of 1,048,576 bytes the loop writes 52,429 lines, 1,048,580 bytes, just 4 over.
    for (size_t n = 0; n <= app::kMaxScriptBytes; n += 20) out << "at 1 tap 10 10     \n";
  }
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Once the loader closes its end, the next write to the pipe raises SIGPIPE, which would end the
  // whole test process. Ignored, it makes write return -1 and the writer's loop stops. It is set
  // before the thread starts and restored after the join.
  auto* old = ::signal(SIGPIPE, SIG_IGN);
  std::thread writer([&] {
    // Opening a pipe for writing waits until someone opens it for reading, so this cannot run on
    // the thread that calls LoadScript.
    int fd = ::open(fifo.c_str(), O_WRONLY);
    const std::string line = "at 1 back\n";
    while (fd >= 0 && ::write(fd, line.data(), line.size()) > 0) {
    }
    if (fd >= 0) ::close(fd);
  });
  // Read before the join, because the writer ends only when the reader goes away. The result is
  // kept for the loop below: with no writer left, opening the pipe again would wait forever.
  auto piped = app::LoadScript(fifo);
  writer.join();
  ::signal(SIGPIPE, old);
  for (const auto& [path, r] : {std::pair{big, app::LoadScript(big)},
                                std::pair{std::string("/dev/zero"), app::LoadScript("/dev/zero")},
                                std::pair{fifo, piped}}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(r.script);
    EXPECT_EQ(r.error, path + ": the script is larger than 1 MiB");
  }
  std::filesystem::remove_all(dir);
}
