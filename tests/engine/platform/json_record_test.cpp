/*
 * Checks how structs declared with ENG_RECORD_FIELDS become JSON text and come back. Save gathers
 * numbers, text, an enum, lists, a map and a nested Item, with defaults that reveal whether a read
 * touched a field. Json::Read fails only on text that is not a JSON object; misfit values inside
 * one are passed over, and the optional JsonReadReport names them. The last test covers the plain
 * Parse and Dump pair beneath the records.
 */
#include <gtest/gtest.h>

#include "engine/platform/json_record.h"

namespace game_records {

// The gaps between values show that the number itself is stored, not a position: Dalgona is
// written as 5.
enum class Food { None = 0, Jelly = 2, Dalgona = 5 };

struct Item {
  std::string id = "none";
  int count = 1;
};
ENG_RECORD_FIELDS(Item, id, count)

struct Save {
  // Defaults that differ from the type's zero value let a test tell "left alone" from "reset";
  // likewise levels starts as [1], so a kept list differs from an emptied one.
  int coins = 10;
  int64_t lastSeen = 0;
  float volume = 0.5f;
  double ratio = 0.25;
  bool tutorial = true;
  std::string name = "guest";
  Food food = Food::None;
  std::vector<int> levels{1};
  std::vector<Item> items;
  Item best;
  std::map<std::string, int> stars;
};
ENG_RECORD_FIELDS(Save, coins, lastSeen, volume, ratio, tutorial, name, food, levels, items, best,
                  stars)

}  // namespace game_records

using namespace eng;
using game_records::Food;
using game_records::Save;

TEST(JsonRecord, WritesCompactInDeclarationOrder) {
  Save s;
  s.lastSeen = INT64_MIN;
  s.food = Food::Dalgona;
  s.items = {{"cup", 2}};
  // Given as b then a, yet written as a then b, because std::map iterates in key order.
  s.stars = {{"b", 2}, {"a", 1}};
  EXPECT_EQ(
      Json::Write(s),
      R"({"coins":10,"lastSeen":-9223372036854775808,"volume":0.5,"ratio":0.25,)"
      R"("tutorial":true,"name":"guest","food":5,"levels":[1],"items":[{"id":"cup","count":2}],)"
      R"("best":{"id":"none","count":1},"stars":{"a":1,"b":2}})");
}

TEST(JsonRecord, RoundTripsEveryFieldType) {
  Save s;
  s.coins = -3;
  // INT64_MAX has no exact double, so a detour through floating point would change it.
  s.lastSeen = INT64_MAX;
  s.volume = 0.1f;
  s.ratio = 1.0 / 3;
  s.tutorial = false;
  s.name = "B\xc3\xa1nh";
  s.food = Food::Jelly;
  // Empty in the source while the target starts with [1]: reading has to replace the list, not add
  // to it.
  s.levels = {};
  s.items = {{"a", 1}, {"b", 2}};
  s.best = {"c", 3};
  s.stars = {{"x", 9}};
  Save back;
  ASSERT_TRUE(Json::Read(Json::Write(s), back));
  EXPECT_EQ(Json::Write(back), Json::Write(s));
  // Exact equality is meant: the text must carry enough digits to give the same float back.
  EXPECT_EQ(back.volume, 0.1f);
  EXPECT_EQ(back.lastSeen, INT64_MAX);
}

