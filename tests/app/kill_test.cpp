// The real game killed with SIGKILL in the middle of its run, then started again on the same
// folder: every record and the preferences still hold what was saved before, nothing is set
// aside and no temp file stays behind.
//
// strace stops the game at an exact system call (`inject=NAME:signal=KILL:when=N`), so each
// kill is reproducible. Between two system calls the game changes nothing on disk, so a kill at
// any moment leaves the folder as a kill at the next call does: seeded calls are seeded moments.
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_process.h"
#include "engine/platform/asset_dir.h"
#include "engine/platform/encoding.h"
#include "support/temp_dir.h"

#ifdef SNACK_GAME_EXE
namespace {

namespace fs = std::filesystem;
using game_process::ReadText;
using game_process::Spawn;
using game_process::WriteText;
using nlohmann::json;

// Each run: the start-up loads and saves, the home, a pause (which writes every record) and the
// quit.
constexpr const char* kScript = "at 6.5 expect-scene Home\nat 7 pause\nat 7.5 resume\n";
constexpr const char* kRunSeconds = "8";
// The game's log line just before the pause writes the records.
constexpr const char* kPauseLine = "application pause is True";

// Lines of the game's log that mean a record, the preferences or the device id were not read
// back, or that a save failed.
const char* const kTroubleLines[] = {"could not be read", "save record",      "could not save",
                                     "could not set",     "preferences file", "device id in"};

bool KilledBySigkill(int status) {
  // strace passes the signal on by killing itself with it, or says so in its exit code.
  return (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
         (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL);
}

std::string StatusText(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "exit code " + std::to_string(WEXITSTATUS(status));
}

// Why strace cannot stop the game here, or empty when it can.
const std::string& StraceProblem() {
  static const std::string problem = [] {
    TempDir dir("strace-probe");
    int status = Spawn({"strace", "-o", "/dev/null", "true"}, dir.path / "log", true);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::string();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
      return std::string("strace is not installed (scripts/setup installs it)");
    return "strace cannot trace here (" + ReadText(dir.path / "log") + ")";
  }();
  return problem;
}

// One system call of a traced run, as strace counts it for `when=`.
struct Call {
  std::string name;  // "rename"
  int ordinal = 0;   // 1 for the first call of that name in the run
  std::string text;  // the call and its arguments, without the result, pids and pipe numbers
};

// Reads `strace -f -y -o` output. strace counts calls per thread, and the game runs one.
std::vector<Call> ReadTrace(const fs::path& file) {
  // Temp names carry the pid, and code addresses (a signal's restorer) move with each start.
  static const std::regex tempPid(R"(\.tmp-\d+-)"), pipe(R"(pipe:\[\d+\])"),
      address(R"(0x[0-9a-f]{6,})");
  std::vector<Call> calls;
  std::map<std::string, int> counts;
  std::set<std::string> threads;
  std::istringstream in(ReadText(file));
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    threads.insert(line.substr(0, line.find(' ')));
    size_t start = line.find_first_not_of("0123456789 ");
    if (start == std::string::npos || line[start] == '+' || line[start] == '-') continue;
    size_t paren = line.find('(', start);
    if (paren == std::string::npos) continue;
    Call c;
    c.name = line.substr(start, paren - start);
    c.ordinal = ++counts[c.name];
    // A call stopped on its way in shows only its input arguments.
    size_t end = line.find(" <unfinished ...>");
    if (end == std::string::npos) {
      end = line.rfind("= ");  // after the arguments, padded with spaces
      while (end != std::string::npos && end > paren && line[end - 1] == ' ') --end;
    } else {
      while (end > paren + 1 && (line[end - 1] == ',' || line[end - 1] == ' ')) --end;
    }
    c.text = line.substr(start, end == std::string::npos ? end : end - start);
    c.text = std::regex_replace(std::regex_replace(c.text, tempPid, ".tmp-P-"), pipe, "pipe:[]");
    c.text = std::regex_replace(c.text, address, "0xA");
    calls.push_back(std::move(c));
  }
  EXPECT_LE(threads.size(), 1u) << "the game ran more than one thread: pick calls per thread";
  return calls;
}

// What a data folder holds: each record and the preferences decoded, and what does not belong.
struct Folder {
  std::string deviceId;
  std::map<std::string, json> records;  // Save/<key> decoded
  std::optional<json> prefs;            // absent when there is no prefs.json
  std::vector<std::string> problems;    // undecodable files, set-aside copies, temp files
};

Folder ReadFolder(const fs::path& dir) {
  Folder f;
  std::string id = ReadText(dir / "device_id");
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  f.deviceId = id;
  for (const fs::path& sub : {dir, dir / "Save"}) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(sub, ec)) {
      std::string name = e.path().filename().string();
      if (name.find(".tmp-") != std::string::npos) f.problems.push_back("temp file " + name);
      if (name.find(".corrupt-") != std::string::npos) f.problems.push_back("set aside " + name);
    }
  }
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir / "Save", ec)) {
    std::string name = e.path().filename().string();
    if (name.find(".tmp-") != std::string::npos || name.find(".corrupt-") != std::string::npos)
      continue;
    json j = json::parse(eng::Xor(ReadText(e.path()), f.deviceId), nullptr, false);
    if (j.is_object())
      f.records[name] = std::move(j);
    else
      f.problems.push_back("record " + name + " does not decode");
  }
  if (fs::exists(dir / "prefs.json")) {
    json j = json::parse(ReadText(dir / "prefs.json"), nullptr, false);
    if (j.is_object())
      f.prefs = std::move(j);
    else
      f.problems.push_back("prefs.json does not parse");
  }
  return f;
}

