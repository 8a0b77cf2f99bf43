/*
 * Walks the stage's tree while leaving out the views of hidden scenes. Each search or visit first
 * collects those views afresh, then skips them together with everything inside them, so the result
 * fits the scenes as they are at that call.
 */
#include "platform/core/screen_objects.h"

#include <set>

#include "platform/core/engine.h"

namespace platform {

namespace {

// The hidden views of the loaded scenes.
std::set<const DisplayObject*> hiddenViews(Engine& engine) {
  std::set<const DisplayObject*> views;
  forEachHiddenScene(engine, [&](const std::string&, const Group& view) { views.insert(&view); });
  return views;
}

void visitOutside(const Group& group, const std::set<const DisplayObject*>& left,
                  const std::function<void(DisplayObject&)>& visit) {
  // A copy, so that `visit` may add or remove children without upsetting the loop.
  const auto snapshot = group.children();
  for (const auto& child : snapshot) {
    if (left.contains(child.get())) continue;
    visit(*child);
    if (child->kind() == DisplayKind::group)
      visitOutside(static_cast<const Group&>(*child), left, visit);
  }
}

DisplayPtr findOutside(const Group& group, const std::set<const DisplayObject*>& left,
                       const std::string& id) {
  const auto& children = group.children();
  // Backwards, since later children are drawn over earlier ones; a group is searched to its depths
  // before the sibling beneath it.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (left.contains(it->get())) continue;
    // A group's own id is tested before those of its children.
    if ((*it)->id == id) return *it;
    if ((*it)->kind() == DisplayKind::group) {
      if (auto found = findOutside(static_cast<const Group&>(**it), left, id)) return found;
    }
  }
  return nullptr;
}

}  // namespace

DisplayPtr findOnScreen(Engine& engine, const std::string& id) {
  return findOutside(engine.stage(), hiddenViews(engine), id);
}

void forEachOnScreen(Engine& engine, const std::function<void(DisplayObject&)>& visit) {
  visitOutside(engine.stage(), hiddenViews(engine), visit);
}

void forEachHiddenScene(Engine& engine,
                        const std::function<void(const std::string&, const Group&)>& visit) {
  SceneManager& scenes = engine.scenes();
  for (const std::string& name : scenes.loadedNames()) {
    const Group& view = scenes.find(name)->view();
    // Both tests count: during a fade the old scene is no longer current, but its view is still
    // visible.
    if (name != scenes.currentSceneName() && !view.isVisible) visit(name, view);
  }
}

}  // namespace platform
