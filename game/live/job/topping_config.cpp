/*
 * Turns the job's JSON into two assets, the toppings and the customers, and answers lookups on
 * them. LoadFile reads the text and LoadJson checks the entries while filling both lists, so the
 * lookups can count on what it let through: each topping has its pictures, and taking one customer
 * out of the pool still leaves another. A failure at either stage gives an empty list, never one
 * asset without the other.
 */
#include "game/live/job/topping_config.h"

#include <fmt/format.h>
#include <algorithm>

#include "game/core/decor/config_file.h"
#include "game/home/common/config_json.h"
#include "game/live/job/job_random.h"

namespace JobGame {

namespace {
using Field = Home::ConfigFields;
using Home::ConfigError;

const eng::Sprite* Picture(const Field& f, std::string_view key) {
  return f.Sprite(key, /*required=*/true);
}

// Wraps the section with its own key as the path, so errors raised for its entries name the
// section.
Field Section(const Field& root, std::string_view key) {
  if (!root.Has(key)) throw ConfigError(std::string(key) + " is missing");
  return Field(root.json[std::string(key)], std::string(key));
}
}  // namespace

std::string_view ToppingNameName(ToppingName name) {
  switch (name) {
    case ToppingName::Thach:
      return "Thach";
    case ToppingName::Da:
      return "Da";
    case ToppingName::TranChau:
      return "TranChau";
  }
  return "?";
}

// The pointer leads into Contents, so adding entries later can invalidate it. With a repeated
// topping the first entry wins; LoadJson does not reject the repeat.
const ToppingContent* ToppingConfig::Find(ToppingName name) const {
  auto it = std::ranges::find(Contents, name, &ToppingContent::ToppingName);
  return it == Contents.end() ? nullptr : &*it;
}

const eng::Sprite* ToppingConfig::GetIcon(ToppingName name) const {
  const ToppingContent* c = Find(name);
  return c ? c->Icon : nullptr;
}

const eng::Sprite* ToppingConfig::GetData(ToppingName name) const {
  const ToppingContent* c = Find(name);
  return c ? c->Asset : nullptr;
}

CustomerContent CustomerConfig::GetRandomConfig(int currentCustomerId) const {
  std::vector<CustomerContent> pool = Contents;
  auto it = std::ranges::find(pool, currentCustomerId, &CustomerContent::Id);
  // An id that is not in the list removes nothing, and the whole list stays in the draw. With ids
  // 1, 2 and 3 and customer 2 at the counter, the pool is 1 and 3.
  if (it != pool.end()) pool.erase(it);
  return pool[JobRandom().Range(0, static_cast<int>(pool.size()))];
}

std::vector<std::shared_ptr<GameAsset>> ToppingJobContent::LoadJson(std::string_view text,
                                                                    std::string_view origin) {
  auto toppings = std::make_shared<ToppingConfig>();
  auto customers = std::make_shared<CustomerConfig>();
  bool read = Home::ParseConfig(text, origin, [&](const Field& root) {
    const Field t = Section(root, "ToppingConfig");
    t.ForEach("Contents", [&](const Field& e) {
      int value = e.Int("ToppingName");
      // The enum runs from 0 without gaps, so the number of toppings is the bound: 2 is TranChau,
      // 3 is refused before the cast.
      if (value < 0 || value >= static_cast<int>(kAllToppings.size()))
        throw ConfigError(fmt::format("{}.ToppingName {} is not a topping", e.path, value));
      toppings->Contents.push_back(
          {static_cast<ToppingName>(value), Picture(e, "Icon"), Picture(e, "Asset")});
    });
    for (ToppingName name : kAllToppings)
      if (!toppings->GetData(name))
        throw ConfigError(
            fmt::format("ToppingConfig.Contents has no entry for {}, which an "
                        "order needs",
                        ToppingNameName(name)));
    const Field c = Section(root, "CustomerConfig");
    c.ForEach("Contents", [&](const Field& e) {
      int id = e.Int("Id");
      // GetRandomConfig removes a single entry for an id, so a second one with the same id could
      // follow itself.
      if (std::ranges::find(customers->Contents, id, &CustomerContent::Id) !=
          customers->Contents.end())
        throw ConfigError(fmt::format("{}.Id {} is taken by an earlier customer", e.path, id));
      customers->Contents.push_back(
          {id, Picture(e, "Idle"), Picture(e, "Angry"), Picture(e, "Happy")});
    });
    if (customers->Contents.size() < 2)
      throw ConfigError(
          fmt::format("CustomerConfig.Contents holds {} customer(s); two are needed "
                      "so that none comes twice in a row",
                      customers->Contents.size()));
  });
  if (!read) return {};
  return {toppings, customers};
}

std::vector<std::shared_ptr<GameAsset>> ToppingJobContent::LoadFile() {
  auto text = ConfigFile::Read(ConfigFile::Path(kConfigFile));
  return text ? LoadJson(*text, kConfigFile) : std::vector<std::shared_ptr<GameAsset>>{};
}

}  // namespace JobGame
