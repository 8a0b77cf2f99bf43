/*
 * Stores pictures as numbered files in one folder, taking the type from the bytes and not from a
 * file name. Files of the app are read whole and then go through the same path as raw bytes.
 * Nothing is cached: the folder is listed again for each add.
 */
#include "platform/core/photo_library.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/core/files.h"

namespace platform {

namespace {

// Caps only what addFile reads, 64 MiB; bytes given straight to add are not measured.
constexpr std::size_t kMaxPictureBytes = 64 * 1024 * 1024;

// The extension a picture's first bytes call for; nothing for anything but PNG and JPEG.
std::optional<std::string_view> pictureExtension(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return ".png";
  if (bytes.starts_with("\xff\xd8\xff")) return ".jpg";
  return std::nullopt;
}

}  // namespace

bool PhotoLibrary::add(std::string_view bytes) {
  auto extension = pictureExtension(bytes);
  if (!extension) return false;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return false;
  // The count is only a starting number: with pictures 1 and 3 left it gives 3, which is taken.
  const int next = static_cast<int>(pictures().size()) + 1;
  return writeNewFile(folder_, names_, *extension, bytes, next).has_value();
}

bool PhotoLibrary::addFile(const Files& files, ImageFolder folder, const std::string& name) {
  const std::filesystem::path file = pictureFile(files, folder, name);
  if (file.empty()) return false;
  auto bytes = Files::readFile(file, kMaxPictureBytes);
  return bytes && add(*bytes);
}

void PhotoLibrary::removeLeftovers() const {
  removeWriteLeftovers(folder_, names_.temporaryPrefix);
}

std::vector<std::string> PhotoLibrary::pictures() const {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder_, error);
  // A missing folder sets the error at once and yields an empty list. A failed type check skips
  // just that entry, because a successful increment clears the error.
  for (const auto end = std::filesystem::directory_iterator(); !error && entries != end;
       entries.increment(error)) {
    std::string name = entries->path().filename().string();
    if (name.starts_with(names_.pictureStem) && entries->is_regular_file(error)) {
      names.push_back(name);
    }
  }
  // Directory order is unspecified; this sorts as text, not by number.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
