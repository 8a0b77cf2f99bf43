/*
 * Builds the shared controls of the operator screens out of platform display objects. The
 * functions given a parent group insert into it, while `wideButton` returns a group for the caller
 * to insert. Touches reach the owner through callbacks: a tick box reports the start of a touch
 * and leaves its own tick alone, whereas `actOnRelease` follows a touch to its end before acting.
 */
#include "app/setting/setting_kit.h"

#include "app/module/mod_colors.h"
#include "app/scene_kit.h"

namespace app::setting {

namespace {

constexpr double boxSize = 80;
constexpr double labelGap = 20;
constexpr double wideLabelSize = 45;

// Embossed text: a light copy a unit below right and a dark one a unit above left, under the
// text itself.
struct EmbossedLabel {
  std::shared_ptr<platform::Group> group = std::make_shared<platform::Group>();
  std::shared_ptr<platform::TextObject> face;

  EmbossedLabel(const std::string& text, double size, double x, double y) {
    group->x = x;
    group->y = y;
    // Later insertions are drawn on top, so the light and dark copies go in before the brown face.
    group->insert(label(text, size, 1, 1, {1, 1, 1, 0.7}));
    group->insert(label(text, size, -1, -1, {0, 0, 0, 0.35}));
    face = group->insert(label(text, size, 0, 0, mod_colors::getRGB("zbc_darkbrown")));
  }
};

}  // namespace

void addBackdrop(App& app, platform::Group& view, const std::string& title,
                 std::function<void()> onBack) {
  addFullScreenBackground(view, app, "assets/main_bg.png");
  view.insert(closeTitleBar(app, title, std::move(onBack)).group);
}

std::shared_ptr<platform::ScrollView> addScrollArea(App& app, platform::Group& view) {
  // Below the title bar's 2-unit divider line.
  return addScrollView(view, app, titleBarHeight + 2);
}

TickBox::TickBox(platform::Group& parent, Spec spec) {
  box_ = parent.insert(std::make_shared<platform::SpriteObject>(sheetFor("assets/check_box.png")));
  box_->id = spec.id;
  box_->x = spec.x;
  box_->y = spec.y;
  box_->width = box_->height = boxSize;
  label_ = parent.insert(
      app::label(spec.text, spec.textSize, 0, spec.y, mod_colors::getRGB("zbc_darkbrown")));
  label_->id = "label_" + spec.id;
  label_->anchorX = 0;
  label_->align = platform::TextAlign::left;
  // The label's left edge follows the box: with the centre at 120 it lies at 120 + 40 + 20 = 180.
  label_->x = spec.x + boxSize / 2 + labelGap;
  // The listener holds the callback and not the TickBox, so a box can be moved, as inside a
  // vector, without leaving a stale pointer behind.
  auto onTouch = [onTouch = std::move(spec.onTouch)](const platform::TouchEvent& event) {
    if (event.phase == platform::TouchPhase::began) onTouch();
    return true;
  };
  box_->touch = onTouch;
  label_->touch = onTouch;
}

platform::DisplayObject::TouchListener actOnRelease(App& app, platform::DisplayObject& object,
                                                    std::function<void()> action) {
  // Keeps a plain pointer to `object` and a reference to the input, so both must outlive the
  // listener.
  return [&input = app.engine.input(), target = &object,
          action = std::move(action)](const platform::TouchEvent& event) {
    using platform::TouchPhase;
    if (event.phase == TouchPhase::began) input.setFocus(target, event.touchId);
    if (event.phase != TouchPhase::ended && event.phase != TouchPhase::cancelled) return true;
    // The focus is given back before the action runs, as the action may leave the scene. A
    // cancelled touch, or one that ends outside the box, gives it back too but runs nothing.
    input.setFocus(nullptr, event.touchId);
    if (event.phase == TouchPhase::ended && target->contentBox().contains({event.x, event.y})) {
      action();
    }
    return true;
  };
}

std::shared_ptr<platform::Group> wideButton(App& app, const std::string& id,
                                            const std::string& text, double x, double y,
                                            std::function<void()> onRelease) {
  auto group = std::make_shared<platform::Group>();
  EmbossedLabel caption(text, wideLabelSize, x, y);
  const platform::Color rest = caption.face->color;
  group->insert(std::make_shared<platform::Button>(
      app.engine.input(),
      platform::ButtonSpec{.id = id,
                           .sheet = sheetFor("assets/normal_btn.png"),
                           .x = x,
                           .y = y,
                           .width = 560,
                           .height = 100,
                           .onRelease = std::move(onRelease),
                           .onPressedLook = [face = caption.face, rest](bool pressed) {
                             // Recolours the face alone; the two shadow copies keep their colours.
                             face->color = pressed ? platform::Color{1, 1, 1, 1} : rest;
                           }}));
  group->insert(caption.group);
  return group;
}

}  // namespace app::setting
