// Files of the content folders named by request paths: pages, style sheets and pictures.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct ContentFile {
  std::string bytes;
  std::string mediaType;
};

// The file at `requestPath` ("/news/a.html") in the first folder that has it. Only plain
// names are followed (no "..", no hidden names) and only the media types the server
// knows are served, so a request never reaches outside the folders or their documents.
std::optional<ContentFile> readContentFile(const std::vector<std::filesystem::path>& folders,
                                           std::string_view requestPath);

}  // namespace server
