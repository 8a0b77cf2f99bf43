// The reward box's two rules texts, one for each page, shown on the rules page.
#pragma once

#include <string>

#include "app/module/mod_schedule.h"

namespace app::score_menu_texts {

struct Rules {
  std::string title;
  std::string text;
};

// The check-in rules, with the check-in period worked out from the stored premiere.
Rules checkInRules(const mod_schedule::Schedule& schedule);
Rules gameRules();

}  // namespace app::score_menu_texts
