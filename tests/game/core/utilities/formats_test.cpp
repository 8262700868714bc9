/*
 * These tests pin down the exact results of the framework's small helpers: maths, vectors, time,
 * files, colours, materials, logging, enum tables and debug drawing. Many of them run a table of
 * inputs and expected outputs through one helper in a loop, so a new case is usually one more row.
 * Cases that touch state outside the test, such as the shared random generator, the clock or the
 * temp folder, set it up first, and the clock and folder are put back at the end. The logging and
 * debug tests build an engine before they use any helper, since they need game objects or frames.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/platform/random.h"
#include "game/framework/utilities/color_helper.h"
#include "game/framework/utilities/enum_helper.h"
#include "game/framework/utilities/file_utils.h"
#include "game/framework/utilities/gizmos_drawer.h"
#include "game/framework/utilities/logger.h"
#include "game/framework/utilities/material.h"
#include "game/framework/utilities/math_utils.h"
#include "game/framework/utilities/speed_tester.h"
#include "game/framework/utilities/time_utils.h"
#include "game/framework/utilities/vector_helper.h"

using namespace Framework;
using eng::Color;
using eng::Vector2;
using eng::Vector3;
namespace fs = std::filesystem;

namespace {

// Compares channel by channel with a small tolerance, because fractions such as 240 / 255 and
// blended values need not land on the same float. Alpha is expected to be 1 unless the caller says
// otherwise.
void ExpectColor(Color c, float r, float g, float b, float a = 1) {
  EXPECT_NEAR(c.r, r, 1e-5f);
  EXPECT_NEAR(c.g, g, 1e-5f);
  EXPECT_NEAR(c.b, b, 1e-5f);
  EXPECT_NEAR(c.a, a, 1e-5f);
}

// The tied inputs are exact in binary, so they are true ties and not near misses: 0.125 at two
// digits is 12.5 hundredths and goes to 12, while 0.375 is 37.5 and goes to 38. Rounding halves
// away from zero would fail the 2.5, -2.5 and 0.125 rows.
TEST(UtilitiesMath, RoundingHalvesGoToTheEvenDigit) {
  struct Case {
    float value;
    int digits;
    float expected;
  } cases[] = {{2.5f, 0, 2},       {3.5f, 0, 4},    {-2.5f, 0, -2}, {0.125f, 2, 0.12f},
               {0.375f, 2, 0.38f}, {7.0f, 1, 7.0f}, {2.6f, 0, 3}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(MathUtils::NormalizeFloat(c.value, c.digits), c.expected)
        << c.value << " to " << c.digits;
  EXPECT_EQ(VectorHelper::RoundVector(Vector2{2.5f, 3.5f}), (Vector2{2, 4}));
  // -0.5 ties to zero and 1.5 ties up to 2, so each component is rounded on its own by the same
  // even rule.
  EXPECT_EQ(VectorHelper::RoundVector(Vector3{-0.5f, 1.5f, 0.4f}), (Vector3{0, 2, 0}));
}

// The result covers a full turn and is not signed: (0, -1) against (1, 0) gives 270, not -90. A
// zero vector has no direction and yields 0.
TEST(UtilitiesMath, AngleBetween2DIsCounterClockwiseFromTheSecondVector) {
  struct Case {
    Vector2 a;
    float expected;
  } cases[] = {{{1, 0}, 0},    {{0, 1}, 90},   {{-1, 0}, 180},
               {{0, -1}, 270}, {{1, -1}, 315}, {{0, 0}, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(MathUtils::AngleBetween2D(c.a, {1, 0}), c.expected, 1e-3f) << c.a.x << "," << c.a.y;
}

TEST(UtilitiesMath, RemapClampAndProjection) {
  // 5 is halfway through 0..10, so it lands halfway through 100..200.
  EXPECT_FLOAT_EQ(MathUtils::Remap(5, 0, 10, 100, 200), 150);
  // The angle is brought back by whole turns before it is limited: -370 becomes -10, which is
  // inside the range, and 400 becomes 40, which is cut to 30. Clamping first would turn -370 into
  // -30.
  EXPECT_FLOAT_EQ(MathUtils::ClampAngle(-370, -30, 30), -10);
  EXPECT_FLOAT_EQ(MathUtils::ClampAngle(400, -30, 30), 30);
  // Beyond the segment's ends the nearest point is the end.
  EXPECT_EQ(MathUtils::ProjectPointOnLine({5, 3, 0}, {0, 0, 0}, {2, 0, 0}), (Vector3{2, 0, 0}));
  // Here the foot of the perpendicular lies inside the segment, so it is returned itself, and the
  // distance on the next line is just the y offset of 3.
  EXPECT_EQ(MathUtils::ProjectPointOnLine({1, 3, 0}, {0, 0, 0}, {2, 0, 0}), (Vector3{1, 0, 0}));
  EXPECT_FLOAT_EQ(MathUtils::DistanceBetweenPointAndLine({1, 3, 0}, {0, 0, 0}, {2, 0, 0}), 3);
  // The angle is that of the direction from the second point to the first, measured from +x.
  EXPECT_FLOAT_EQ(MathUtils::GetAngle(Vector2{0, 1}, Vector2{0, 0}), 90);
  EXPECT_FLOAT_EQ(MathUtils::GetAngle(Vector3{0, 5, 1}, Vector3{0, 0, 0}), 90);
}

TEST(UtilitiesVector, SegmentIntersections) {
  struct Case {
    Vector2 a0, a1, b0, b1;
    bool meets;
    Vector2 at;
  } cases[] = {
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},     // crossing
      {{0, 0}, {1, 0}, {2, 1}, {2, -1}, false, {0, 0}},   // would cross past the end
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {0, 0}},    // parallel
      {{0, 0}, {2, 0}, {1, 0}, {3, 0}, true, {1.5f, 0}},  // overlapping: middle of the overlap
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}, false, {0, 0}},    // collinear, apart
      {{0, 0}, {2, 0}, {3, 0}, {1, 0}, true, {1.5f, 0}},  // reversed second segment
  };
  for (const Case& c : cases) {
    // The start value {9, 9} matches no expected point, so the rows without a meeting also prove
    // that the output is reset to zero and not left as the caller had it.
    Vector2 at{9, 9};
    EXPECT_EQ(VectorHelper::IntersectLineSegments2D(c.a0, c.a1, c.b0, c.b1, at), c.meets);
    EXPECT_NEAR(at.x, c.at.x, 1e-5f);
    EXPECT_NEAR(at.y, c.at.y, 1e-5f);
  }
}

// Turning (2, 1) by 90 degrees around (1, 1) takes the offset (1, 0) to (0, 1), which gives (1,
// 2). The overload with Euler angles must agree when only z is set.
TEST(UtilitiesVector, RotationsTurnCounterClockwise) {
  Vector3 p = VectorHelper::RotatePointAroundPivot(Vector2{2, 1}, Vector2{1, 1}, 90);
  EXPECT_NEAR(p.x, 1, 1e-5f);
  EXPECT_NEAR(p.y, 2, 1e-5f);
  // A zero turn is compared exactly, so it may not introduce any rounding error.
  EXPECT_EQ(VectorHelper::RotateVector2({3, 4}, 0), (Vector2{3, 4}));
  Vector3 q =
      VectorHelper::RotatePointAroundPivot(Vector3{2, 1, 0}, Vector3{1, 1, 0}, Vector3{0, 0, 90});
  EXPECT_NEAR(q.x, 1, 1e-5f);
  EXPECT_NEAR(q.y, 2, 1e-5f);
  // About y, +z turns toward +x.
  Vector3 r = Quaternion::Euler(0, 90, 0) * Vector3{0, 0, 1};
  EXPECT_NEAR(r.x, 1, 1e-5f);
  EXPECT_NEAR(r.z, 0, 1e-5f);
  // LookRotation turns the forward axis, +z, onto the given direction.
  Vector3 f = Quaternion::LookRotation({1, 0, 0}) * Vector3{0, 0, 1};
  EXPECT_NEAR(f.x, 1, 1e-5f);
  // A fixed seed makes draws from the shared generator repeatable between runs. The directions are
  // expected in the first quadrant only, with neither component negative, and at unit length.
  eng::Random::Shared().Seed(7);
  for (int i = 0; i < 20; ++i) {
    Vector2 d = VectorHelper::GetRandomDirVector2();
    EXPECT_GE(d.x, 0);
    EXPECT_GE(d.y, 0);
    EXPECT_NEAR(d.Magnitude(), 1, 1e-4f);
  }
}

// Whole days are dropped: 90061 is 86400 + 3600 + 61 and shows as 01:01:01. Fractions are cut, not
// rounded, so 61.9 shows one second. Negative input is split toward zero and each part keeps its
// own sign, which is why -61 reads 00:-01:-01.
TEST(UtilitiesTime, DurationsShowHoursModuloADay) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{0, "00:00:00"},     {59, "00:00:59"},    {61.9, "00:01:01"}, {3600, "01:00:00"},
               {90061, "01:01:01"}, {86399, "23:59:59"}, {-61, "00:-01:-01"}};
  for (const Case& c : cases) EXPECT_EQ(TimeUtils::SecondsToTimeString(c.seconds), c.text);
}

// Goes both ways, from seconds to a date and back and from a date to seconds and back, so an error
// in one direction cannot hide. The negative value covers a day before the epoch and the leap day
// covers the calendar rule.
TEST(UtilitiesTime, UnixTimeHelpersAreInverses) {
  for (int64_t sec : {int64_t{0}, int64_t{1}, int64_t{951782400}, int64_t{1700000000},
                      int64_t{-86400}, int64_t{4102444799}}) {
    EXPECT_EQ(TimeUtils::ToEpochTime(TimeUtils::FromEpochTime(sec)), sec);
  }
  eng::LocalDateTime leapDay{2024, 2, 29, 23, 59, 59};
  EXPECT_EQ(TimeUtils::FromEpochTime(TimeUtils::ToEpochTime(leapDay)), leapDay);
  EXPECT_EQ(TimeUtils::FromEpochTime(0), (eng::LocalDateTime{1970, 1, 1, 0, 0, 0}));

  // The clock is shared by the whole process, so it is fixed for exact comparison and must be
  // handed back to the system at the end. The checks in between are EXPECT, which lets the test
  // reach that last line even when one fails.
  eng::Clock::SetFixed({2026, 3, 7, 13, 5, 9});
  EXPECT_EQ(TimeUtils::GetCurrentTime(false), (eng::LocalDateTime{2026, 3, 7, 13, 5, 9}));
  // The span is counted in seconds from a default LocalDateTime, not from the Unix epoch.
  EXPECT_EQ(TimeUtils::GetCurrentTimeSpan(false).count(),
            eng::LocalDateTime::DiffSeconds({2026, 3, 7, 13, 5, 9}, {}));
  eng::Clock::UseSystem();
}

// Letters, digits, underscore and dot survive in these rows, while blanks, separators, wildcards
// and the two bytes of the accented letter are removed without a replacement. Different inputs can
// therefore end up with the same name, and input made only of removed characters gives an empty
// one.
TEST(UtilitiesFile, ValidFileNamesKeepOnlySafeCharacters) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"  my save_01.json ", "mysave_01.json"},
               {"a/b\\c:d*e?f\"g<h>i|j", "abcdefghij"},
               {"caf\xc3\xa9 menu", "cafmenu"},
               {"\t\n", ""}};
  for (const Case& c : cases) EXPECT_EQ(FileUtils::GetValidFileName(c.in), c.out) << c.in;
}

TEST(UtilitiesFile, DirectorySizeAndDeletion) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  fs::path dir = fs::temp_directory_path() / ("utilities_files_" + std::to_string(getpid()));
  fs::create_directories(dir / "sub" / "deeper");
  // Each stream is a temporary that closes at the end of its statement, so the sizes on disk are
  // final before they are measured.
  std::ofstream(dir / "a.txt") << "12345";
  std::ofstream(dir / "sub" / "b.txt") << "123";
  std::ofstream(dir / "sub" / "deeper" / "c.txt") << "1";
  std::ofstream(dir / "empty.txt");
  fs::permissions(dir / "sub" / "b.txt", fs::perms::owner_read);  // read-only goes too

  // 5 + 3 + 1 + 0 bytes over three levels, so the sum goes into subfolders.
  EXPECT_EQ(FileUtils::GetDirectorySize(dir), 9u);
  // A valid file has to exist, be a file and hold at least one byte; the next three checks each
  // break one of these conditions.
  EXPECT_TRUE(FileUtils::IsValidFile(dir / "a.txt"));
  EXPECT_FALSE(FileUtils::IsValidFile(dir / "empty.txt"));
  EXPECT_FALSE(FileUtils::IsValidFile(dir / "missing.txt"));
  EXPECT_FALSE(FileUtils::IsValidFile(dir / "sub"));

  FileUtils::DeleteDirectory(dir);
  EXPECT_FALSE(fs::exists(dir));
  // A missing directory counts as 0 bytes and does not throw.
  EXPECT_EQ(FileUtils::GetDirectorySize(dir), 0u);
}

TEST(UtilitiesColor, NamedTableLookups) {
  ExpectColor(ColorHelper::GetColorAt(0), 240 / 255.f, 248 / 255.f, 1);  // AliceBlue
  ExpectColor(ColorHelper::Gray, 128 / 255.f, 128 / 255.f, 128 / 255.f);
  ExpectColor(ColorHelper::Green, 0, 128 / 255.f, 0);
  // The indices tie the table's order to the named constants, so inserting or moving an entry
  // breaks these checks.
  EXPECT_EQ(ColorHelper::GetColorAt(7), ColorHelper::Black);
  EXPECT_EQ(ColorHelper::GetColorAt(50), ColorHelper::Gray);
  EXPECT_EQ(ColorHelper::GetColorAt(76), ColorHelper::Lime);
  EXPECT_EQ(ColorHelper::GetColorAt(113), ColorHelper::Red);
  EXPECT_EQ(ColorHelper::GetColorAt(139), ColorHelper::YellowGreen);
  ExpectColor(ColorHelper::YellowGreen, 154 / 255.f, 205 / 255.f, 50 / 255.f);
  // The table ends at index 139. Anything outside it, negative indices included, gives White.
  for (int bad : {140, -1, 1000}) EXPECT_EQ(ColorHelper::GetColorAt(bad), ColorHelper::White);

  Color out;
  EXPECT_TRUE(ColorHelper::TryGetColorAt(139, out));
  // The failed lookup also overwrites the output with White, so an earlier value in it is lost.
  EXPECT_FALSE(ColorHelper::TryGetColorAt(140, out));
  EXPECT_EQ(out, ColorHelper::White);
  // Aqua and Cyan, Fuchsia and Magenta are the same colours under two names.
  EXPECT_EQ(ColorHelper::Aqua, ColorHelper::Cyan);
  EXPECT_EQ(ColorHelper::Fuchsia, ColorHelper::Magenta);
  for (const Color& c : ColorHelper::kColors) EXPECT_EQ(c.a, 1);
}

TEST(UtilitiesColor, OffsetsAndColorize) {
  Color base{0.5f, 0.25f, 0.75f, 0.5f};
  // The step is 0.0625 per colour channel in either direction, for example 0.5 to 0.5625 or
  // 0.4375, and alpha stays as it was.
  ExpectColor(ColorHelper::GetLighterColor(base), 0.5625f, 0.3125f, 0.8125f, 0.5f);
  ExpectColor(ColorHelper::GetDarkerColor(base), 0.4375f, 0.1875f, 0.6875f, 0.5f);

  Color target{0.2f, 0.4f, 0.6f, 0.8f};
  using M = ColorHelper::ColoringMode;
  // Multiply works on all four channels, alpha included: 0.5 * 0.2, 0.25 * 0.4, 0.75 * 0.6 and 0.5
  // * 0.8.
  ExpectColor(ColorHelper::Colorize(base, target, M::Multiply, 1), 0.1f, 0.1f, 0.45f, 0.4f);
  ExpectColor(ColorHelper::Colorize(base, target, M::Replace, 1), 0.2f, 0.4f, 0.6f, 0.8f);
  ExpectColor(ColorHelper::Colorize(base, target, M::ReplaceKeepAlpha, 1), 0.2f, 0.4f, 0.6f, 0.5f);
  // Sums are not cut at 1: blue becomes 0.75 + 0.6 = 1.35 and alpha 0.5 + 0.8 = 1.3.
  ExpectColor(ColorHelper::Colorize(base, target, M::Add, 1), 0.7f, 0.65f, 1.35f, 1.3f);
  // Halfway, and the amount is limited to 0..1.
  ExpectColor(ColorHelper::Colorize(base, target, M::Replace, 0.5f), 0.35f, 0.325f, 0.675f, 0.65f);
  EXPECT_EQ(ColorHelper::Colorize(base, target, M::Replace, 5),
            ColorHelper::Colorize(base, target, M::Replace, 1));
  EXPECT_EQ(ColorHelper::Colorize(base, target, M::Replace, -1), base);
  // Tint: the target's hue and saturation at the product of both values.
  Color tinted = ColorHelper::Colorize({1, 1, 1, 1}, {1, 0, 0, 0.5f}, M::Tint, 1);
  ExpectColor(tinted, 1, 0, 0, 0.5f);
  // Grey has value 0.5 and pure green has value 1, so the product gives green at 0.5.
  tinted = ColorHelper::Colorize({0.5f, 0.5f, 0.5f, 1}, {0, 1, 0, 1}, M::Tint, 1);
  ExpectColor(tinted, 0, 0.5f, 0);
  // A mode outside the enum yields opaque white and not the base colour.
  ExpectColor(ColorHelper::Colorize(base, target, static_cast<M>(9), 1), 1, 1, 1, 1);
}

TEST(UtilitiesShader, RenderModesSetTheirTable) {
  struct Case {
    StandardShaderUtils::BlendMode mode;
    int src, dst, zWrite, queue;
    const char* keyword;
  } cases[] = {
      {StandardShaderUtils::BlendMode::Opaque, 1, 0, 1, -1, nullptr},
      {StandardShaderUtils::BlendMode::Cutout, 1, 0, 1, 2450, "_ALPHATEST_ON"},
      {StandardShaderUtils::BlendMode::Fade, 5, 10, 0, 3000, "_ALPHABLEND_ON"},
      {StandardShaderUtils::BlendMode::Transparent, 1, 10, 1, 3000, "_ALPHAPREMULTIPLY_ON"}};
  // One material goes through all the rows, and it starts with all three keywords on. Each mode
  // therefore has to switch off what came before it, and Opaque has to clear everything.
  Material m;
  m.EnableKeyword("_ALPHATEST_ON");
  m.EnableKeyword("_ALPHABLEND_ON");
  m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
  for (const Case& c : cases) {
    StandardShaderUtils::ChangeRenderMode(&m, c.mode);
    EXPECT_EQ(m.GetInt("_Mode"), static_cast<int>(c.mode));
    EXPECT_EQ(m.GetInt("_SrcBlend"), c.src);
    EXPECT_EQ(m.GetInt("_DstBlend"), c.dst);
    EXPECT_EQ(m.GetInt("_ZWrite"), c.zWrite);
    EXPECT_EQ(m.renderQueue, c.queue);
    // The count together with the name check below proves that the mode's keyword is the only one
    // left.
    EXPECT_EQ(m.keywords.size(), c.keyword ? 1u : 0u);
    if (c.keyword) {
      EXPECT_TRUE(m.IsKeywordEnabled(c.keyword));
    }
  }
  // The optional last argument replaces the table's depth write value, which is 0 for Fade.
  StandardShaderUtils::ChangeRenderMode(&m, StandardShaderUtils::BlendMode::Fade, 1);
  EXPECT_EQ(m.GetInt("_ZWrite"), 1);
  Material before = m;
  // A mode outside the enum must leave the integers and keywords as they were, so they are
  // compared with the copy taken just before.
  StandardShaderUtils::ChangeRenderMode(&m, static_cast<StandardShaderUtils::BlendMode>(7));
  EXPECT_EQ(m.ints, before.ints);
  EXPECT_EQ(m.keywords, before.keywords);
}

TEST(UtilitiesLog, FormatsAndAssertions) {
  eng::Engine engine;
  eng::ScopedLogCapture log;
  eng::GameObject* go = eng::GameObject::Create("Player");
  EXPECT_EQ(Logger::FormatMessage("hello"), "hello");
  EXPECT_EQ(Logger::FormatMessage("hello", go), "[Player]hello");
  // The tag encloses the object prefix as well as the message. Channels are written as two hex
  // digits, 0.2 * 255 = 51 = 33 in hex, and alpha is left out.
  EXPECT_EQ(Logger::FormatMessage("hello", go, Color{1, 0, 0.2f, 1}),
            "<color=#FF0033>[Player]hello</color>");

  Logger::LogWarning("careful", go);
  Common::Log("{0} + {0} = {1}", 2, 4);
  // Warning speaks when its condition is true, the opposite of Assert, which fails when its
  // condition is false. Mixing the two up inverts a check.
  Common::Warning(false, "never shown");
  Common::Warning(true, go, "count {0}", 3);
  Logger::LogAssert(false, "no effect");
  auto entries = log.sink().entries();
  // Of the five calls above only three may leave an entry. ASSERT ends the test here on a
  // mismatch, before the entries are indexed.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].level, eng::LogLevel::Warning);
  EXPECT_EQ(entries[0].text, "[Player]careful");
  EXPECT_EQ(entries[1].text, "2 + 2 = 4");
  EXPECT_EQ(entries[2].text, "[Player]count 3");

  EXPECT_NO_THROW(Common::Assert(true, "fine"));
  EXPECT_THROW(Common::Assert(false), Common::AssertionError);
  try {
    Common::Assert(false, "bad value {0}", 42);
    // Reached only if Assert did not throw, which would otherwise let the test pass without
    // checking the message.
    FAIL();
  } catch (const Common::AssertionError& e) {
    EXPECT_STREQ(e.what(), "bad value 42");
  }
}

// The values are deliberately out of numeric order, so declaration order and sorted order can be
// told apart.
enum class EFruit { Apple = 2, Pear = 5, Plum = 3 };

}  // namespace

// A specialisation has to be declared in a namespace that encloses its template, so the unnamed
// namespace is closed before it and opened again after it. It must also come before the first use
// of the table for this enum.
template <>
struct Framework::EnumMembers<EFruit> {
  // The table is written by hand, so a member added to the enum has to be added here as well
  // before the helpers can list it.
  static constexpr EnumMember<EFruit> list[] = {
      {EFruit::Apple, "Apple"}, {EFruit::Pear, "Pear"}, {EFruit::Plum, "Plum"}};
};

namespace {

// The list follows the table, 2, 5, 3, and is not sorted. The name lookup returns the member's
// value, 3 for Plum, and not its position, 2.
TEST(UtilitiesEnum, TablesFollowDeclarationOrder) {
  EXPECT_EQ(EnumHelper::ConvertToListInt<EFruit>(), (std::vector<int>{2, 5, 3}));
  auto byInt = EnumHelper::ConvertToDictionaryKeyInt<EFruit>();
  EXPECT_EQ(byInt.at(5), "Pear");
  auto byName = EnumHelper::ConvertToDictionaryKeyString<EFruit>();
  EXPECT_EQ(byName.at("Plum"), 3);
  EXPECT_EQ(byName.size(), 3u);
}

TEST(UtilitiesDebug, SpeedTestsAndGizmoRecords) {
  eng::Engine engine;
  // Ending a test that was never started gives an empty result, so callers have to check before
  // reading the time.
  EXPECT_FALSE(SpeedTester::EndTest("nothing").has_value());
  SpeedTester::StartTest("load");
  EXPECT_TRUE(SpeedTester::IsRunning("load"));
  auto ms = SpeedTester::EndTest("load");
  ASSERT_TRUE(ms.has_value());
  EXPECT_GE(*ms, 0);
  EXPECT_FALSE(SpeedTester::IsRunning("load"));

  GizmosDrawer::DrawCube({0, 0, 0}, {0, 0, 0, 0}, {2, 2, 2});
  // A cube is recorded as its 12 edges, and with a size of 2 on each axis each edge is 2 long.
  ASSERT_EQ(GizmosDrawer::Lines().size(), 12u);
  for (const auto& l : GizmosDrawer::Lines()) {
    EXPECT_FLOAT_EQ(Vector3::Distance(l.start, l.end), 2);
    EXPECT_EQ(l.color, Color::white());  // all zeros means white
  }
  GizmosDrawer::DrawRectangle(Vector3{1, 1, 0}, Vector2{2, 4}, Color{1, 0, 0, 1});
  EXPECT_EQ(GizmosDrawer::Lines().size(), 16u);
  // Index 12 is the first line after the cube's. The position is the rectangle's centre, so its
  // first corner is (1 - 2/2, 1 - 4/2) = (0, -1).
  EXPECT_EQ(GizmosDrawer::Lines()[12].start, (Vector3{0, -1, 0}));
  GizmosDrawer::DrawRectangle(eng::Rect{0, 0, 1, 1}, Color{1, 0, 0, 1});  // editor only
  EXPECT_EQ(GizmosDrawer::Lines().size(), 16u);
  engine.Step(1.0 / 60);
  // The second vector gives only the direction: its length of 3 is ignored and the arrow ends 2
  // units from the start.
  GizmosDrawer::DrawArrow({0, 0, 0}, {0, 3, 0}, 2);
  ASSERT_EQ(GizmosDrawer::Lines().size(), 1u);  // a new frame, a new record
  EXPECT_EQ(GizmosDrawer::Lines()[0].end, (Vector3{0, 2, 0}));
}

}  // namespace
