// The groups of routes the server is made of; each file adds its own.
#pragma once

#include <httplib.h>

#include "server/content_server.h"

namespace server {

// Refuses /admin to other machines, and applies the injected faults to everything else.
void installRequestChecks(httplib::Server& http, ContentServer::Services& services);
void addAppRoutes(httplib::Server& http, ContentServer::Services& services);
void addAdminRoutes(httplib::Server& http, ContentServer& server,
                    ContentServer::Services& services);
void addStandinRoutes(httplib::Server& http, ContentServer::Services& services);
// Pages and pictures of the content folders; added last, as it answers every other GET.
void addFileRoutes(httplib::Server& http, ContentServer::Services& services);

}  // namespace server
