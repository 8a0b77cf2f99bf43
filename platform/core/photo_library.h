// The photo library: pictures the user keeps. On the desktop it is a folder (by default one
// named after the app in the user's Pictures folder). A picture is always added under a new
// name; a file already there is never overwritten.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/display.h"
#include "platform/core/files.h"

namespace platform {

class PhotoLibrary {
 public:
  // Pictures are named after `names` (their stem and a number).
  PhotoLibrary(std::filesystem::path folder, FileNames names)
      : folder_(std::move(folder)), names_(std::move(names)) {}

  // Adds a PNG or JPEG picture given as its bytes. False, with nothing added, when the bytes
  // are neither or the picture could not be written whole.
  bool add(std::string_view bytes);
  // Adds a picture file of the app (resources, documents or temporary folder, named as a
  // display image names it). False when it cannot be read or added.
  bool addFile(const Files& files, ImageFolder folder, const std::string& name);

  // Removes what adds that were cut short (the app killed in the middle) left in the folder.
  void removeLeftovers() const;

  const std::filesystem::path& folder() const { return folder_; }
  // The names of the pictures the library holds, in name order.
  std::vector<std::string> pictures() const;

 private:
  std::filesystem::path folder_;
  FileNames names_;
};

}  // namespace platform
