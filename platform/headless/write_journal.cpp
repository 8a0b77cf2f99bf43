/*
 * Hashes file contents and appends journal lines from the write hook's calls. The journal owns its
 * descriptor from open until destruction, and keeps no other state between steps.
 */
#include "platform/headless/write_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform::headless {

std::string journalHash(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001b3ull;
  // Sixteen digits and the closing NUL; the format pads with zeros, so the width never varies.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::unique_ptr<WriteJournal> WriteJournal::open(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  return std::unique_ptr<WriteJournal>(new WriteJournal(fd));
}

WriteJournal::~WriteJournal() {
  ::close(fd_);
}

int WriteJournal::step(WriteStepCall& call) {
  // Only the steps just before and just after naming are journalled; the others pass through with
  // the same 0.
  if (call.step != WriteStep::name && call.step != WriteStep::named) return 0;
  const std::string line = std::string(call.step == WriteStep::name ? "begin " : "done ") +
                           call.target.string() + " " + journalHash(call.bytes) + "\n";
  // One system call a line, so a kill never leaves half a line; a journal that cannot be
  // written stops nothing.
  [[maybe_unused]] const ssize_t written = ::write(fd_, line.data(), line.size());
  return 0;
}

}  // namespace platform::headless
