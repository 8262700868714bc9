// Damaged preferences files: opening and saving again never crashes and never loses an entry.
// The file is either kept aside byte for byte, or every entry comes back with its value.
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/json_record.h"
#include "engine/platform/prefs.h"
#include "tests/support/fuzz.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A float entry is kept as the store's float; everything else exactly.
bool SameEntry(const ordered_json& before, const ordered_json& after) {
  if (before.is_object() && before.size() == 1 && before.contains("float") &&
      before["float"].is_number() && after.is_object() && after.contains("float") &&
      after["float"].is_number())
    return static_cast<float>(before["float"].get<double>()) ==
           static_cast<float>(after["float"].get<double>());
  return before == after;
}

}  // namespace

TEST(PrefsFuzz, DamagedFilesAreKeptAsideOrKeptWhole) {
  fs::path dir = fs::path(fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path()) /
                 ("snack-prefsfuzz-" + std::to_string(::getpid()));
  const std::string seed =
      R"({"DataUser":{"string":"eyJNb25leSI6NX0="},"DayIndex":{"int":3},"LastLoginDate":)"
      R"({"string":"1/2/2026 9:00:00 AM"},"volume":{"float":0.25},"IsSoundOn":{"int":0}})";
  fuzz::Mutator m(fuzz::Seed(7));
  const int runs = fuzz::Runs(500);
  int whole = 0, aside = 0;
  for (int run = 0; run < runs; ++run) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string bytes = m.Any(seed);
    SCOPED_TRACE(bytes);
    Files::WriteAtomic(dir / PlayerPrefs::kFileName, bytes);
    {
      ScopedLogCapture log;
      PlayerPrefs::Open(dir);
      PlayerPrefs::SetInt("touched", 1);  // something changes, so the store writes
      PlayerPrefs::Close();
    }
    if (Files::ReadAll(dir / "prefs.json.corrupt-1") == bytes) {
      ++aside;
      continue;
    }
    auto before = Json::Parse(bytes);
    auto after = Json::Parse(Files::ReadAll(dir / PlayerPrefs::kFileName).value_or(""));
    ASSERT_TRUE(before && before->is_object()) << "a bad file was not kept aside";
    ASSERT_TRUE(after);
    for (auto it = before->begin(); it != before->end(); ++it) {
      if (it.key() == "touched") continue;
      ASSERT_TRUE(after->contains(it.key())) << it.key() << " was dropped";
      EXPECT_TRUE(SameEntry(it.value(), (*after)[it.key()]))
          << it.key() << ": " << it.value().dump() << " became " << (*after)[it.key()].dump();
    }
    ++whole;
  }
  fs::remove_all(dir);
  EXPECT_GT(whole, 50);
  EXPECT_GT(aside, 50);
  std::printf("prefs fuzz: %d files kept whole, %d kept aside\n", whole, aside);
}