TEST(JsonRecord, TolerantParseKeepsDefaultsForBadFields) {
  struct Case {
    const char* json;
    const char* expect;  // a few fields, compared through their JSON
  };
  // A field whose value does not fit keeps its default, whether the type is wrong, the number has
  // a fraction or it overflows int. Inside an accepted list the misfit element becomes a zero
  // value instead: [3,"x",4.5,5] reads as [3,0,0,5].
  const Case cases[] = {
      {R"({})", R"(10|guest|[1]|none)"},
      {R"({"coins":"12","name":7,"levels":{},"best":[]})", R"(10|guest|[1]|none)"},
      {R"({"coins":1.5,"name":null,"levels":null,"best":"x"})", R"(10|guest|[1]|none)"},
      {R"({"coins":99999999999,"unknown":{"deep":[1,2]}})", R"(10|guest|[1]|none)"},
      {R"({"coins":-7,"levels":[3,"x",4.5,5],"best":{"id":"cup","count":"two"}})",
       R"(-7|guest|[3,0,0,5]|cup)"},
      {R"({"coins":12,"name":"ann","levels":[],"best":{"id":"a","zzz":1}})", R"(12|ann|[]|a)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Save s;
    ASSERT_TRUE(Json::Read(c.json, s));
    std::string got = std::to_string(s.coins) + "|" + s.name + "|" +
                      Json::Dump(json_detail::Encode(s.levels)) + "|" + s.best.id;
    EXPECT_EQ(got, c.expect);
  }
}

// What a loader needs to refuse a record whose values would otherwise be replaced in silence.
TEST(JsonRecord, ReportNamesEveryValueTheTolerantReadPassedOver) {
  struct Case {
    const char* json;
    std::vector<std::string> wrongType, wrongCase, nullEntries;
  };
  // Paths come in field order, not text order: "tutorial" precedes "lastSeen" in the input but
  // follows it in the report. A null given for a field counts as a wrong type, while a null inside
  // a list or map goes to nullEntries.
  const Case cases[] = {
      {R"({})", {}, {}, {}},
      {R"({"coins":"12","tutorial":"yes","lastSeen":1e30})", {"coins", "lastSeen", "tutorial"}},
      {R"({"coins":null,"levels":{}})", {"coins", "levels"}},
      {R"({"best":{"id":"a","count":"two"},"items":[{"id":"b"},{"count":true}]})",
       {"items[1].count", "best.count"}},
      {R"({"levels":[1,null,"x"],"stars":{"a":null,"b":"c"}})",
       {"levels[2]", "stars.b"},
       {},
       {"levels[1]", "stars.a"}},
      {R"({"Coins":5,"NAME":"x","best":{"ID":"cup"},"unknown":1})",
       {},
       {"best.ID", "Coins", "NAME"}},
      {R"({"coins":5,"Coins":6})", {}, {}, {}},  // the field itself is there: an unknown key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Save s;
    JsonReadReport report;
    ASSERT_TRUE(Json::Read(c.json, s, &report));
    EXPECT_EQ(report.wrongType, c.wrongType);
    EXPECT_EQ(report.wrongCase, c.wrongCase);
    EXPECT_EQ(report.nullEntries, c.nullEntries);
    // Null entries alone do not count as lost values, so a record holding only those still passes.
    EXPECT_EQ(report.LostValues(), !c.wrongType.empty() || !c.wrongCase.empty());
  }
  JsonReadReport report;
  Save s;
  EXPECT_FALSE(Json::Read("[1]", s, &report));
  EXPECT_EQ(report.Describe(), "not a JSON object");
  // Cleared between reads so that each description speaks of a single one.
  report = {};
  EXPECT_FALSE(Json::Read("{", s, &report));
  EXPECT_EQ(report.Describe(), "not valid JSON");
  report = {};
  Json::Read(R"({"name":1})", s, &report);
  EXPECT_EQ(report.Describe(), "field 'name' has the wrong type");
}

TEST(JsonRecord, NullAndBadListEntriesKeepTheirPlace) {
  Save s;
  // Four entries must give four items: the null and the string each become a default Item, so
  // indexes still match the text.
  ASSERT_TRUE(Json::Read(R"({"items":[{"id":"a"},null,"x",{"id":"d"}]})", s));
  ASSERT_EQ(s.items.size(), 4u);
  EXPECT_EQ(s.items[0].id, "a");
  EXPECT_EQ(s.items[1].id, "none") << "an empty entry in place";
  EXPECT_EQ(s.items[2].id, "none");
  EXPECT_EQ(s.items[3].id, "d") << "later entries do not shift";
}

TEST(JsonRecord, FieldTypeEdges) {
  Save s;
  // Booleans are not numbers, numbers are not booleans; floats take integers; enums any int.
  ASSERT_TRUE(Json::Read(R"({"tutorial":1,"coins":true,"volume":2,"food":7,"lastSeen":1e3})", s));
  EXPECT_TRUE(s.tutorial);
  EXPECT_EQ(s.coins, 10);
  EXPECT_EQ(s.volume, 2.0f);
  EXPECT_EQ(static_cast<int>(s.food), 7);
  // 1e3 is a whole number but is spelled as floating point, so the integer field refuses it.
  EXPECT_EQ(s.lastSeen, 0);
  // The same record is read into again, so a refused volume keeps the 2 from the first read rather
  // than the default 0.5.
  ASSERT_TRUE(Json::Read(R"({"volume":1e300,"ratio":1e300})", s));
  EXPECT_EQ(s.volume, 2.0f) << "out of float range";
  EXPECT_EQ(s.ratio, 1e300);
}

TEST(JsonRecord, TextThatIsNotAnObjectIsRefused) {
  for (const char* bad : {"", "{", "[1]", "3", "null", "{\"a\":1}x", "{'a':1}", "{\"a\":1,}"}) {
    SCOPED_TRACE(bad);
    Save s;
    // 77 is neither the default nor zero, so a refused read that reset or partly filled the record
    // would show.
    s.coins = 77;
    EXPECT_FALSE(Json::Read(bad, s));
    EXPECT_EQ(s.coins, 77);
  }
  EXPECT_FALSE(Json::Parse("{"));
  // Parse accepts any valid JSON value; the demand for an object belongs to Read.
  EXPECT_TRUE(Json::Parse("[1, 2]"));
}

TEST(Json, DumpIsCompactAndNeverThrows) {
  auto j = Json::Parse(R"({ "b" : 1, "a" : [ true, null ] })");
  ASSERT_TRUE(j);
  EXPECT_EQ(Json::Dump(*j), R"({"b":1,"a":[true,null]})");
  // A lone 0xff is not valid UTF-8. Dump replaces it with U+FFFD, whose bytes are ef bf bd.
  ordered_json bad = std::string("\xff");
  EXPECT_EQ(Json::Dump(bad), "\"\xef\xbf\xbd\"");
}
