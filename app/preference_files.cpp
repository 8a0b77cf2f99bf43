/*
 * Decides for each write whether to skip it, compare first or write outright, using two records
 * kept per file name: the last bytes with their stamp, and the names whose last write failed.
 * Every write that is not skipped updates both records, and the next call relies on them.
 */
#include "app/preference_files.h"

#include <optional>

namespace app {

using platform::FileStamp;
using platform::Folder;

bool PreferenceFiles::write(std::string_view name, std::string_view bytes) {
  const std::optional<FileStamp> stamp = files_.stamp(Folder::Documents, name);
  auto known = written_.find(name);
  if (stamp && known != written_.end() && known->second.settled && known->second.stamp == *stamp &&
      known->second.bytes == bytes) {
    return true;
  }
  // Not written by this store, changed since, or stamped too recently: only its bytes can tell.
  const auto failed = failed_.find(name);
  const bool failedBefore = failed != failed_.end();
  if (failedBefore) failed_.erase(failed);
  // The failure mark is taken off before this attempt and put back only if it fails too, so one
  // success returns the file to comparing.
  const bool written = failedBefore ? files_.write(Folder::Documents, name, bytes)
                                    : files_.writeChanged(Folder::Documents, name, bytes);
  if (!written) failed_.emplace(name);
  // The stamp is taken again because the write may have changed it. A failed write passes none,
  // which drops the record so that the next call cannot be skipped.
  remember(name, bytes, written ? files_.stamp(Folder::Documents, name) : std::nullopt);
  return written;
}

void PreferenceFiles::remember(std::string_view name, std::string_view bytes,
                               const std::optional<FileStamp>& stamp) {
  auto known = written_.find(name);
  if (!stamp) {
    if (known != written_.end()) written_.erase(known);
  } else if (known != written_.end()) {
    known->second = Written{std::string(bytes), *stamp, platform::Files::settled(*stamp)};
  } else {
    written_.emplace(std::string(name),
                     Written{std::string(bytes), *stamp, platform::Files::settled(*stamp)});
  }
}

}  // namespace app
