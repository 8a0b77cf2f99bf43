/*
 * Runs scene changes one at a time. `gotoScene` hides the old scene, loads the next one if needed
 * and fades between them; `finish` then completes the change, either at once or when the incoming
 * scene's tween ends, and starts the request that waited. Scenes stay in `scenes_` until `discard`
 * takes them out.
 */
#include "platform/core/scenes.h"

#include "platform/core/engine.h"

namespace platform {

std::optional<SceneParameters::Value> SceneParameters::get(const std::string& name) const {
  auto found = values_.find(name);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

bool SceneParameters::getBool(const std::string& name, bool fallback) const {
  auto v = get(name);
  // A value of another type gives the fallback too: the number 1 does not read as true.
  return v && std::holds_alternative<bool>(*v) ? std::get<bool>(*v) : fallback;
}

double SceneParameters::getNumber(const std::string& name, double fallback) const {
  auto v = get(name);
  return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : fallback;
}

std::string SceneParameters::getString(const std::string& name, const std::string& fallback) const {
  auto v = get(name);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : fallback;
}

SceneManager::~SceneManager() {
  destroyAll();
}

void SceneManager::add(const std::string& name, Factory factory) {
  factories_[name] = std::move(factory);
}

Scene* SceneManager::current() {
  auto found = scenes_.find(currentName_);
  return found == scenes_.end() ? nullptr : found->second.get();
}

Scene* SceneManager::find(const std::string& name) {
  auto found = scenes_.find(name);
  return found == scenes_.end() ? nullptr : found->second.get();
}

Scene& SceneManager::load(const std::string& name) {
  auto found = scenes_.find(name);
  if (found != scenes_.end()) return *found->second;
  // `at` throws for an unregistered name; `gotoScene` has ruled that out before it calls.
  auto scene = factories_.at(name)();
  scene->name_ = name;
  Scene& ref = *scene;
  // Stored before `create` runs, so the scene can already be found by name from there.
  scenes_[name] = std::move(scene);
  ref.create();
  return ref;
}

void SceneManager::gotoScene(std::string name, Millis fade) {
  if (!factories_.contains(name)) return;
  if (changing_) {
    // Only the latest request is kept: asking for A and then B during a change leads to B.
    pending_ = {name, fade};
    return;
  }
  const std::string from = currentName_;
  if (from == name) return;
  changing_ = true;
  Scene* old = current();
  if (old != nullptr) old->willHide();
  Scene& next = load(name);
  currentName_ = name;
  layer_.insert(next.viewPtr());
  next.view().isVisible = true;
  next.willShow();
  // The first scene has nothing to fade from, so it appears at once whatever `fade` says.
  if (fade <= 0 || old == nullptr) {
    next.view().alpha = 1;
    finish(from, name);
    return;
  }
  next.view().alpha = 0;
  leaving_ = old->viewPtr().get();
  const Millis now = engine_.now();
  engine_.tweens().to(now, old->viewPtr(), TweenSpec{.time = fade, .alpha = 0.0},
                      transitionScope_.token());
  // The fade belongs to the manager's scope, not a scene's, so closing a scene's scope does not
  // lose the call to `finish`.
  engine_.tweens().to(
      now, next.viewPtr(),
      TweenSpec{
          .time = fade, .alpha = 1.0, .onComplete = [this, from, name] { finish(from, name); }},
      transitionScope_.token());
}

void SceneManager::finish(const std::string& from, const std::string& to) {
  if (auto found = scenes_.find(from); found != scenes_.end()) {
    Scene& old = *found->second;
    old.view().isVisible = false;
    old.view().alpha = 1;
    old.didHide();
    // Closed after `didHide`, which can therefore still use what the scope owns.
    old.scope().close();
    if (discardWhenLeft_) discard(from);
  }
  // Cleared between the two callbacks: a change asked for in `didHide` is queued, one asked for in
  // `didShow` starts at once.
  changing_ = false;
  leaving_ = nullptr;
  if (auto found = scenes_.find(to); found != scenes_.end()) found->second->didShow();
  if (pending_) {
    auto [name, fade] = *pending_;
    // Emptied first, because the change may queue a new request or, without a fade, come back
    // through here.
    pending_.reset();
    gotoScene(name, fade);
  }
}

void SceneManager::discard(const std::string& name) {
  auto found = scenes_.find(name);
  if (found == scenes_.end()) return;
  std::unique_ptr<Scene> scene = std::move(found->second);
  // `name` may be a reference to the key erased here, as it is from `destroyAll`, so it must not
  // be used below.
  scenes_.erase(found);
  scene->destroy();
  scene->scope().close();
  scene->view().removeSelf();
}

void SceneManager::destroyAll() {
  // Closed first, so that no fade still running calls `finish` on scenes being destroyed.
  transitionScope_.close();
  while (!scenes_.empty()) discard(scenes_.begin()->first);
  currentName_.clear();
}

}  // namespace platform
