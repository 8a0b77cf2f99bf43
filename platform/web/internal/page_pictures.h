// The pictures of one page, by whole address: which ones the page names, and those that have
// arrived and decoded. Pictures come from outside, so their count and their decoded size are
// bounded; a file that is not a PNG or JPEG picture is simply left out of the page.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/render/cairo_handles.h"

namespace platform::web {

class PagePictures {
 public:
  static constexpr std::size_t kMostPictures = 64;
  static constexpr long long kMostPixels = 16LL * 1024 * 1024;

  // Records that the page shows the picture at `address` (once, up to the bound).
  void want(const std::string& address);
  const std::vector<std::string>& wanted() const { return wanted_; }
  // Decodes the fetched bytes; false when they are not a picture or the bound is reached.
  bool store(const std::string& address, const std::string& bytes);
  // The decoded picture, or null while it has not arrived (or never will).
  cairo_surface_t* picture(const std::string& address) const;
  Size size(const std::string& address) const;

 private:
  std::vector<std::string> wanted_;
  std::map<std::string, render::SurfacePtr> decoded_;
  long long pixels_ = 0;
};

}  // namespace platform::web
