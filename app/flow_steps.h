// The steps the app adds to the flow language, on top of the engine's: what only the app knows
// of (its back target, its parental gate).
#pragma once

#include "platform/core/flow_step.h"

namespace app {

platform::AppFlowSteps flowSteps();

}  // namespace app
