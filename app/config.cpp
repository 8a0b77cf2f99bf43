/*
 * Applies the app's own engine setting by hiding the system status bar.
 */
#include "app/config.h"

#include "platform/core/engine.h"

namespace app::config {

void apply(platform::Engine& engine) {
  engine.system().setStatusBarHidden(true);
}

}  // namespace app::config
