// What the app shows testers and automation: its back target and its stored values.
#pragma once

namespace app {

class App;

void exposeState(App& app);

}  // namespace app