std::string Dump(const Folder& f) {
  std::string s = "device_id " + f.deviceId + "\n";
  for (const auto& [key, j] : f.records) s += key + " " + j.dump() + "\n";
  if (f.prefs) s += "prefs " + f.prefs->dump() + "\n";
  return s;
}

// "Save/DataUser" for each record of the folder.
std::set<std::string> RecordFiles(const Folder& f) {
  std::set<std::string> files;
  for (const auto& [key, value] : f.records) files.insert("Save/" + key);
  return files;
}

// The files, relative to the data folder, that these calls rename a temp file into.
std::set<std::string> RenamedInto(const std::vector<Call>& calls, const fs::path& data) {
  static const std::regex target(R"re(^rename\(".*", "(.*)"\)$)re");
  std::set<std::string> files;
  std::smatch m;
  for (const Call& c : calls)
    if (std::regex_match(c.text, m, target))
      files.insert(fs::path(m[1].str()).lexically_relative(data).string());
  return files;
}

// The folder for one test, in memory where the machine has /dev/shm: a killed process leaves its
// written data in the page cache, so what a kill leaves does not depend on the syncs, and they
// would make up most of the test's time on a disk.
fs::path WorkFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::error_code ec;
  fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                      ? fs::path("/dev/shm")
                      : fs::temp_directory_path();
  std::string name = info->name();
  std::replace(name.begin(), name.end(), '/', '-');
  return base / ("snack-kill-" + name + "-" + std::to_string(::getpid()));
}

class KillTest : public ::testing::Test {
 protected:
  fs::path work = WorkFolder();
  fs::path data = work / "data";
  fs::path script = work / "script.txt";
  fs::path log = work / "game.log";
  fs::path trace = work / "trace.txt";

  void SetUp() override {
    if (!StraceProblem().empty()) GTEST_SKIP() << "kill tests skipped: " << StraceProblem();
    fs::remove_all(work);
    fs::create_directories(work);
    WriteText(script, kScript);
  }
  void TearDown() override { fs::remove_all(work); }

  std::vector<std::string> GameArgs() const {
    return {SNACK_GAME_EXE, "--headless",  "--seconds", kRunSeconds,
            "--data-dir",   data.string(), "--script",  script.string()};
  }

