// SQLite storage with prepared statements.
#include "server/database.h"

#include <sqlite3.h>

#include <variant>

namespace server {
namespace {

// Stores and reads back the server's records through one shared SQLite connection. A caller opens
// the database first; until then reads come back empty and adds report failure. Each operation
// takes the mutex, builds a short-lived Statement that prepares the SQL and binds its values, then
// steps it and copies the results out. The Statement is finalised before the lock is released, so
// no statement outlives its call.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS lottery_entries (
  id INTEGER PRIMARY KEY, received_at INTEGER NOT NULL, check_in TEXT, times INTEGER,
  name TEXT NOT NULL, phone TEXT NOT NULL, address TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS device_registrations (
  id INTEGER PRIMARY KEY, received_at INTEGER NOT NULL, type TEXT NOT NULL,
  token TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS push_tokens (
  token TEXT PRIMARY KEY, issued_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS analytics_events (
  id INTEGER PRIMARY KEY, received_at INTEGER NOT NULL, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS shared_photos (
  id INTEGER PRIMARY KEY, received_at INTEGER NOT NULL, caption TEXT NOT NULL,
  bytes INTEGER NOT NULL, jpeg BLOB NOT NULL);
)sql";

struct Null {};
// Refers to the caller's bytes without copying them, so they must live until binding is done.
struct Blob {
  const std::string& bytes;
};
using Value = std::variant<Null, std::int64_t, std::string, Blob>;

// Keeps a missing text apart from an empty one: the first is stored as NULL, the second as "".
Value optionalText(const std::optional<std::string>& text) {
  return text ? Value{*text} : Value{Null{}};
}

Value optionalNumber(const std::optional<int>& number) {
  return number ? Value{std::int64_t{*number}} : Value{Null{}};
}

}  // namespace

// One prepared statement with its parameters bound, finalised when it goes.
class Database::Statement {
 public:
  // A null connection, a failed prepare or a failed bind leaves ok_ false, and then nextRow and
  // run return false without stepping. Parameters count from 1, so values[0] goes to the first
  // question mark.
  Statement(sqlite3* db, const char* sql, const std::vector<Value>& values) {
    ok_ = db && sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok_ && i < values.size(); ++i) ok_ = bind(int(i) + 1, values[i]);
  }
  // Also runs after a failed prepare, where the pointer is null and finalising does nothing.
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Steps to the next row; false at the end or on an error.
  bool nextRow() { return ok_ && sqlite3_step(statement_) == SQLITE_ROW; }
  // For statements that return no rows: one step carries out the whole insert and reports
  // SQLITE_DONE.
  bool run() { return ok_ && sqlite3_step(statement_) == SQLITE_DONE; }

  // Result columns count from 0, unlike parameters. A NULL reads as 0, so nullable columns need
  // isNull first.
  std::int64_t number(int column) { return sqlite3_column_int64(statement_, column); }
  bool isNull(int column) { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
  // Takes the length from SQLite instead of looking for a terminator, so embedded NUL bytes
  // survive; this is also how pictures are read. NULL and zero-length blobs give a null pointer
  // and become "".
  std::string text(int column) {
    auto bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return bytes ? std::string(bytes, std::size_t(sqlite3_column_bytes(statement_, column))) : "";
  }

 private:
  bool bind(int index, const Value& value) {
    // std::visit picks the overload for the type the value holds, so a new alternative in Value
    // needs its own overload here to compile.
    struct Binder {
      sqlite3_stmt* s;
      int i;
      int operator()(Null) const { return sqlite3_bind_null(s, i); }
      int operator()(std::int64_t n) const { return sqlite3_bind_int64(s, i, n); }
      int operator()(const std::string& t) const {
        // SQLITE_TRANSIENT makes SQLite copy the bytes now. The vector of values is a temporary
        // that can be gone before the statement is stepped, as in addPhoto.
        return sqlite3_bind_text(s, i, t.data(), int(t.size()), SQLITE_TRANSIENT);
      }
      int operator()(const Blob& b) const {
        return sqlite3_bind_blob(s, i, b.bytes.data(), int(b.bytes.size()), SQLITE_TRANSIENT);
      }
    };
    return std::visit(Binder{statement_, index}, value) == SQLITE_OK;
  }

  sqlite3_stmt* statement_ = nullptr;
  bool ok_ = false;
};

Database::Database() = default;
Database::~Database() {
  close();
}

std::string Database::open(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  // An open database stays as it is, even if another file is named.
  if (db_) return "";
  std::error_code error;
  // The error is not examined here: if the folder is missing, opening the file fails and reports
  // it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. It holds the message, so the
    // text is copied before the handle is closed.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    return "cannot open " + file.string() + ": " + message;
  }
  // Waits up to 2 seconds for a lock held by another connection before a statement fails as busy.
  sqlite3_busy_timeout(db_, 2000);
  char* message = nullptr;
  // Tables that already exist are left alone, so records survive a restart.
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = "cannot prepare " + file.string() + ": " + (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db_);
    // Back to null, so isOpen is false and a later open can try again.
    db_ = nullptr;
    return text;
  }
  return "";
}

void Database::close() {
  std::lock_guard lock(mutex_);
  // Closing a null handle does nothing, so close may be called repeatedly, or before open.
  sqlite3_close(db_);
  db_ = nullptr;
}

bool Database::isOpen() const {
  std::lock_guard lock(mutex_);
  return db_ != nullptr;
}

// The entry's own id is ignored; SQLite assigns one on insert.
bool Database::addLotteryEntry(const LotteryEntry& e) {
  std::lock_guard lock(mutex_);
  return Statement(db_,
                   "INSERT INTO lottery_entries (received_at, check_in, times, name, phone, "
                   "address) VALUES (?, ?, ?, ?, ?, ?)",
                   {e.receivedAt, optionalText(e.checkIn), optionalNumber(e.times), e.name, e.phone,
                    e.address})
      .run();
}

bool Database::addDeviceRegistration(const DeviceRegistration& r) {
  std::lock_guard lock(mutex_);
  return Statement(db_,
                   "INSERT INTO device_registrations (received_at, type, token) VALUES (?, ?, ?)",
                   {r.receivedAt, r.type, r.token})
      .run();
}

bool Database::addPushToken(const std::string& token, WallSeconds issuedAt) {
  std::lock_guard lock(mutex_);
  // A known token keeps its first issue time, and the call still returns true because an ignored
  // insert also ends in SQLITE_DONE.
  return Statement(db_, "INSERT OR IGNORE INTO push_tokens (token, issued_at) VALUES (?, ?)",
                   {token, issuedAt})
      .run();
}

bool Database::addAnalyticsEvent(const AnalyticsEvent& event) {
  std::lock_guard lock(mutex_);
  return Statement(db_, "INSERT INTO analytics_events (received_at, name) VALUES (?, ?)",
                   {event.receivedAt, event.name})
      .run();
}

std::optional<std::int64_t> Database::addPhoto(const SharedPhoto& photo, const std::string& jpeg) {
  std::lock_guard lock(mutex_);
  // The size column comes from the picture itself, not from the photo record passed in.
  Statement insert(db_,
                   "INSERT INTO shared_photos (received_at, caption, bytes, jpeg) "
                   "VALUES (?, ?, ?, ?)",
                   {photo.receivedAt, photo.caption, std::int64_t(jpeg.size()), Blob{jpeg}});
  if (!insert.run()) return std::nullopt;
  // Read under the same lock as the insert, so another thread's insert cannot replace the id in
  // between.
  return sqlite3_last_insert_rowid(db_);
}

std::vector<LotteryEntry> Database::lotteryEntries() {
  std::lock_guard lock(mutex_);
  std::vector<LotteryEntry> entries;
  Statement rows(db_,
                 "SELECT id, received_at, check_in, times, name, phone, address "
                 "FROM lottery_entries ORDER BY id",
                 {});
  while (rows.nextRow()) {
    LotteryEntry& e = entries.emplace_back();
    e.id = rows.number(0);
    e.receivedAt = rows.number(1);
    // NULL leaves the optional empty, the reverse of optionalText and optionalNumber: a stored 0
    // for times comes back as 0, not as missing.
    if (!rows.isNull(2)) e.checkIn = rows.text(2);
    if (!rows.isNull(3)) e.times = int(rows.number(3));
    e.name = rows.text(4);
    e.phone = rows.text(5);
    e.address = rows.text(6);
  }
  return entries;
}

std::vector<DeviceRegistration> Database::deviceRegistrations() {
  std::lock_guard lock(mutex_);
  std::vector<DeviceRegistration> registrations;
  Statement rows(db_, "SELECT id, received_at, type, token FROM device_registrations ORDER BY id",
                 {});
  while (rows.nextRow()) {
    registrations.push_back({rows.number(0), rows.number(1), rows.text(2), rows.text(3)});
  }
  return registrations;
}

std::vector<AnalyticsEvent> Database::analyticsEvents() {
  std::lock_guard lock(mutex_);
  std::vector<AnalyticsEvent> events;
  Statement rows(db_, "SELECT id, received_at, name FROM analytics_events ORDER BY id", {});
  while (rows.nextRow()) events.push_back({rows.number(0), rows.number(1), rows.text(2)});
  return events;
}

std::vector<SharedPhoto> Database::photos() {
  std::lock_guard lock(mutex_);
  std::vector<SharedPhoto> photos;
  // The jpeg column is left out, so listing does not load the pictures; photoBytes fetches one by
  // id.
  Statement rows(db_, "SELECT id, received_at, caption, bytes FROM shared_photos ORDER BY id", {});
  while (rows.nextRow()) {
    photos.push_back({rows.number(0), rows.number(1), rows.text(2), rows.number(3)});
  }
  return photos;
}

std::optional<std::string> Database::photoBytes(std::int64_t id) {
  std::lock_guard lock(mutex_);
  Statement row(db_, "SELECT jpeg FROM shared_photos WHERE id = ?", {id});
  // An unknown id gives nullopt, while a stored empty picture gives an empty string.
  if (!row.nextRow()) return std::nullopt;
  return row.text(0);
}

bool Database::hasPushToken(const std::string& token) {
  std::lock_guard lock(mutex_);
  // The token is bound twice, once per question mark; a match in either table is enough.
  return Statement(db_,
                   "SELECT 1 FROM push_tokens WHERE token = ? "
                   "UNION SELECT 1 FROM device_registrations WHERE token = ?",
                   {token, token})
      .nextRow();
}

std::vector<std::string> Database::notificationTokens() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> tokens;
  // UNION drops duplicates, so a token that was issued and then registered twice is listed once
  // and gets one notification. No order is promised.
  Statement rows(db_, "SELECT token FROM push_tokens UNION SELECT token FROM device_registrations",
                 {});
  while (rows.nextRow()) tokens.push_back(rows.text(0));
  return tokens;
}

}  // namespace server
