// A seam in the safe writes of the file layer: an installed hook hears of every step of every
// write and may fail it as a full or failing disk would. Tests install one to bring disk faults
// on, and the headless backend's write journal one to tell a crash test which writes finished.
// Normal runs install none; a step then costs one atomic load.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace platform {

// The steps of a safe write, in order: a temporary file in the target's folder gets every byte,
// is synced and closed, takes the target's name (a rename, or a link for a new numbered file),
// and the folder is synced. `named` comes right after the name was taken.
enum class WriteStep { openTemporary, write, syncFile, closeFile, name, named, syncFolder };

struct WriteStepCall {
  WriteStep step;
  // The file being written; a new numbered file is its folder until it is named.
  const std::filesystem::path& target;
  // Everything the write puts into the file.
  std::string_view bytes;
  // For `write`: the bytes this system call is asked to take. A hook may lower it.
  std::size_t chunk = 0;
};

class WriteHook {
 public:
  virtual ~WriteHook() = default;
  // Before each step (after it, for `named`): 0 lets the step run, an errno value fails it with
  // that error instead. Called on whichever thread writes.
  virtual int step(WriteStepCall& call) = 0;
};

// Installs the hook (nullptr removes it). The caller keeps it alive while it is installed and
// installs or removes it only while no write is running.
void setWriteHook(WriteHook* hook);

}  // namespace platform
