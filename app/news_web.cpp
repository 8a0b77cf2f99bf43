/*
 * Asks a temporary server link for the news address; marking shown copies the stored server news
 * version to the local key.
 */
#include "app/news_web.h"

#include "app/server_link.h"

namespace app {

std::string NewsWeb::page() {
  return server_link::ServerLink(app_.engine, app_.preference, app_.clock).newsAddress();
}

void NewsWeb::markShown() {
  if (auto version = app_.preference.getValue("server_news_version")) {
    app_.preference.save("local_news_version", *version);
  }
}

}  // namespace app
