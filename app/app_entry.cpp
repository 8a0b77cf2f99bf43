#include "app/app_entry.h"

#include "app/file_names.h"
#include "app/flow_steps.h"
#include "app/main.h"
#include "app/module/mod_parental_gate.h"
#include "app/module/mod_schedule_clock.h"
#include "app/taipei_clock.h"

namespace app {

platform::AppEntry entry() {
  return {
      .start = main,
      .flowSteps = flowSteps(),
      .zone = taipei,
      .switches = {{.name = mod_parental_gate::gateSwitch,
                    .help = "                        ask an adult before anything leaves the "
                            "child's part of the app\n"
                            "                        (default on; off headless, so flows keep "
                            "their meaning)\n",
                    // Flows written before the gate keep their meaning.
                    .headless = false},
                   {.name = mod_schedule::trustedTimeSwitch,
                    .help = "                        the schedule follows the channel's clock, "
                            "not the phone's\n"
                            "                        (default off: the simulator's and headless "
                            "runs' clock is the tester's)\n",
                    // Off unless asked for: the tester moves the clock, and virtual time runs
                    // ahead of any real server's.
                    .headless = false,
                    .simulator = false}},
      .fileNames = fileNames};
}

}  // namespace app
