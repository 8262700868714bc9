#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"

namespace eng {

class GameObject;
class Engine;

class Scene {
 public:
  Scene(std::string name, std::string path, int handle)
      : name_(std::move(name)), path_(std::move(path)), handle_(handle) {}
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  int buildIndex() const { return build_index_; }
  const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }

 private:
  friend class Engine;
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  std::string name_, path_;
  int handle_;
  int build_index_ = -1;
  bool loaded_ = false;
  std::vector<GameObject*> roots_;
};

// Progress of an asynchronous scene load. Progress climbs to 0.9 and holds there until
// allowSceneActivation is set; activation then happens in the next activation phase.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  // A request refused because another load was pending.
  bool rejected() const { return rejected_; }
  const std::string& sceneName() const { return scene_; }
  Signal<> completed;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  bool rejected_ = false;
  std::string scene_;
  double elapsed_ = 0;
};

using SceneBuilder = std::function<void()>;

class SceneManager {
 public:
  explicit SceneManager(Engine& e);
  ~SceneManager();

  // Scenes are registered by name and path ("Assets/_Game/Scenes/Home.unity").
  void Register(std::string name, std::string path, SceneBuilder builder);
  bool IsRegistered(std::string_view nameOrPath) const;
  // Resolves a name, a path, or a path without extension.
  std::string Resolve(std::string_view nameOrPath) const;

  // Single-mode load. A request made while another is pending is refused with a warning and
  // gets a rejected, done operation; the pending load goes on.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath);
  // Loads at the next activation phase, without the progress wait.
  std::shared_ptr<AsyncOperation> LoadScene(std::string_view nameOrPath);
  bool loadPending() const { return pending_ != nullptr; }

  Scene* GetActiveScene() const { return active_; }
  std::vector<Scene*> LoadedScenes() const;
  int sceneCountInBuildSettings() const { return static_cast<int>(registry_.size()); }

  // Seconds (real time) for an async load to reach 0.9.
  double loadSeconds = 0.25;

  Signal<Scene*> sceneLoaded;
  Signal<Scene*> sceneUnloaded;

  void Tick();                                             // the activation phase
  Scene* CreateScene(std::string name, std::string path);  // internal scenes
  Scene* EnsureDefaultScene();  // objects made before any scene load go here

 private:
  struct Entry {
    std::string name, path;
    SceneBuilder builder;
    int index;
  };
  const Entry* Find(std::string_view nameOrPath) const;
  static std::shared_ptr<AsyncOperation> Rejected(std::string_view name);
  void Activate(const Entry& e);
  Engine& engine_;
  std::vector<Entry> registry_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  std::shared_ptr<AsyncOperation> pending_;
  const Entry* pending_entry_ = nullptr;
  bool pending_immediate_ = false;
  int next_handle_ = 1;
};

}  // namespace eng
