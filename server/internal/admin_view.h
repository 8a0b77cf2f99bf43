// The operator's view of the server, shared by the JSON admin API and the admin page.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "server/content_server.h"

namespace server {

std::string_view shareLoginName(ShareLogin outcome);
std::optional<ShareLogin> shareLoginNamed(std::string_view name);
std::string_view sharePostName(SharePost answer);
std::optional<SharePost> sharePostNamed(std::string_view name);

nlohmann::json toJson(const LotteryEntry& entry);
nlohmann::json toJson(const DeviceRegistration& registration);
nlohmann::json toJson(const AnalyticsEvent& event);
nlohmann::json toJson(const SharedPhoto& photo);
nlohmann::json toJson(const Fault& fault);

// What the app is served now (relative times filled in), the faults, the share login
// and any content file that could not be read.
nlohmann::json serverState(ContentServer& server, ContentServer::Services& services,
                           const std::string& base);

// The operator page at /admin.
std::string adminPage(ContentServer& server, ContentServer::Services& services,
                      const std::string& base);
// The page's script, at /admin/page.js.
const char* adminPageScript();

}  // namespace server
