// The scene manager: scenes registered by name, created at their first visit, shown and hidden
// with a cross-fade, kept hidden when left unless the manager discards scenes on leaving.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/display.h"
#include "platform/core/scope.h"
#include "platform/core/timers.h"

namespace platform {

class Engine;

// A scene builds its view and reacts to its lifecycle. Set up state on show, not only on
// create: a kept scene is shown again without being created again.
class Scene {
 public:
  virtual ~Scene() = default;
  virtual void create() {}
  virtual void willShow() {}
  virtual void didShow() {}
  virtual void willHide() {}
  virtual void didHide() {}
  virtual void destroy() {}

  Group& view() { return *view_; }
  const std::shared_ptr<Group>& viewPtr() const { return view_; }
  // Owns the scene's timers, tweens, listeners and requests; closed when the scene hides.
  Scope& scope() { return scope_; }
  const std::string& name() const { return name_; }

 private:
  friend class SceneManager;
  std::shared_ptr<Group> view_ = std::make_shared<Group>();
  Scope scope_;
  std::string name_;
};

// Named values handed from one scene to the next.
class SceneParameters {
 public:
  using Value = std::variant<bool, double, std::string>;
  void set(const std::string& name, Value value) { values_[name] = std::move(value); }
  std::optional<Value> get(const std::string& name) const;
  bool getBool(const std::string& name, bool fallback = false) const;
  double getNumber(const std::string& name, double fallback = 0) const;
  std::string getString(const std::string& name, const std::string& fallback = "") const;
  const std::map<std::string, Value>& all() const { return values_; }

 private:
  std::map<std::string, Value> values_;
};

class SceneManager {
 public:
  using Factory = std::function<std::unique_ptr<Scene>()>;
  static constexpr Millis crossFade = 600;

  SceneManager(Engine& engine, Group& layer) : engine_(engine), layer_(layer) {}
  ~SceneManager();

  void add(const std::string& name, Factory factory);
  bool has(const std::string& name) const { return factories_.contains(name); }
  // The names of every registered scene, in order.
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& [name, factory] : factories_) all.push_back(name);
    return all;
  }

  // Changes scene with a cross-fade of `fade` ms (0: at once). A change asked for during
  // another one is made when that one ends. The name is taken by value: callers often pass a
  // global that the scenes being shown rewrite.
  void gotoScene(std::string name, Millis fade = crossFade);

  const std::string& currentSceneName() const { return currentName_; }
  Scene* current();
  // A loaded scene by name, or null.
  Scene* find(const std::string& name);
  bool changing() const { return changing_; }
  // The view of the scene fading out during a change, or null.
  const DisplayObject* leavingView() const { return leaving_; }
  SceneParameters& parameters() { return parameters_; }

  // From the moment this is set, every scene is destroyed when it is left.
  void setDiscardWhenLeft(bool discard) { discardWhenLeft_ = discard; }
  bool discardWhenLeft() const { return discardWhenLeft_; }
  bool isLoaded(const std::string& name) const { return scenes_.contains(name); }
  // The names of the scenes loaded now (the current one and those kept alive), in order.
  std::vector<std::string> loadedNames() const {
    std::vector<std::string> loaded;
    for (const auto& [name, scene] : scenes_) loaded.push_back(name);
    return loaded;
  }

  // Destroys every scene (at app exit).
  void destroyAll();

 private:
  Scene& load(const std::string& name);
  void finish(const std::string& from, const std::string& to);
  void discard(const std::string& name);

  Engine& engine_;
  Group& layer_;
  std::map<std::string, Factory> factories_;
  std::map<std::string, std::unique_ptr<Scene>> scenes_;
  std::string currentName_;
  SceneParameters parameters_;
  bool changing_ = false;
  const DisplayObject* leaving_ = nullptr;
  bool discardWhenLeft_ = false;
  std::optional<std::pair<std::string, Millis>> pending_;
  Scope transitionScope_;
};

}  // namespace platform
