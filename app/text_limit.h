// The byte limit of the lottery forms' fields and the share's text box: a text stays under 300
// bytes of UTF-8 (99 Chinese characters, 299 ASCII ones). An edit that reaches the limit is
// undone, and undoing it never leaves part of a character behind: a family emoji that arrives
// code point by code point goes in whole or not at all. A short notice then says the field is
// full.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/display.h"
#include "platform/core/scope.h"
#include "platform/core/timers.h"

namespace app {
class App;
}

namespace app::text_limit {

constexpr std::size_t byteLimit = 300;

struct Kept {
  std::string text;
  bool refused = false;  // the edit reached the limit and was undone
};

// What a field keeps after an edit turned `accepted` (its text after the last accepted edit)
// into `edited`.
Kept keep(const std::string& accepted, const std::string& edited);

// "已達字數上限" on a pill at a point of `parent`, shown for a moment after a refused edit.
class FullNotice {
 public:
  FullNotice(App& app, platform::Group& parent, platform::Point at);
  void show();
  void hide();

 private:
  App& app_;
  std::shared_ptr<platform::Group> pill_;
  platform::Scope scope_;
};

}  // namespace app::text_limit
