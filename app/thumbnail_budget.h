// The video lists' thumbnails in the temporary folder, kept within a size budget: a long list
// scrolled through leaves no more than this behind, the oldest pictures going first.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/files.h"

namespace app {

inline constexpr std::uint64_t kThumbnailBudget = 8 * 1024 * 1024;

// Removes the oldest thumbnails until they hold at most `budget` bytes together; `kept` (the
// one just stored, which a row is about to show) stays.
void keepThumbnailsWithin(platform::Files& files, std::uint64_t budget, std::string_view kept);

}  // namespace app
