/*
 * Keeps a page's list of wanted picture addresses apart from the pictures decoded so far, so a
 * lookup can fail simply because nothing has been stored yet. One pixel budget is shared by the
 * whole page and shrinks with each stored picture.
 */
#include "platform/web/internal/page_pictures.h"

#include <algorithm>

#include "platform/render/picture_decoding.h"

namespace platform::web {

void PagePictures::want(const std::string& address) {
  if (wanted_.size() >= kMostPictures) return;
  if (std::find(wanted_.begin(), wanted_.end(), address) == wanted_.end())
    wanted_.push_back(address);
}

bool PagePictures::store(const std::string& address, const std::string& bytes) {
  // The page's budget is checked against the size the header declares, before decoding.
  render::SurfacePtr picture = render::decodePictureBytes(bytes, kMostPixels - pixels_);
  if (!picture) return false;
  // Widened before multiplying so the product cannot overflow int. A 1000 by 800 picture takes
  // 800000 from the budget of 16777216.
  pixels_ += static_cast<long long>(cairo_image_surface_get_width(picture.get())) *
             cairo_image_surface_get_height(picture.get());
  decoded_[address] = std::move(picture);
  return true;
}

// The map keeps ownership of the surface; callers must not destroy it.
cairo_surface_t* PagePictures::picture(const std::string& address) const {
  auto found = decoded_.find(address);
  return found == decoded_.end() ? nullptr : found->second.get();
}

Size PagePictures::size(const std::string& address) const {
  cairo_surface_t* surface = picture(address);
  if (surface == nullptr) return {};
  return {static_cast<double>(cairo_image_surface_get_width(surface)),
          static_cast<double>(cairo_image_surface_get_height(surface))};
}

}  // namespace platform::web
