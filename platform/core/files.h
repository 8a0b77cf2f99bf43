// The app's three folders (documents, temporary, resources) and whole-file access inside
// them. Every name is a plain file name directly inside its folder, so no caller can reach
// another folder, and every write replaces its file whole or not at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class Folder { Documents, Temporary, Resources };

// What one stat tells of a regular file: which file it is (device and inode: a replacing write
// makes a new one), its size and when its content and its status last changed. File times
// advance in ticks of the system's coarse clock, so a change made within the tick of the stamp
// may leave it the same; once the stamp is settled (Files::settled), any change shows.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNanoseconds = 0;
  std::int64_t changedNanoseconds = 0;

  bool operator==(const FileStamp&) const = default;
};

// The names an app's files take, so that they are told apart from other programs' in a shared
// folder (a photo library): the prefix of a write's temporary file, removed at start when a kill
// left one, and the stem of the photo library's pictures. An app gives its own. The prefix
// begins with a dot, which no plain name may, so no caller can write or read such a file and
// removing leftovers never removes a real one.
struct FileNames {
  std::string temporaryPrefix = ".app-tmp-";
  std::string pictureStem = "picture_";
};

class Files {
 public:
  // Reads larger than this give no value unless the caller asks for more.
  static constexpr std::size_t kDefaultMaxRead = 64 * 1024 * 1024;

  Files(std::filesystem::path documents, std::filesystem::path temporary,
        std::filesystem::path resources, std::string temporaryPrefix);

  std::filesystem::path folder(Folder which) const;
  // The file's full path, or an empty path when `name` is not a plain file name.
  std::filesystem::path path(Folder which, std::string_view name) const;

  // The whole content of a regular file; no value when it is missing, is not a regular file
  // (a directory, a symbolic link), cannot be read or holds more than `maxBytes`.
  std::optional<std::string> read(Folder which, std::string_view name,
                                  std::size_t maxBytes = kDefaultMaxRead) const;
  // The same for a file anywhere (a picture of the resource folder's subfolders, a file the
  // tester configured).
  static std::optional<std::string> readFile(const std::filesystem::path& file,
                                             std::size_t maxBytes = kDefaultMaxRead);
  // Replaces the file whole: a temporary file in the same folder gets every byte and is
  // synced, renamed over the old file, and the folder is synced. On any failure false is
  // returned and no temporary file is left; the old file stays as it was, unless only the
  // folder's sync failed: then the rename is done, and the file holds the new bytes whole.
  bool write(Folder which, std::string_view name, std::string_view bytes);
  // Writes as `write` does, unless the file already holds exactly these bytes (it is read back
  // first when its size matches): then it is left as it is, and true is returned.
  bool writeChanged(Folder which, std::string_view name, std::string_view bytes);
  // True when no file of that name is left (removed now, or there was none).
  bool remove(Folder which, std::string_view name);
  // True when a regular file of that name exists.
  bool exists(Folder which, std::string_view name) const;
  // The stamp of a regular file of that name; no value when there is none.
  std::optional<FileStamp> stamp(Folder which, std::string_view name) const;
  // The regular files of the folder whose names begin with `prefix`, with their stamps, in no
  // particular order.
  std::vector<std::pair<std::string, FileStamp>> list(Folder which, std::string_view prefix) const;
  // True when the clock has moved on well past the stamp's times, so that any later change to
  // the file gives it a different stamp.
  static bool settled(const FileStamp& stamp);
  // Removes the temporary files that interrupted writes left behind.
  void removeLeftovers(Folder which);

  // Whether `name` may be given to the operations above: not empty, no leading dot (so not
  // "." or "..", nor a name of the temporary files of writes), no '/' or NUL byte.
  static bool isPlainName(std::string_view name);
  // Reduces server-given text to a plain file name directly inside a folder: keeps
  // [A-Za-z0-9_-], replaces every other byte by '_', never empty, bounded length.
  static std::string plainFileName(std::string_view text);

 private:
  std::filesystem::path documents_;
  std::filesystem::path temporary_;
  std::filesystem::path resources_;
  std::string temporaryPrefix_;
};

// Writes `bytes` whole into a new file of `folder` named stem, a number of at least four
// digits (from `firstNumber` up, the first free one) and extension; a file already there is
// never replaced. The new file's name, or nothing, with no file added, when it could not be
// written whole or its folder could not be synced.
std::optional<std::string> writeNewFile(const std::filesystem::path& folder, const FileNames& names,
                                        std::string_view extension, std::string_view bytes,
                                        int firstNumber = 1);

// Removes the temporary files that interrupted writes left in a folder (a missing one has none).
void removeWriteLeftovers(const std::filesystem::path& folder, std::string_view temporaryPrefix);

}  // namespace platform
