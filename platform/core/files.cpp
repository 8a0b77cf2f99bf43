/*
 * Reads, replaces, lists and numbers whole files with POSIX calls. The methods that take a name
 * refuse one that isPlainName rejects before joining it to a folder, so nothing outside the three
 * folders is reached by name. Reading opens the file first and then checks and measures the open
 * descriptor. Both kinds of write fill a ScratchFile before its content gets the final name, by
 * rename when replacing and by link when adding, and sync the folder last; changing that order
 * could expose a half-written file.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/core/descriptor.h"
#include "platform/core/safe_write.h"

namespace platform {

namespace {

using internal::Descriptor;
using internal::ScratchFile;
using internal::syncFolderOf;

constexpr std::size_t kMaxPlainFileName = 128;
constexpr std::size_t kReadChunk = 64 * 1024;
// Exclusive: 999999 is the last number tried.
constexpr int kMaxNumberedFiles = 1000000;
// Far above the tick of the clock that stamps file times (a jiffy, at most 10 ms).
constexpr std::int64_t kFileClockTickNanoseconds = 50'000'000;

// Appends up to `limit` bytes of the file to `content`; false on a read error or more bytes.
// Reads to the end straight into `content`, sized for the `expected` bytes and one more, so
// that a file grown since it was measured is noticed and read on; false beyond `limit`.
bool readAll(int fd, std::size_t expected, std::size_t limit, std::string& content) {
  // The spare byte lets the end be seen without growing: a 10-byte file gets an 11-byte buffer,
  // the first read fills 10 and the second returns 0.
  content.resize(std::min(expected, limit) + 1);
  std::size_t have = 0;
  while (true) {
    // `have` is at most `limit` here, so this adds at least one byte. A read into no space would
    // return 0 and pass for the end of the file.
    if (have == content.size()) content.resize(std::min(limit + 1, have + kReadChunk));
    const ssize_t got = ::read(fd, content.data() + have, content.size() - have);
    if (got < 0) {
      // A signal came before any byte was read; the same read is simply tried again.
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
    // The buffer may hold one byte beyond the limit, which tells a file of exactly `limit` bytes
    // from a longer one.
    if (have > limit) return false;
  }
  content.resize(have);
  return true;
}

std::int64_t nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// stem0001.ext, stem0002.ext, ... stem12345.ext: at least four digits.
std::string numberedName(std::string_view stem, int number, std::string_view extension) {
  const std::string digits = std::to_string(number);
  // 7 gives "0007" and 12345 stays as it is; the min keeps the unsigned subtraction from wrapping
  // for five digits or more.
  return std::string(stem) + std::string(4 - std::min<std::size_t>(4, digits.size()), '0') +
         digits + std::string(extension);
}

bool isRegularFile(const std::filesystem::path& file) {
  struct stat info {};
  // lstat does not follow a symbolic link, so a link counts as no regular file even when it points
  // to one.
  return ::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// Only stores the paths: folders are neither created nor checked here, and leftovers stay until
// removeLeftovers is called.
Files::Files(std::filesystem::path documents, std::filesystem::path temporary,
             std::filesystem::path resources, std::string temporaryPrefix)
    : documents_(std::move(documents)),
      temporary_(std::move(temporary)),
      resources_(std::move(resources)),
      temporaryPrefix_(std::move(temporaryPrefix)) {}

std::filesystem::path Files::folder(Folder which) const {
  switch (which) {
    case Folder::Documents:
      return documents_;
    case Folder::Temporary:
      return temporary_;
    case Folder::Resources:
      return resources_;
  }
  return documents_;
}

std::filesystem::path Files::path(Folder which, std::string_view name) const {
  if (!isPlainName(name)) return {};
  return folder(which) / name;
}

std::optional<std::string> Files::read(Folder which, std::string_view name,
                                       std::size_t maxBytes) const {
  if (!isPlainName(name)) return std::nullopt;
  return readFile(path(which, name), maxBytes);
}

std::optional<std::string> Files::readFile(const std::filesystem::path& file,
                                           std::size_t maxBytes) {
  // Non-blocking, so that a named pipe put in place of a file cannot stall the app.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!fd.valid()) return std::nullopt;
  struct stat info {};
  // Asking the descriptor rather than the path checks the very file that will be read, even if the
  // name has been given to another since.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  // Refuses a large file before memory is set aside for it; readAll applies the limit again in
  // case the file grows.
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return std::nullopt;
  std::string content;
  if (!readAll(fd.get(), static_cast<std::size_t>(info.st_size), maxBytes, content)) {
    return std::nullopt;
  }
  return content;
}

bool Files::write(Folder which, std::string_view name, std::string_view bytes) {
  if (!isPlainName(name)) return false;
  const std::filesystem::path target = path(which, name);
  ScratchFile scratch(folder(which), temporaryPrefix_, target, bytes);
  // Each step runs only if the one before succeeded, so a failed fill never touches the target.
  return scratch.fill() && scratch.renameOver() == 0 && syncFolderOf(folder(which), target, bytes);
}

bool Files::writeChanged(Folder which, std::string_view name, std::string_view bytes) {
  const std::optional<FileStamp> existing = stamp(which, name);
  // The size bounds the read as well: a file that grew after its stamp was taken gives no value,
  // compares unequal and is written anew.
  if (existing && existing->size == bytes.size() && read(which, name, bytes.size()) == bytes) {
    return true;
  }
  return write(which, name, bytes);
}

bool Files::remove(Folder which, std::string_view name) {
  if (!isPlainName(name)) return false;
  // errno is looked at only after unlink has failed, so an old value cannot matter.
  return ::unlink(path(which, name).c_str()) == 0 || errno == ENOENT;
}

bool Files::exists(Folder which, std::string_view name) const {
  return isPlainName(name) && isRegularFile(path(which, name));
}

std::optional<FileStamp> Files::stamp(Folder which, std::string_view name) const {
  struct stat info {};
  if (!isPlainName(name) || ::lstat(path(which, name).c_str(), &info) != 0 ||
      !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  // The status time is kept because a program can set the modification time back, but doing so
  // moves the status time on.
  return FileStamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                   static_cast<std::uint64_t>(info.st_size), nanoseconds(info.st_mtim),
                   nanoseconds(info.st_ctim)};
}

std::vector<std::pair<std::string, FileStamp>> Files::list(Folder which,
                                                           std::string_view prefix) const {
  std::vector<std::pair<std::string, FileStamp>> found;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder(which), error);
  // A folder that is missing or cannot be opened gives an empty list instead of an exception; an
  // error midway ends the list with what was found so far.
  for (const auto end = std::filesystem::directory_iterator(); !error && entries != end;
       entries.increment(error)) {
    std::string name = entries->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    // Directories, links, names with a leading dot and files removed since the entry was read have
    // no stamp and are left out.
    if (std::optional<FileStamp> fileStamp = stamp(which, name)) {
      found.emplace_back(std::move(name), *fileStamp);
    }
  }
  return found;
}

bool Files::settled(const FileStamp& stamp) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // The later time decides: a change 30 ms ago is not settled, one 80 ms ago is. A stamp ahead of
  // the clock, after the clock was set back, stays unsettled until the clock passes it.
  const std::int64_t latest = std::max(stamp.modifiedNanoseconds, stamp.changedNanoseconds);
  return nanoseconds(now) - latest > kFileClockTickNanoseconds;
}

void Files::removeLeftovers(Folder which) {
  removeWriteLeftovers(folder(which), temporaryPrefix_);
}

// The explicit length 2 keeps the NUL in the searched set; as a plain C string the literal would
// end after the slash.
bool Files::isPlainName(std::string_view name) {
  // A name with a leading dot is refused as a whole ("." and "..", a write's temporary file).
  return !name.empty() && !name.starts_with('.') &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// Works byte by byte after the cut: "a b.png" becomes "a_b_png", and a two-byte UTF-8 letter
// becomes two underscores. Different texts can give the same name, as "a.b" and "a b" do.
std::string Files::plainFileName(std::string_view text) {
  std::string name(text.substr(0, kMaxPlainFileName));
  std::replace_if(
      name.begin(), name.end(),
      [](unsigned char c) {
        bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
        return !kept;
      },
      '_');
  return name.empty() ? "_" : name;
}

// Goes by the prefix alone, so run it before any write starts in the folder, and never with an
// empty prefix, which every name matches.
void removeWriteLeftovers(const std::filesystem::path& folder, std::string_view temporaryPrefix) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  for (const auto end = std::filesystem::directory_iterator(); !error && entries != end;
       entries.increment(error)) {
    const std::filesystem::path& file = entries->path();
    if (file.filename().string().starts_with(temporaryPrefix) && isRegularFile(file)) {
      ::unlink(file.c_str());
    }
  }
}

std::optional<std::string> writeNewFile(const std::filesystem::path& folder, const FileNames& names,
                                        std::string_view extension, std::string_view bytes,
                                        int firstNumber) {
  ScratchFile scratch(folder, names.temporaryPrefix, folder, bytes);
  if (!scratch.fill()) return std::nullopt;
  std::optional<std::string> stored;
  // A link refuses a name that exists, so a file that appeared meanwhile (another process,
  // another app) is never replaced; the next number is tried instead.
  for (int number = std::max(firstNumber, 1); !stored && number < kMaxNumberedFiles; ++number) {
    // The extension must bring its own dot. With 0001 and 0002 taken and `firstNumber` 1, two
    // links fail with EEXIST and 0003 is stored.
    const std::string name = numberedName(names.pictureStem, number, extension);
    const int error = scratch.linkAs(folder / name);
    if (error == 0) {
      stored = name;
    } else if (error != EEXIST) {
      // Other errors would most likely meet the next number too, so the search stops.
      return std::nullopt;
    }
  }
  // A name the folder may not keep is taken back, so that a failure adds nothing.
  if (stored && !syncFolderOf(folder, folder / *stored, bytes)) {
    ::unlink((folder / *stored).c_str());
    return std::nullopt;
  }
  // Still empty when every number up to the last was taken.
  return stored;
}

}  // namespace platform
