/*
 * Loads comment texts and viewer names from two objects of one JSON file and draws random entries
 * from them. LoadFile reads the text and LoadJson takes it through Section, which finds the
 * object, and Guard, which turns an exception from the field readers into a logged null. A missing
 * field takes its default, while one of the wrong kind rejects the whole asset. The comment lists
 * hold keys that are localized at each draw; viewer names are returned as they are.
 */
#include "game/core/comments/comment_asset.h"

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/platform/json_record.h"
#include "game/core/decor/config_file.h"
#include "game/framework/framework_utility.h"

namespace {

std::string LocalizedPick(const std::vector<std::string>& keys) {
  return eng::KeyText::Localize(FrameWorkUtility::PickRandom(keys));
}

// The draw of FrameWorkUtility::PickRandom, the key itself rather than a copy.
const std::string& PickKey(const std::vector<std::string>& keys) {
  // An empty list has no valid index, so it is refused before the draw. The returned reference
  // points into `keys` and lasts only while that list is unchanged.
  if (keys.empty()) throw std::out_of_range("PickRandom: the sequence contains no elements");
  return keys[eng::Random::Shared().Below(keys.size())];
}

int64_t PickId(const LocalizedStringTable& table) {
  return table.EntryIds.empty() ? 0 : FrameWorkUtility::PickRandom(table.EntryIds);
}

// Appends the pieces of `text` between separators, empty ones included.
void SplitInto(const std::string& text, char separator, std::vector<std::string>& out) {
  // For example "a;;b" gives "a", "" and "b", and an empty text gives one empty piece.
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    out.push_back(text.substr(start, at - start));
  // The rest after the last separator is added unconditionally, so n separators make n + 1 pieces.
  out.push_back(text.substr(start));
}

// The object named `section` of comments.json, or null (logged).
std::optional<eng::ordered_json> Section(std::string_view text, const char* section,
                                         std::string_view origin) {
  auto j = eng::Json::Parse(text);
  // The section is returned as a copy, since the parsed document ends with this function.
  if (j && j->is_object())
    if (auto it = j->find(section); it != j->end() && it->is_object()) return *it;
  // Reached for text that does not parse, a root that is no object, and a section that is absent
  // or of another kind.
  eng::Log::Error("comment configuration '{}' has no {} object", origin, section);
  return std::nullopt;
}

// `read` must return a type that can be made from nullptr, such as the shared pointers used here.
// A half-filled asset is dropped with the exception, so callers get a complete one or null.
template <typename F>
auto Guard(std::string_view origin, F&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const std::exception& e) {
    eng::Log::Error("comment configuration '{}' is broken: {}", origin, e.what());
    return nullptr;
  }
}

// A field of the wrong kind names itself in the refusal.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <typename T>
T Field(const eng::ordered_json& j, const char* field, T fallback) {
  auto it = j.find(field);
  // Only an absent field falls back; one present with a JSON null goes on to the conversion and is
  // refused for strings and lists.
  if (it == j.end()) return fallback;
  try {
    return it->get<T>();
  } catch (const std::exception&) {
    // Replaces the library's exception so that the line Guard logs names the field.
    throw FieldError(std::string(field) + " is not of the expected kind");
  }
}

// An absent table is left empty, and PickId then answers 0 for it.
LocalizedStringTable ReadTable(const eng::ordered_json& j, const char* field) {
  LocalizedStringTable t;
  if (auto it = j.find(field); it != j.end()) {
    if (!it->is_object()) throw FieldError(std::string(field) + " is not an object");
    t.TableName = Field(*it, "TableName", std::string());
    t.EntryIds = Field(*it, "EntryIds", std::vector<int64_t>());
  }
  return t;
}

std::vector<std::string> Strings(const eng::ordered_json& j, const char* field) {
  return Field(j, field, std::vector<std::string>());
}

}  // namespace

std::string CommentAsset::PickRandomStartGameContent() const {
  return LocalizedPick(ContentsStartGame);
}
std::string CommentAsset::PickRandomStartDalgonaGameContent() const {
  return LocalizedPick(ContentsStartDalgonaGame);
}
std::string CommentAsset::PickRandomLiveComment() const { return LocalizedPick(ContentsLive); }
void CommentAsset::PickRandomLiveComment(std::string& out) const {
  eng::KeyText::LocalizeInto(PickKey(ContentsLive), out);
}
int64_t CommentAsset::GetRandomCommentLiveID() const { return PickId(CommentsLiveTable); }
int64_t CommentAsset::GetRandomCommentStartID() const { return PickId(CommentsStartTable); }

// Appends without clearing, so a second call adds the same pieces again. An empty `comment` still
// adds one empty key.
void CommentAsset::Cut() { SplitInto(comment, ';', ContentsStartGame); }

std::shared_ptr<CommentAsset> CommentAsset::LoadJson(std::string_view text,
                                                     std::string_view origin) {
  auto j = Section(text, "CommentAsset", origin);
  // Section has already logged the reason.
  if (!j) return nullptr;
  return Guard(origin, [&] {
    auto a = std::make_shared<CommentAsset>();
    a->CommentsLiveTable = ReadTable(*j, "CommentsLiveTable");
    a->CommentsStartTable = ReadTable(*j, "CommentsStartTable");
    a->ContentsStartGame = Strings(*j, "ContentsStartGame");
    a->ContentsStartDalgonaGame = Strings(*j, "ContentsStartDalgonaGame");
    a->ContentsLive = Strings(*j, "ContentsLive");
    // Kept as raw text; loading does not split it into ContentsStartGame.
    a->comment = Field(*j, "comment", std::string());
    return a;
  });
}

std::shared_ptr<CommentAsset> CommentAsset::LoadFile() {
  auto path = ConfigFile::Path(kConfigFile);
  auto text = ConfigFile::Read(path);
  // The path is passed along as the origin named in error messages. When no text could be read,
  // nothing is parsed and the result is null.
  return text ? LoadJson(*text, path.string()) : nullptr;
}

std::string ViewerNameAsset::PickRandomContent() const {
  return FrameWorkUtility::PickRandom(Contents);
}

// "Ann, Bob" adds "Ann" and " Bob", with the space kept.
void ViewerNameAsset::Cut() { SplitInto(ViewerName, ',', Contents); }

std::shared_ptr<ViewerNameAsset> ViewerNameAsset::LoadJson(std::string_view text,
                                                           std::string_view origin) {
  auto j = Section(text, "ViewerNameAsset", origin);
  if (!j) return nullptr;
  return Guard(origin, [&] {
    auto a = std::make_shared<ViewerNameAsset>();
    a->Contents = Strings(*j, "Contents");
    a->ViewerName = Field(*j, "ViewerName", std::string());
    return a;
  });
}

// Reads the file again on its own, so a wrong field in the comment section does not affect the
// names; a syntax error fails both.
std::shared_ptr<ViewerNameAsset> ViewerNameAsset::LoadFile() {
  auto path = ConfigFile::Path(CommentAsset::kConfigFile);
  auto text = ConfigFile::Read(path);
  return text ? LoadJson(*text, path.string()) : nullptr;
}
