// Build settings: the addresses, keys and ids the app is built with. Scene code never writes
// a key or an address itself; it asks here. For development and tests the environment
// variable ZOLBI_SERVER_URL replaces the content server's address.
#pragma once

#include <string>

namespace app {

struct BuildSettings {
  std::string serverUrl;        // scheme and host, no trailing slash
  std::string bannerAdUrl;      // the default banner page
  std::string bannerAdOpenUrl;  // the channel's web site
  std::string analyticsKeyIos;
  std::string analyticsKeyAndroid;
  std::string pushProjectNumber;    // Android push registration, 12 digits
  std::string pushServiceUrl;       // the push service (this build: the server's stand-in)
  std::string analyticsServiceUrl;  // the analytics service (likewise)
  // The lottery's organiser, named in the forms' privacy statement and regulations.
  std::string organiserName;
  std::string organiserSite;
  std::string organiserPhone;
  // The parental gate before links out, the lottery forms and the share; --parental-gate
  // on|off overrides it (headless runs default to off).
  bool parentalGate = true;
  // The schedule follows the channel's clock, not the phone's; --trusted-time on|off overrides
  // it (the simulator and headless runs default to off: their clock is the tester's).
  bool trustedTime = true;
  std::string shareServiceUrl;  // the photo-sharing bridge's service (likewise)
  std::string shareAppId;       // the sharing application's id, 16 digits
  std::string shareCaption;     // ends every shared message: a space before each hashtag

  // The settings this build was made with, with the environment's override applied.
  static BuildSettings current();
};

}  // namespace app
