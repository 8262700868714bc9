#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/data/game_data.h"

// One pending bubble of the comment feed.
struct CommentConfig {
  bool IsViewer = true;  // a viewer's comment, else the streamer's
  int64_t Id = 0;        // string-table entry id; 0 for the streamer's comments
  std::string Content;   // already localized
};

struct CommentContent {
  std::string Content;
};
enum class ECommentType { None = 0, Donate = 1 };

// A string table of the localization package: its name and its entry ids.
struct LocalizedStringTable {
  std::string TableName;
  std::vector<int64_t> EntryIds;
};

// The comment texts: lists of key-to-text keys (the English text is the key).
class CommentAsset : public GameAsset {
  ENG_TYPE_NAME("CommentAsset")
 public:
  static constexpr std::string_view kConfigFile = "comments.json";

  LocalizedStringTable CommentsLiveTable;
  LocalizedStringTable CommentsStartTable;
  std::vector<std::string> ContentsStartGame;         // opening comments of a jelly stream
  std::vector<std::string> ContentsStartDalgonaGame;  // opening comments of a dalgona stream
  std::vector<std::string> ContentsLive;              // comments during the live show
  std::string comment;                                // authoring text, ";"-separated

  // A random key of the list, localized.
  std::string PickRandomStartGameContent() const;
  std::string PickRandomStartDalgonaGameContent() const;
  std::string PickRandomLiveComment() const;
  // The same draw, assigned into `out` (its storage reused).
  void PickRandomLiveComment(std::string& out) const;
  // A random entry id of the table; 0 when the table lists none.
  int64_t GetRandomCommentLiveID() const;
  int64_t GetRandomCommentStartID() const;
  // Authoring aid: appends the ";"-separated pieces of `comment` to ContentsStartGame.
  void Cut();

  // Reads the "CommentAsset" object of assets/config/comments.json; null (logged) when broken.
  static std::shared_ptr<CommentAsset> LoadJson(std::string_view text, std::string_view origin);
  static std::shared_ptr<CommentAsset> LoadFile();
};

// Viewer names for the stream preparation's order.
class ViewerNameAsset : public GameAsset {
  ENG_TYPE_NAME("ViewerNameAsset")
 public:
  std::vector<std::string> Contents;
  std::string ViewerName;  // ","-separated source for Cut

  std::string PickRandomContent() const;
  // Authoring aid: appends the ","-separated pieces of ViewerName (empty ones kept, untrimmed).
  void Cut();

  // Reads the "ViewerNameAsset" object of assets/config/comments.json; null (logged) when broken.
  static std::shared_ptr<ViewerNameAsset> LoadJson(std::string_view text, std::string_view origin);
  static std::shared_ptr<ViewerNameAsset> LoadFile();
};