  // A folder the game made, given values a fresh one does not have (which a reset to defaults
  // would lose), then settled by a clean run.
  Folder PlantedFolder() {
    CleanRun("the first run");
    Folder f = ReadFolder(data);
    for (const char* key : {"DataUser", "DataLevel", "Decor.DataDecor"})
      EXPECT_TRUE(f.records.contains(key)) << key << " is missing:\n" << Dump(f);
    EXPECT_TRUE(f.prefs) << Dump(f);
    if (::testing::Test::HasFailure()) return f;
    f.records["DataUser"]["Money"] = 4242;
    f.records["DataUser"]["IsNoAd"] = true;
    f.records["DataLevel"]["currentLevel"] = 7;
    f.records["Decor.DataDecor"]["CategoryDataList"][3]["UnlockedItems"] = {0, 2};
    (*f.prefs)["kill_probe"] = {{"int", 4242}};
    for (const auto& [key, value] : f.records)
      WriteText(data / "Save" / key, eng::Xor(value.dump(), f.deviceId));
    WriteText(data / "prefs.json", f.prefs->dump());
    CleanRun("the run on the planted folder");
    Folder settled = ReadFolder(data);
    EXPECT_EQ(Dump(settled), Dump(f)) << "the planted values did not survive a clean run";
    return settled;
  }

  // The start after a kill: the game loads every record and the preferences, and saves them
  // again when it quits.
  std::vector<std::string> RestartArgs() const {
    return {SNACK_GAME_EXE, "--headless", "--seconds", "1", "--data-dir", data.string()};
  }

  // A run that must end normally and report no trouble with the saved data.
  void CleanRun(const std::string& what, bool restart = false) {
    int status = Spawn(restart ? RestartArgs() : GameArgs(), log, false);
    std::string text = ReadText(log);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << what << ": the game ended with " << StatusText(status) << "\n"
        << text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
    for (const char* trouble : kTroubleLines)
      EXPECT_EQ(text.find(trouble), std::string::npos)
          << what << ": the log has '" << trouble << "':\n"
          << text;
  }

  // The calls of a whole run on the folder as it is now, which the run leaves as it found it.
  std::vector<Call> TraceRun() {
    std::vector<std::string> args = {"strace", "-f", "-y", "-s", "48", "-o", trace.string()};
    for (const std::string& a : GameArgs()) args.push_back(a);
    int status = Spawn(args, log, true);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the traced run ended with " << StatusText(status) << "\n"
        << ReadText(log);
    return ReadTrace(trace);
  }

  // Kills a run at `call`, checks what the kill left, then starts the game again and checks that
  // it loads everything and ends with `settled`. `before` is what the folder held before the run.
  void KillAt(const Call& call, const Folder& before, const Folder& settled) {
    std::string what = "killed at " + call.name + " #" + std::to_string(call.ordinal) + " " +
                       call.text.substr(0, 160);
    SCOPED_TRACE(what);
    std::vector<std::string> args = {
        "strace",
        "-f",
        "-y",
        "-s",
        "48",
        "-o",
        trace.string(),
        "-e",
        "trace=" + call.name,
        "-e",
        "inject=" + call.name + ":signal=KILL:when=" + std::to_string(call.ordinal)};
    for (const std::string& a : GameArgs()) args.push_back(a);
    int status = Spawn(args, log, true);
    ASSERT_TRUE(KilledBySigkill(status)) << "the game was not killed: " << StatusText(status);
    std::vector<Call> hit = ReadTrace(trace);
    ASSERT_FALSE(hit.empty());
    EXPECT_TRUE(call.text.starts_with(hit.back().text))
        << "the kill came at another call: " << hit.back().text;

    // Right after the kill: whatever was saved before is still there as it was (a record or the
    // preferences is either the old or the new file, and here both hold the same values).
    Folder now = ReadFolder(data);
    for (const std::string& p : now.problems)
      EXPECT_NE(p.find("temp file"), std::string::npos) << p;
    for (const auto& [key, value] : before.records) {
      auto it = now.records.find(key);
      if (it == now.records.end())
        ADD_FAILURE() << "record " << key << " is gone";
      else
        EXPECT_EQ(it->second, value) << "record " << key << " changed";
    }
    if (before.prefs) {
      EXPECT_TRUE(now.prefs && *now.prefs == *before.prefs)
          << "the preferences changed: " << (now.prefs ? now.prefs->dump() : "none");
    }

    CleanRun("the start after the kill", true);
    Folder after = ReadFolder(data);
    EXPECT_TRUE(after.problems.empty()) << ::testing::PrintToString(after.problems);
    EXPECT_EQ(Dump(after), Dump(settled)) << "the folder after the restart differs";
  }
};

