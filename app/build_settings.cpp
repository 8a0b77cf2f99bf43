/*
 * Supplies the built-in settings and, when the environment names another server, moves the
 * addresses that depend on it.
 */
#include "app/build_settings.h"

#include "platform/core/system.h"

namespace app {

namespace {

// The values fixed at build time; a release build for the stores changes them here only.
BuildSettings builtIn() {
  // Designated initialisers must follow the order of the struct's fields. parentalGate is not
  // listed and keeps its default, true.
  return BuildSettings{
      .serverUrl = "http://127.0.0.1:8080",
      .bannerAdUrl = "http://127.0.0.1:8080/banners/default.html",
      .bannerAdOpenUrl = "https://www.zolbi.tv",
      .analyticsKeyIos = "ZDIOS0APP0KEY0000001",
      .analyticsKeyAndroid = "ZDAND0APP0KEY0000001",
      .pushProjectNumber = "100000000001",
      .pushServiceUrl = "http://127.0.0.1:8080/standin/push",
      .analyticsServiceUrl = "http://127.0.0.1:8080/standin/analytics",
      .organiserName = "柔比電視股份有限公司",
      .organiserSite = "https://www.zolbi.tv",
      .organiserPhone = "(02) 2345-6789",
      .shareServiceUrl = "http://127.0.0.1:8080/standin/share",
      .shareAppId = "1480000000000001",
      .shareCaption = " #ZOLBITV #佐比電視台 #ZOLBIDEDU #佐比週末秀",
  };
}

// Removes every slash at the end, so a value ending in two loses both and the paths appended later
// begin with a single slash.
std::string withoutTrailingSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

BuildSettings BuildSettings::current() {
  BuildSettings settings = builtIn();
  // An unset variable or one that is no web address leaves all the built-in values in place.
  if (auto url = platform::System::environment("ZOLBI_SERVER_URL");
      url && platform::isWebAddress(*url)) {
    // Must come first, as the four addresses below are built from it. The keys, ids and
    // bannerAdOpenUrl stay as built.
    settings.serverUrl = withoutTrailingSlash(*url);
    settings.bannerAdUrl = settings.serverUrl + "/banners/default.html";
    settings.pushServiceUrl = settings.serverUrl + "/standin/push";
    settings.analyticsServiceUrl = settings.serverUrl + "/standin/analytics";
    settings.shareServiceUrl = settings.serverUrl + "/standin/share";
  }
  return settings;
}

}  // namespace app
