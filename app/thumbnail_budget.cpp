/*
 * Sums the sizes of the files with the thumbnail prefix and, if they exceed the budget, deletes
 * from the least recently modified on until the sum fits.
 */
#include "app/thumbnail_budget.h"

#include <algorithm>

namespace app {

namespace {

// Every thumbnail file begins so (see thumbnailFile).
constexpr std::string_view kThumbnailPrefix = "video_";

}  // namespace

void keepThumbnailsWithin(platform::Files& files, std::uint64_t budget, std::string_view kept) {
  auto thumbnails = files.list(platform::Folder::Temporary, kThumbnailPrefix);
  std::uint64_t total = 0;
  for (const auto& [name, stamp] : thumbnails) total += stamp.size;
  if (total <= budget) return;
  std::sort(thumbnails.begin(), thumbnails.end(), [](const auto& a, const auto& b) {
    return a.second.modifiedNanoseconds < b.second.modifiedNanoseconds;
  });
  for (const auto& [name, stamp] : thumbnails) {
    if (total <= budget) return;
    // A file kept or not removable still counts, so the total may end above the budget.
    if (name == kept || !files.remove(platform::Folder::Temporary, name)) continue;
    total -= stamp.size;
  }
}

}  // namespace app
