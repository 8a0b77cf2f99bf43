// PNG files made on the fly: the tests commit no binary pictures.
#pragma once

#include <string>

namespace nettest {

// A whole PNG of `width` by `height` pixels.
std::string pngBytes(int width, int height);

// A PNG of a few kilobytes whose header (with a sound checksum) declares `width` × `height`:
// the pixel data that follows is that of a small picture, far too little for the size claimed.
std::string pngDeclaring(int width, int height);

}  // namespace nettest