// The kills are shared out among a few tests, so that each one takes seconds even under the
// sanitizers: the test with share k of n kills at the calls k, k + n, k + 2n...
class KillShareTest : public KillTest, public ::testing::WithParamInterface<int> {
 protected:
  // `newFolder`: each killed run starts on a folder that does not exist yet.
  // `beforeRun`: brings the folder to the state each killed run starts from.
  void KillAtMyShare(const std::vector<Call>& calls, int shares, const Folder& before,
                     const Folder& settled, bool newFolder = false,
                     const std::function<void()>& beforeRun = {}) {
    for (size_t i = static_cast<size_t>(GetParam()); i < calls.size(); i += shares) {
      if (newFolder) fs::remove_all(data);
      if (beforeRun) beforeRun();
      KillAt(calls[i], before, settled);
      if (HasFatalFailure()) return;
    }
  }
};

// Seeded moments of a whole run on a folder that holds saved values.
using SeededKillTest = KillShareTest;
TEST_P(SeededKillTest, KillsAtSeededMomentsLoseNothing) {
  Folder settled = PlantedFolder();
  if (HasFatalFailure()) return;
  std::vector<Call> calls = TraceRun();
  // Moments from when the game takes the folder. Memory calls, and the sanitizers' probes through
  // pipes, are left out: their count and arguments change from run to run.
  static const std::set<std::string> kMemory = {"mmap",  "munmap", "mprotect",    "madvise",
                                                "brk",   "futex",  "sched_yield", "mremap",
                                                "pipe2", "prctl",  "getrandom"};
  auto locked =
      std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.name == "flock"; });
  ASSERT_NE(locked, calls.end());
  std::vector<Call> pool;
  for (auto it = locked + 1; it != calls.end(); ++it)
    if (!kMemory.contains(it->name) && it->text.find("pipe:[") == std::string::npos)
      pool.push_back(*it);
  ASSERT_GT(pool.size(), 100u);

  std::mt19937 rng(20260101);
  std::vector<Call> moments;
  std::sample(pool.begin(), pool.end(), std::back_inserter(moments), 16, rng);
  KillAtMyShare(moments, 2, settled, settled);
}
INSTANTIATE_TEST_SUITE_P(Shares, SeededKillTest, ::testing::Range(0, 2));

// Every call of the save a pause makes, and the moment after it. A record is written only when
// its bytes changed, so each run starts from records holding the same values in other bytes (a
// line end more): the pause writes every record.
using PauseSaveKillTest = KillShareTest;
TEST_P(PauseSaveKillTest, KillsAtEachCallLoseNothing) {
  Folder settled = PlantedFolder();
  if (HasFatalFailure()) return;
  auto respell = [&] {
    for (const auto& [key, value] : settled.records)
      WriteText(data / "Save" / key, eng::Xor(value.dump() + "\n", settled.deviceId));
  };
  respell();
  std::vector<Call> calls = TraceRun();
  auto pause = std::find_if(calls.begin(), calls.end(), [](const Call& c) {
    return c.text.find(kPauseLine) != std::string::npos;
  });
  ASSERT_NE(pause, calls.end()) << "no pause in the run";
  std::vector<Call> save;
  for (auto it = pause + 1; it != calls.end(); ++it) {
    if (it->text.starts_with("write(2")) {
      save.push_back(*it);  // the next log line: the moment after the save
      break;
    }
    if (it->text.find(data.string()) != std::string::npos) save.push_back(*it);
  }
  ASSERT_EQ(RenamedInto(save, data), RecordFiles(settled)) << "the pause should write every record";
  KillAtMyShare(save, 4, settled, settled, false, respell);
}
INSTANTIATE_TEST_SUITE_P(Shares, PauseSaveKillTest, ::testing::Range(0, 4));

