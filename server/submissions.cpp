// Lottery entry and device registration checks.
#include "server/submissions.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "server/utf8.h"

namespace server {
namespace {

// Problem text for a field that is absent, doubled, empty, too long or not UTF-8.
std::string checkText(const FormFields& fields, std::string_view name, std::size_t maxBytes,
                      std::string& value) {
  // Each test relies on the one before it: the value is dereferenced only once it is known to
  // exist. The caller's value is written on success alone, so after a problem it still holds what
  // it held before.
  auto found = singleField(fields, name);
  std::string field(name);
  if (!found) return "field " + field + " missing or given twice";
  if (found->empty()) return "field " + field + " empty";
  // The bound is exclusive and counts bytes. With 300 a field may hold 299 bytes, which is 99
  // Chinese characters of three bytes each.
  if (found->size() >= maxBytes) return "field " + field + " too long";
  if (!isValidUtf8(*found)) return "field " + field + " not UTF-8";
  value = std::move(*found);
  return "";
}

// Kept as text so that the match is exact: "07" or "7 " is refused, though std::stoi would read
// both as 7.
constexpr std::array<std::string_view, 4> kLotteryTimes = {"3", "7", "14", "21"};

std::string readFirstField(const FormFields& fields, LotteryEntry& entry) {
  bool hasCheckIn = singleField(fields, "checkIn").has_value();
  bool hasTimes = singleField(fields, "times").has_value();
  // Equal flags mean that both fields or neither can be read, and the entry needs one and not the
  // other.
  if (hasCheckIn == hasTimes) return "exactly one of checkIn and times expected";
  std::string value;
  if (hasCheckIn) {
    auto problem = checkText(fields, "checkIn", kMaxEntryFieldBytes, value);
    if (problem.empty()) entry.checkIn = value;
    return problem;
  }
  auto problem = checkText(fields, "times", kMaxEntryFieldBytes, value);
  if (!problem.empty()) return problem;
  if (std::find(kLotteryTimes.begin(), kLotteryTimes.end(), value) == kLotteryTimes.end()) {
    return "field times must be 3, 7, 14 or 21";
  }
  // std::stoi cannot throw here, since the search above lets through only the four listed numbers.
  entry.times = std::stoi(value);
  return "";
}

}  // namespace

Submission<LotteryEntry> readLotteryEntry(const FormFields& fields, WallSeconds now) {
  LotteryEntry entry;
  entry.receivedAt = now;
  std::string problem = readFirstField(fields, entry);
  // Once a problem is set the remaining fields are skipped, so the sender hears of the first one
  // in the order checkIn or times, name, phone, address.
  for (auto [name, target] : {std::pair{"name", &entry.name}, std::pair{"phone", &entry.phone},
                              std::pair{"address", &entry.address}}) {
    if (problem.empty()) problem = checkText(fields, name, kMaxEntryFieldBytes, *target);
  }
  // A partly filled entry is dropped here, so a record is given only when the problem text is
  // empty.
  if (!problem.empty()) return {std::nullopt, problem};
  return {entry, ""};
}

Submission<DeviceRegistration> readDeviceRegistration(const FormFields& fields, WallSeconds now) {
  DeviceRegistration registration;
  registration.receivedAt = now;
  std::string problem = checkText(fields, "type", 16, registration.type);
  if (problem.empty() && registration.type != "ios" && registration.type != "android") {
    problem = "field type must be ios or android";
  }
  if (problem.empty()) problem = checkText(fields, "token", 4096, registration.token);
  // After an earlier problem the token may still be empty, for which all_of gives true; the
  // earlier text is kept either way. Bytes from 0x80 up fail whether char is signed (they are
  // negative) or unsigned (they exceed 0x7E). The space is refused as well.
  bool printable = std::all_of(registration.token.begin(), registration.token.end(),
                               [](char c) { return c > ' ' && c < 0x7F; });
  if (problem.empty() && !printable) problem = "field token must be printable ASCII";
  if (!problem.empty()) return {std::nullopt, problem};
  return {registration, ""};
}

}  // namespace server
