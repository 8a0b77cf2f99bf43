#include "app/text_limit.h"

#include <algorithm>

#include "app/app.h"
#include "app/module/mod_colors.h"
#include "app/scene_kit.h"
#include "platform/core/grapheme_clusters.h"

namespace app::text_limit {

namespace {

constexpr platform::Millis noticeTime = 2000;
constexpr double noticeSize = 26;

}  // namespace

Kept keep(const std::string& accepted, const std::string& edited) {
  if (edited.size() < byteLimit) return {edited, false};
  // Typed at the end, the refused edit may have been finishing a character that the accepted
  // text holds the first code points of; that part goes with it. An edit elsewhere is undone.
  if (!edited.starts_with(accepted)) return {accepted, true};
  const auto boundaries = platform::clusterBoundaries(edited);
  const auto whole = std::upper_bound(boundaries.begin(), boundaries.end(), accepted.size());
  return {accepted.substr(0, *std::prev(whole)), true};
}

FullNotice::FullNotice(App& app, platform::Group& parent, platform::Point at) : app_(app) {
  pill_ = parent.insert(std::make_shared<platform::Group>());
  pill_->id = "text_full_notice";
  pill_->x = at.x;
  pill_->y = at.y;
  auto back = pill_->insert(std::make_shared<platform::RectShape>(300, 50));
  back->fill = mod_colors::getRGB("zbc_darkbrown");
  back->cornerRadius = 25;
  pill_->insert(label("已達字數上限", noticeSize, 0, 0, {1, 1, 1, 1}));
  pill_->isVisible = false;
}

void FullNotice::show() {
  scope_.close();
  pill_->isVisible = true;
  pill_->toFront();
  app_.engine.after(
      noticeTime, [this] { pill_->isVisible = false; }, scope_);
}

void FullNotice::hide() {
  scope_.close();
  pill_->isVisible = false;
}

}  // namespace app::text_limit