// Every call by which the first run on a new folder changes it before the pause: the folder, the
// device id, a record and the preferences are made. The next start must load whatever got there.
// (The records first written at the pause take the same path as every call of the pause test.)
using FirstRunKillTest = KillShareTest;
TEST_P(FirstRunKillTest, KillsAtEachChangeLeaveALoadableFolder) {
  std::vector<Call> calls = TraceRun();
  CleanRun("the second start", true);
  Folder settled = ReadFolder(data);
  static const std::set<std::string> kChanges = {"mkdir",  "openat",    "write",
                                                 "rename", "renameat2", "unlink"};
  std::vector<Call> changes;
  for (const Call& c : calls) {
    if (c.text.find(kPauseLine) != std::string::npos) {
      changes.push_back(c);  // the moment after the start-up saves
      break;
    }
    bool log = c.text.starts_with("write(1") || c.text.starts_with("write(2");
    if (log || !kChanges.contains(c.name) || c.text.find(data.string()) == std::string::npos)
      continue;
    if (c.name == "openat" && c.text.find("O_CREAT") == std::string::npos) continue;
    changes.push_back(c);
  }
  std::set<std::string> made = RenamedInto(changes, data);
  for (const char* file : {"device_id", "prefs.json", "Save/DataLevel"})
    ASSERT_TRUE(made.contains(file)) << file << " should be made at the start";
  KillAtMyShare(changes, 2, Folder{}, settled, true);
}
INSTANTIATE_TEST_SUITE_P(Shares, FirstRunKillTest, ::testing::Range(0, 2));

// The roads that claim rewards, killed at every sync and rename of their saves from the first
// claim on, then started again: each claim is either not made and its coins not there, or made
// and its coins credited exactly once.
struct Claim {
  std::string name;
  int coins;          // what it credits; negative for a purchase
  double acceptedBy;  // script time by which the claim is accepted (and must be saved)
  // Whether the folder shows the claim made; none when nothing but its coins shows it.
  std::function<std::optional<bool>(const Folder& before, const Folder& now)> made;
  bool coinsMayLag = false;  // a purchase saves its item first: owned and not yet paid is fine
};

struct RewardRoad {
  std::string script;   // in tests/flows/
  std::string fixture;  // tests/flows/data/<fixture>, or empty for a new folder
  std::string seconds;
  std::vector<Claim> claims;
  double killsFrom;  // script time from which the saves are cut
};

int Coins(const Folder& f) {
  auto it = f.records.find("DataUser");
  return it == f.records.end() ? 0 : it->second.value("Money", 0);
}

int PrefInt(const Folder& f, const std::string& key) {
  if (!f.prefs || !f.prefs->contains(key)) return 0;
  return (*f.prefs)[key].value("int", 0);
}

json ProfileOf(const Folder& f) {
  if (!f.prefs || !f.prefs->contains("profile_data")) return json::object();
  return json::parse((*f.prefs)["profile_data"].value("string", "{}"), nullptr, false);
}

std::optional<bool> PrefGrew(const Folder& before, const Folder& now, const std::string& key) {
  return PrefInt(now, key) == PrefInt(before, key) + 1;
}

