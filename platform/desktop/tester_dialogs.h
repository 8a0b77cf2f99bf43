// Small dialogs of the simulator in which the tester plays the part of the phone's own
// screens that this build stands in for: the camera's shutter and the sharing login.
#pragma once

#include <string>

#include "platform/core/sharing.h"
#include "platform/core/stand_in_camera.h"

namespace platform::desktop {

// Asks whether the camera takes `photoName` or the capture is cancelled.
CameraChoice askCameraChoice(const std::string& photoName);
// Asks how the sharing login ends: as the stand-in's switch says, accepted, cancelled or failed.
ShareLoginChoice askShareLogin();

}  // namespace platform::desktop
