// The catalogue's video pages: a short page for each level-3 video, made from the videos
// document, so that a video the operator adds to a list has its page at once.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace server {

// The page of the level-3 video whose `url` is `path` ("/videos/12_1.html"), with its name
// and the names of the entries above it; nothing when no video of `videos` has that url.
std::optional<std::string> videoPage(const nlohmann::json& videos, const std::string& path);

}  // namespace server