const std::vector<RewardRoad>& RewardRoads() {
  static const std::vector<RewardRoad> roads = {
      {"home_lead_in.txt",
       "lead_in",
       "30",
       {{"level-up", 1000, 10.1,
         [](const Folder& before, const Folder& now) -> std::optional<bool> {
           return ProfileOf(before).value("IsLevelUp", false) &&
                  !ProfileOf(now).value("IsLevelUp", true);
         }},
        {"daily login", 200, 14.1,
         [](const Folder& b, const Folder& n) { return PrefGrew(b, n, "DayIndex"); }}},
       9.9},
      {"home_full.txt",
       "full_home",
       "50",
       {{"decor purchase", -700, 15.1,
         [](const Folder&, const Folder& now) -> std::optional<bool> {
           json items = now.records.at("Decor.DataDecor")["CategoryDataList"][5]["UnlockedItems"];
           return std::find(items.begin(), items.end(), 1) != items.end();
         },
         true},
        // Paid when the wheel stops, about 6 s after the spin; the prize blinks for a second.
        {"lucky wheel", 100, 27.2,
         [](const Folder& b, const Folder& n) { return PrefGrew(b, n, "LastFreeSpinTime"); }},
        {"daily login", 200, 35.1,
         [](const Folder& b, const Folder& n) { return PrefGrew(b, n, "DayIndex"); }}},
       14.9},
      {"jelly_road.txt",
       "",
       "84",
       {{"live show", 300, 67.6,
         [](const Folder&, const Folder&) -> std::optional<bool> { return std::nullopt; }}},
       67.4},
  };
  return roads;
}

std::string MarkerOf(size_t claim) { return "ClaimMarker" + std::to_string(claim); }
constexpr const char* kKillsFromMarker = "KillsFromMarker";

// The road with a marker line (an expect-scene that fails, so the log names it) at each claim's
// acceptance and where the kills start, keeping the lines in time order.
std::string MarkedScript(const RewardRoad& road) {
  std::vector<std::pair<double, std::string>> marks = {
      {road.killsFrom, fmt::format("at {} expect-scene {}", road.killsFrom, kKillsFromMarker)}};
  for (size_t i = 0; i < road.claims.size(); ++i)
    marks.push_back({road.claims[i].acceptedBy,
                     fmt::format("at {} expect-scene {}", road.claims[i].acceptedBy, MarkerOf(i))});
  std::sort(marks.begin(), marks.end());
  std::istringstream in(ReadText(eng::AssetDir() / ".." / "tests" / "flows" / road.script));
  std::string out;
  size_t next = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("at ")) {
      double at = std::stod(line.substr(3));
      for (; next < marks.size() && marks[next].first < at; ++next)
        out += marks[next].second + "\n";
    }
    out += line + "\n";
  }
  for (; next < marks.size(); ++next) out += marks[next].second + "\n";
  return out;
}

class RewardKillTest : public KillTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  static constexpr int kShares = 4;
  const RewardRoad& road = RewardRoads()[static_cast<size_t>(std::get<0>(GetParam()))];

  void SetUp() override {
    KillTest::SetUp();
    WriteText(script, MarkedScript(road));
  }

  std::vector<std::string> RoadArgs() const {
    return {SNACK_GAME_EXE, "--headless",  "--seconds", road.seconds,
            "--data-dir",   data.string(), "--script",  script.string()};
  }

  void FreshFolder() {
    fs::remove_all(data);
    if (road.fixture.empty()) return;
    fs::create_directories(data);
    fs::copy(eng::AssetDir() / ".." / "tests" / "flows" / "data" / road.fixture, data,
             fs::copy_options::recursive);
  }

  std::vector<std::string> Traced(const std::vector<std::string>& strace) const {
    std::vector<std::string> args = strace;
    for (const std::string& a : RoadArgs()) args.push_back(a);
    return args;
  }

  // Coin changes the folder `now` may show after `before`, given which claims it shows made and
  // which the killed run had got past (`passed`).
  std::set<int> AllowedChanges(const Folder& before, const Folder& now,
                               const std::vector<bool>& passed) {
    std::set<int> sums = {0};
    for (size_t i = 0; i < road.claims.size(); ++i) {
      const Claim& c = road.claims[i];
      std::optional<bool> made = c.made(before, now);
      if (made && passed[i]) {
        EXPECT_TRUE(*made) << c.name << ": accepted but not saved";
      }
      std::set<int> own;
      if (!made) {
        own = passed[i] ? std::set<int>{c.coins} : std::set<int>{0, c.coins};
      } else if (*made) {
        own = c.coinsMayLag && !passed[i] ? std::set<int>{0, c.coins} : std::set<int>{c.coins};
      } else {
        own = {0};
      }
      std::set<int> next;
      for (int s : sums)
        for (int o : own) next.insert(s + o);
      sums = std::move(next);
    }
    return sums;
  }
};

