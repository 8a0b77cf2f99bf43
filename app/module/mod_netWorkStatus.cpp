/*
 * Passes on the device's own connection report, asking afresh on each call.
 */
#include "app/module/mod_netWorkStatus.h"

#include "platform/core/engine.h"

namespace app::mod_netWorkStatus {

bool networksConection(const platform::Engine& engine) {
  return engine.system().networkConnected();
}

}  // namespace app::mod_netWorkStatus
