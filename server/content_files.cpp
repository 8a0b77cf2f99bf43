// Safe lookup of served files.
#include "server/content_files.h"

#include <array>
#include <fstream>
#include <sstream>

namespace server {
namespace {

// Turns a request path into the bytes and media type of a file. The path is checked and rebuilt
// segment by segment, then its extension is looked up in a fixed table; the disk is touched only
// when both succeed. The folders are then tried in order, and a refusal for whatever reason comes
// back as nullopt.
struct MediaType {
  std::string_view extension;
  std::string_view type;
};

constexpr std::array<MediaType, 8> kMediaTypes{{
    {".html", "text/html; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".gif", "image/gif"},
    {".svg", "image/svg+xml"},
    {".txt", "text/plain; charset=utf-8"},
}};

constexpr std::uintmax_t kMaxFileBytes = 64 * 1024 * 1024;

// The path below a folder, or nullopt when a segment is empty, hidden or odd.
std::optional<std::filesystem::path> relativePath(std::string_view requestPath) {
  if (!requestPath.starts_with('/')) return std::nullopt;
  requestPath.remove_prefix(1);
  std::filesystem::path relative;
  while (true) {
    std::size_t slash = requestPath.find('/');
    std::string_view segment = requestPath.substr(0, slash);
    // The last segment is checked too, so "/" and "/news/" end in an empty one and are refused.
    // The explicit length 3 keeps the NUL in the set.
    if (segment.empty() || segment.starts_with('.') ||
        segment.find_first_of(std::string_view("\\\0:", 3)) != std::string_view::npos) {
      return std::nullopt;
    }
    relative /= std::string(segment);
    if (slash == std::string_view::npos) return relative;
    requestPath.remove_prefix(slash + 1);
  }
}

// The file `path` names with every link followed, when it lies inside `folder`: a link of the
// content folder may point elsewhere in it, never out of it.
std::optional<std::filesystem::path> insideFolder(const std::filesystem::path& folder,
                                                  const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path root = std::filesystem::canonical(folder, error);
  if (error) return std::nullopt;
  std::filesystem::path real = std::filesystem::canonical(path, error);
  if (error) return std::nullopt;
  const auto [inRoot, inReal] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (inRoot != root.end()) return std::nullopt;
  return real;
}

std::optional<std::string_view> mediaTypeOf(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (const auto& row : kMediaTypes) {
    if (row.extension == extension) return row.type;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ContentFile> readContentFile(const std::vector<std::filesystem::path>& folders,
                                           std::string_view requestPath) {
  auto relative = relativePath(requestPath);
  if (!relative) return std::nullopt;
  auto type = mediaTypeOf(*relative);
  if (!type) return std::nullopt;
  for (const auto& folder : folders) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(folder / *relative, error)) continue;
    const std::optional<std::filesystem::path> inside = insideFolder(folder, folder / *relative);
    if (!inside) return std::nullopt;
    const std::filesystem::path& path = *inside;
    if (std::filesystem::file_size(path, error) > kMaxFileBytes || error) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (!file) return std::nullopt;
    return ContentFile{bytes.str(), std::string(*type)};
  }
  return std::nullopt;
}

}  // namespace server
