// The zolbi-dedu binary: the launcher picks the simulator or the headless runner and calls
// the app's start-up.
#include "app/app_entry.h"

int main(int argc, char** argv) {
  return platform::launch(argc, argv, app::entry());
}
