// The connectivity probe asked before anything that needs the network. It sends no request.
#pragma once

namespace platform {
class Engine;
}

namespace app::mod_netWorkStatus {

// True when the device reports a network connection.
bool networksConection(const platform::Engine& engine);

}  // namespace app::mod_netWorkStatus
