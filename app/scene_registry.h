// Every scene of the app, registered with the scene manager by its name.
#pragma once

namespace app {

class App;

void registerScenes(App& app);

}  // namespace app