TEST_P(RewardKillTest, EveryClaimIsPaidOnceOrNotMade) {
  FreshFolder();
  Folder before = ReadFolder(data);
  std::vector<Call> calls;
  {
    int status =
        Spawn(Traced({"strace", "-f", "-y", "-s", "400", "-o", trace.string()}), log, true);
    std::string text = ReadText(log);
    // The markers fail on purpose: exit code 1.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1)
        << "the uncut road ended with " << StatusText(status) << "\n"
        << text;
    for (size_t i = 0; i < road.claims.size(); ++i)
      ASSERT_NE(text.find(MarkerOf(i) + " failed"), std::string::npos) << road.claims[i].name;
    static const std::regex roadFailed(
        R"((expect-text|tap-object|expect-scene [A-Z][a-z]+) .*failed)");
    ASSERT_FALSE(std::regex_search(text, roadFailed)) << "the road itself failed:\n" << text;
    calls = ReadTrace(trace);
    Folder after = ReadFolder(data);
    int change = Coins(after) - Coins(before);
    int all = 0;
    for (const Claim& c : road.claims) {
      all += c.coins;
      std::optional<bool> made = c.made(before, after);
      EXPECT_TRUE(!made || *made) << c.name << " is not made by the uncut road";
    }
    ASSERT_EQ(change, all) << "the uncut road's coins";
  }
  auto from = std::find_if(calls.begin(), calls.end(), [](const Call& c) {
    return c.text.find(kKillsFromMarker) != std::string::npos;
  });
  ASSERT_NE(from, calls.end());
  std::vector<Call> points;
  for (auto it = from; it != calls.end(); ++it)
    if ((it->name == "fsync" || it->name == "rename") &&
        it->text.find(data.string()) != std::string::npos)
      points.push_back(*it);
  ASSERT_GT(points.size(), road.claims.size() * 2);

  for (size_t k = static_cast<size_t>(std::get<1>(GetParam())); k < points.size(); k += kShares) {
    const Call& call = points[k];
    SCOPED_TRACE("killed at " + call.name + " #" + std::to_string(call.ordinal) + " " +
                 call.text.substr(0, 160));
    FreshFolder();
    int status =
        Spawn(Traced({"strace", "-f", "-o", "/dev/null", "-e", "trace=" + call.name, "-e",
                      "inject=" + call.name + ":signal=KILL:when=" + std::to_string(call.ordinal)}),
              log, true);
    ASSERT_TRUE(KilledBySigkill(status)) << "the game was not killed: " << StatusText(status);
    std::string killedLog = ReadText(log);
    std::vector<bool> passed;
    for (size_t i = 0; i < road.claims.size(); ++i)
      passed.push_back(killedLog.find(MarkerOf(i) + " failed") != std::string::npos);

    CleanRun("the start after the kill", true);
    if (HasFatalFailure()) return;
    Folder now = ReadFolder(data);
    EXPECT_TRUE(now.problems.empty()) << ::testing::PrintToString(now.problems);
    std::set<int> allowed = AllowedChanges(before, now, passed);
    EXPECT_TRUE(allowed.contains(Coins(now) - Coins(before)))
        << "coins changed by " << Coins(now) - Coins(before) << ", allowed "
        << ::testing::PrintToString(allowed) << "\n"
        << Dump(now);
    if (HasFailure()) return;
  }
}
INSTANTIATE_TEST_SUITE_P(Roads, RewardKillTest,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Range(0, 4)));

}  // namespace
#endif
