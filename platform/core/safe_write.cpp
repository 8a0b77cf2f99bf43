#include "platform/core/safe_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/core/descriptor.h"

namespace platform {

namespace {

std::atomic<WriteHook*> installedHook{nullptr};

// What the installed hook says of a step: 0 lets it run.
int askHook(WriteStepCall& call) {
  WriteHook* hook = installedHook.load(std::memory_order_acquire);
  return hook != nullptr ? hook->step(call) : 0;
}

// Fails like a system call: -1 with errno set.
int failWith(int error) {
  errno = error;
  return -1;
}

// Runs a call, again while it is interrupted, unless the hook fails it; true when it succeeded.
template <typename Call>
bool retried(WriteStepCall& hookCall, Call call) {
  while (true) {
    const int injected = askHook(hookCall);
    if ((injected != 0 ? failWith(injected) : call()) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

void setWriteHook(WriteHook* hook) {
  installedHook.store(hook, std::memory_order_release);
}

namespace internal {

ScratchFile::ScratchFile(const std::filesystem::path& folder, std::string_view prefix,
                         const std::filesystem::path& target, std::string_view bytes)
    : target_(target), bytes_(bytes), path_((folder / prefix).string() + "XXXXXX") {}

ScratchFile::~ScratchFile() {
  if (present_) ::unlink(path_.c_str());
}

int ScratchFile::step(WriteStep which, const std::filesystem::path& target) const {
  WriteStepCall call{which, target, bytes_};
  return askHook(call);
}

bool ScratchFile::fill() {
  if (const int injected = step(WriteStep::openTemporary, target_); injected != 0) {
    failWith(injected);
    return false;
  }
  Descriptor fd(::mkostemp(path_.data(), O_CLOEXEC));
  if (!fd.valid()) return false;
  present_ = true;
  for (std::string_view rest = bytes_; !rest.empty();) {
    WriteStepCall call{WriteStep::write, target_, bytes_, rest.size()};
    const int injected = askHook(call);
    const ssize_t written =
        injected != 0 ? failWith(injected) : ::write(fd.get(), rest.data(), call.chunk);
    if (written < 0 && errno == EINTR) continue;
    // A write that takes nothing would be asked again for ever.
    if (written <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  WriteStepCall sync{WriteStep::syncFile, target_, bytes_};
  if (!retried(sync, [&] { return ::fsync(fd.get()); })) return false;
  const int injected = step(WriteStep::closeFile, target_);
  return fd.close() && injected == 0;
}

int ScratchFile::renameOver() {
  if (const int injected = step(WriteStep::name, target_); injected != 0) return injected;
  if (::rename(path_.c_str(), target_.c_str()) != 0) return errno;
  present_ = false;
  step(WriteStep::named, target_);
  return 0;
}

int ScratchFile::linkAs(const std::filesystem::path& file) {
  if (const int injected = step(WriteStep::name, target_); injected != 0) return injected;
  if (::link(path_.c_str(), file.c_str()) != 0) return errno;
  step(WriteStep::named, file);
  return 0;
}

bool syncFolderOf(const std::filesystem::path& folder, const std::filesystem::path& file,
                  std::string_view bytes) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return false;
  WriteStepCall call{WriteStep::syncFolder, file, bytes};
  // Some file systems cannot sync a folder at all; the name is then as durable as they allow.
  return retried(call, [&] { return ::fsync(fd.get()); }) || errno == EINVAL;
}

}  // namespace internal

}  // namespace platform
