// Checks of what the app posts: lottery entries and device registrations. Each read gives
// the record, or the reason it was refused.
#pragma once

#include <optional>
#include <string>

#include "server/form_fields.h"
#include "server/records.h"

namespace server {

// A field of a lottery entry holds fewer bytes than this (the app's form keeps 299).
inline constexpr std::size_t kMaxEntryFieldBytes = 300;

template <typename Record>
struct Submission {
  std::optional<Record> record;
  std::string problem;
};

Submission<LotteryEntry> readLotteryEntry(const FormFields& fields, WallSeconds now);
Submission<DeviceRegistration> readDeviceRegistration(const FormFields& fields, WallSeconds now);

}  // namespace server
