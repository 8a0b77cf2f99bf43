// The server's SQLite file: lottery entries, device registrations, push tokens, analytics
// events and shared photos. Every value reaches SQL as a bound parameter. Safe to use
// from several threads.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/records.h"

struct sqlite3;

namespace server {

class Database {
 public:
  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens or creates the file and its tables; the error text, empty on success.
  std::string open(const std::filesystem::path& file);
  void close();
  bool isOpen() const;

  // Each add reports whether the row was written.
  bool addLotteryEntry(const LotteryEntry& entry);
  bool addDeviceRegistration(const DeviceRegistration& registration);
  bool addPushToken(const std::string& token, WallSeconds issuedAt);
  bool addAnalyticsEvent(const AnalyticsEvent& event);
  std::optional<std::int64_t> addPhoto(const SharedPhoto& photo, const std::string& jpeg);

  std::vector<LotteryEntry> lotteryEntries();
  std::vector<DeviceRegistration> deviceRegistrations();
  std::vector<AnalyticsEvent> analyticsEvents();
  std::vector<SharedPhoto> photos();
  std::optional<std::string> photoBytes(std::int64_t id);
  // Whether notifications can be polled for `token`.
  bool hasPushToken(const std::string& token);
  // Every token a notification goes to: those the push stand-in issued and those the
  // devices registered.
  std::vector<std::string> notificationTokens();

 private:
  class Statement;
  mutable std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace server
