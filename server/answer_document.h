// Turns a content document into the answer of one request.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "server/time_text.h"

namespace server {

// Relative times ("today-1d") become Taipei time texts of `now`, and address fields
// (`url`, `image`, `image_1` .. `image_4`) that start with "/" are prefixed with `base`,
// so that pictures and pages point back at this server on whatever port it runs.
nlohmann::json answerDocument(nlohmann::json document, WallSeconds now, const std::string& base);

}  // namespace server
