// What the request handlers of the server share.
#pragma once

#include <atomic>
#include <mutex>
#include <set>
#include <string>

#include "server/content_server.h"
#include "server/content_store.h"
#include "server/database.h"
#include "server/fault_board.h"
#include "server/push_board.h"
#include "server/waiter.h"

namespace server {

struct ContentServer::Services {
  explicit Services(ServerConfig settings)
      : config(std::move(settings)), content(config.contentFolder) {
    week.mode =
        config.announceWeek ? WeekAnnouncement::Mode::automatic : WeekAnnouncement::Mode::off;
  }

  // The data versions document as it is served now, with the announced week.
  nlohmann::json dataVersions();

  WallSeconds now() const;

  ServerConfig config;
  ContentStore content;
  Database database;
  FaultBoard faults;
  PushBoard push;
  Waiter waiter;
  std::atomic<ShareLogin> shareLogin{ShareLogin::accept};
  std::atomic<SharePost> sharePost{SharePost::postId};
  mutable std::mutex weekMutex;
  WeekAnnouncement week;
  std::mutex accessTokensMutex;
  std::set<std::string> accessTokens;  // handed out by the share stand-in's login
};

}  // namespace server
