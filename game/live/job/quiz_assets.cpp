/*
 * Turns the quiz's JSON text into three shared assets and then draws random items and moods from
 * them. LoadFile reads the text and passes it to LoadJson, which checks the values while it fills
 * the assets and hands back the three together or an empty list. The drawing methods lean on those
 * checks: GetRandomItemData picks from a type's items without testing for an empty list, because
 * loading refuses a type that has none.
 */
#include "game/live/job/quiz_assets.h"

#include <fmt/format.h>
#include <algorithm>
#include <set>

#include "game/core/decor/config_file.h"
#include "game/home/common/config_json.h"
#include "game/live/job/job_game_config.h"
#include "game/live/job/job_random.h"

namespace JobGame {

namespace {
using Field = Home::ConfigFields;
using Home::ConfigError;

// The key also becomes the path of the new field, so messages about values further in can start
// from the section's name.
Field Section(const Field& root, std::string_view key) {
  if (!root.Has(key)) throw ConfigError(std::string(key) + " is missing");
  return Field(root.json[std::string(key)], std::string(key));
}

std::vector<std::string> Names(const Field& f, std::string_view key) {
  std::vector<std::string> out;
  f.ForEach(key, [&](const Field& e) {
    if (!e.json.is_string() || e.json.get<std::string>().empty())
      throw ConfigError(e.path + " is not an animation name");
    out.push_back(e.json.get<std::string>());
  });
  // An empty list would make PickName return an empty string, which the customer would then be
  // told to play as an animation.
  if (out.empty()) throw ConfigError(f.path + "." + std::string(key) + " is empty");
  return out;
}

// The upper bound of Range is exclusive, so the size itself can be passed: three names give an
// index of 0, 1 or 2.
std::string PickName(const std::vector<std::string>& names) {
  return names.empty() ? std::string()
                       : names[JobRandom().Range(0, static_cast<int>(names.size()))];
}
}  // namespace

// The pointer leads into ItemDataTypes, so it holds good only while that vector is left unchanged.
const JobItemDataType* JobAsset::GetItemDataType(int index) const {
  if (index < 0 || index >= static_cast<int>(ItemDataTypes.size())) return nullptr;
  return &ItemDataTypes[index];
}

const JobItemDataType* JobAsset::GetItemDataType(std::string_view name) const {
  auto it = std::ranges::find(ItemDataTypes, name, &JobItemDataType::Name);
  return it == ItemDataTypes.end() ? nullptr : &*it;
}

std::vector<JobItemData> JobAsset::GetRandomItemData(int size) const {
  const int types = static_cast<int>(ItemDataTypes.size());
  // This test is also what lets the loop below end: with fewer types than `size` it could not find
  // enough distinct indices.
  if (types < size) return {};
  std::vector<int> drawn;
  while (static_cast<int>(drawn.size()) < size) {
    int index = JobRandom().Range(0, types);
    // A type that was drawn before is thrown away and drawn again. With three types and `size` 3,
    // the draws 2, 2, 0, 1 give the types 2, 0, 1.
    if (std::ranges::find(drawn, index) == drawn.end()) drawn.push_back(index);
  }
  std::vector<JobItemData> out;
  for (int index : drawn) {
    const auto& items = ItemDataTypes[index].ItemDatas;
    out.push_back(items[JobRandom().Range(0, static_cast<int>(items.size()))]);
  }
  return out;
}

std::vector<JobItemData> JobAsset::GetFirstListItemData() const {
  std::vector<JobItemData> out;
  for (const auto& type : ItemDataTypes)
    if (!type.ItemDatas.empty()) out.push_back(type.ItemDatas.front());
  return out;
}

std::string CustomerAsset::GetRandomHappyAnimation() const { return PickName(HappyAnimations); }
std::string CustomerAsset::GetRandomSadAnimation() const { return PickName(SadAnimations); }

std::vector<std::shared_ptr<GameAsset>> QuizJobContent::LoadJson(std::string_view text,
                                                                 std::string_view origin) {
  auto items = std::make_shared<JobAsset>();
  auto rounds = std::make_shared<RoundAsset>();
  auto customer = std::make_shared<CustomerAsset>();
  bool read = Home::ParseConfig(text, origin, [&](const Field& root) {
    // One set serves the item types together, so an id is unique across the whole file. A card
    // compares ids alone, so two different pictures sharing id 4 would count as the same answer.
    std::set<int> ids;
    Section(root, "JobAsset").ForEach("ItemDataTypes", [&](const Field& t) {
      JobItemDataType type{t.Text("Name"), {}};
      t.ForEach("ItemDatas", [&](const Field& e) {
        int id = e.Int("ID");
        if (!ids.insert(id).second)
          throw ConfigError(fmt::format("{}.ID {} is taken by an earlier item", e.path, id));
        type.ItemDatas.push_back({id, e.Sprite("AnswerImage", /*required=*/true)});
      });
      if (type.ItemDatas.empty()) throw ConfigError(t.path + ".ItemDatas is empty");
      items->ItemDataTypes.push_back(std::move(type));
    });
    // GetRandomItemData gives an empty list, not a shorter one, when there are too few types, so a
    // full answer row needs at least this many.
    if (static_cast<int>(items->ItemDataTypes.size()) < JobGameConfig::MaxAnswerItems)
      throw ConfigError(
          fmt::format("JobAsset.ItemDataTypes holds {} type(s); an answer row needs "
                      "{}",
                      items->ItemDataTypes.size(), JobGameConfig::MaxAnswerItems));
    Section(root, "RoundAsset").ForEach("RoundDatas", [&](const Field& r) {
      RoundData round{r.Int("NumberOfQuestions"), r.Int("Bonus")};
      if (round.NumberOfQuestions < 1 || round.NumberOfQuestions > kMaxCards)
        throw ConfigError(fmt::format("{}.NumberOfQuestions {} is not 1 to {}", r.path,
                                      round.NumberOfQuestions, kMaxCards));
      if (round.Bonus < 0) throw ConfigError(r.path + ".Bonus is negative");
      rounds->RoundDatas.push_back(round);
    });
    if (rounds->RoundDatas.size() < 2)
      throw ConfigError(
          fmt::format("RoundAsset.RoundDatas holds {} round(s); a normal round and "
                      "the VIP round are needed",
                      rounds->RoundDatas.size()));
    // The tutorial deals its cards in a fixed layout and stops at the number of cards in the row,
    // so a shorter first round would show just part of it.
    if (rounds->RoundDatas[0].NumberOfQuestions < kTutorialCards)
      throw ConfigError(
          fmt::format("RoundAsset.RoundDatas[0].NumberOfQuestions is {}; the "
                      "first round shows the tutorial's {} cards",
                      rounds->RoundDatas[0].NumberOfQuestions, kTutorialCards));
    const Field c = Section(root, "CustomerAsset");
    customer->HappyAnimations = Names(c, "HappyAnimations");
    customer->SadAnimations = Names(c, "SadAnimations");
  });
  // The assets may be partly filled when reading fails, so they are dropped together and the
  // caller gets nothing half loaded.
  if (!read) return {};
  return {items, rounds, customer};
}

// A file that cannot be read gives the same empty list as one whose content is refused, so a
// caller has one result to test.
std::vector<std::shared_ptr<GameAsset>> QuizJobContent::LoadFile() {
  auto text = ConfigFile::Read(ConfigFile::Path(kConfigFile));
  return text ? LoadJson(*text, kConfigFile) : std::vector<std::shared_ptr<GameAsset>>{};
}

}  // namespace JobGame
