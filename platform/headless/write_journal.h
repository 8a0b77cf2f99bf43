// The headless run's write journal (--write-journal FILE): a line for every file write the app
// is about to give its name, and one once it has it, so that a test that kills the app at any
// moment knows which writes finished and which one was under way.
//   begin <file> <FNV-1a hash of the bytes, 16 hex digits>
//   done <file> <hash>
// A new numbered file (the photo library's) begins as its folder and is done as itself.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/write_hook.h"

namespace platform::headless {

// The hash the journal gives bytes: FNV-1a of 64 bits, as 16 hex digits.
std::string journalHash(std::string_view bytes);

class WriteJournal : public WriteHook {
 public:
  // Appends to `file`; nothing when it cannot be opened.
  static std::unique_ptr<WriteJournal> open(const std::filesystem::path& file);
  ~WriteJournal() override;
  WriteJournal(const WriteJournal&) = delete;
  WriteJournal& operator=(const WriteJournal&) = delete;

  int step(WriteStepCall& call) override;

 private:
  explicit WriteJournal(int fd) : fd_(fd) {}

  int fd_;
};

}  // namespace platform::headless
