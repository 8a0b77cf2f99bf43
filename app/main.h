// The app's start-up: from launch to the home scene.
#pragma once

namespace platform {
class Engine;
}

namespace app {

// Runs the start-up sequence once per launch and goes to the home scene.
void main(platform::Engine& engine);

}  // namespace app
