// The system calls of the file layer's safe writes, each step first put to the installed write
// hook. Internal to platform/core: callers use Files and writeNewFile.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/write_hook.h"

namespace platform::internal {

// A temporary file in a folder that gets a write's bytes; removed again unless it was renamed.
class ScratchFile {
 public:
  // Temporary files start with `prefix`; `target` names the file being written for the hook.
  ScratchFile(const std::filesystem::path& folder, std::string_view prefix,
              const std::filesystem::path& target, std::string_view bytes);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Creates the file and gives it every byte, synced and closed; false when any step failed.
  bool fill();
  // Renames it over `target`; 0, or the errno value of the failure.
  int renameOver();
  // Gives it the new name `file` as well (a name that exists is never replaced: EEXIST); 0, or
  // the errno value of the failure.
  int linkAs(const std::filesystem::path& file);

 private:
  int step(WriteStep step, const std::filesystem::path& target) const;

  std::filesystem::path target_;
  std::string_view bytes_;
  std::string path_;
  bool present_ = false;
};

// Syncs the folder that now names `file`, so that the name survives a power loss.
bool syncFolderOf(const std::filesystem::path& folder, const std::filesystem::path& file,
                  std::string_view bytes);

}  // namespace platform::internal
