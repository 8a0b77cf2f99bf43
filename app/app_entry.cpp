#include "app/app_entry.h"

#include "app/flow_steps.h"
#include "app/main.h"
#include "app/taipei_clock.h"

namespace app {

platform::AppEntry entry() {
  return {.start = main, .flowSteps = flowSteps(), .zone = taipei};
}

}  // namespace app
