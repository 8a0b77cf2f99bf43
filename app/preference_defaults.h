// The store's built-in defaults: the value of every key that has one, and how the store
// uses it when the key is read.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/stored_value.h"

namespace app {

// Build settings: the addresses the app is built with.
struct PreferenceBuiltIns {
  std::string serverUrl, bannerAdUrl, bannerAdOpenUrl;
};

enum class DefaultUse {
  storedOnFirstRead,     // the first read of a never-stored key stores the default
  rewrittenOnEveryRead,  // every read stores the default over whatever was stored
  systemOnly,            // only ever answered by `system`, never stored
};

struct PreferenceDefault {
  StoredValue value;
  DefaultUse use;
};

using PreferenceDefaults = std::map<std::string, PreferenceDefault, std::less<>>;

PreferenceDefaults preferenceDefaults(const PreferenceBuiltIns& builtIns);

}  // namespace app
