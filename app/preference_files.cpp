#include "app/preference_files.h"

#include <optional>

namespace app {

using platform::FileStamp;
using platform::Folder;

bool PreferenceFiles::write(std::string_view name, std::string_view bytes) {
  std::optional<FileStamp> stamp = files_.stamp(Folder::Documents, name);
  if (stamp && holds(name, bytes, *stamp)) return true;
  const bool written = files_.write(Folder::Documents, name, bytes);
  stamp = written ? files_.stamp(Folder::Documents, name) : std::nullopt;
  remember(name, bytes, stamp);
  return written;
}

bool PreferenceFiles::holds(std::string_view name, std::string_view bytes, const FileStamp& stamp) {
  auto known = written_.find(name);
  if (known != written_.end() && known->second.stamp == stamp) {
    if (known->second.bytes != bytes) return false;
    if (known->second.settled) return true;
  }
  // Not written by this store, changed since, or stamped too recently: only its bytes can tell.
  if (stamp.size != bytes.size()) return false;
  if (files_.read(Folder::Documents, name, bytes.size()) != bytes) return false;
  remember(name, bytes, stamp);
  return true;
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
