// The zolbi-dedu binary: the launcher picks the simulator or the headless runner and calls
// the app's start-up.
#include "app/flow_steps.h"
#include "app/main.h"
#include "platform/launcher/launch.h"

int main(int argc, char** argv) {
  return platform::launch(argc, argv, app::main, app::flowSteps());
}
