/*
 * Passes web addresses, quit requests and log lines on to the host or standard error, and keeps a
 * record of each that can be read back later.
 */
#include "platform/core/system.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace platform {

bool isWebAddress(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::size_t rest = 0;
  if (lower.rfind("https://", 0) == 0) {
    rest = 8;
  } else if (lower.rfind("http://", 0) == 0) {
    rest = 7;
  } else {
    return false;
  }
  if (url.size() <= rest) return false;
  // Read as unsigned, UTF-8 bytes from 0x80 up pass; as negative chars they would count as control
  // characters.
  return std::none_of(url.begin(), url.end(),
                      [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool System::openURL(const std::string& url) {
  if (!isWebAddress(url)) return false;
  opened_.push_back(url);
  host_.openBrowser(url);
  return true;
}

void System::quit() {
  quitRequested_ = true;
  host_.quit();
}

void System::log(const std::string& line) {
  console_.push_back(line);
  std::fprintf(stderr, "%s\n", line.c_str());
}

std::optional<std::string> System::environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace platform
