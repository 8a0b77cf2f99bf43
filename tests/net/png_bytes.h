// PNG files made on the fly: the tests commit no binary pictures.
#pragma once

#include <string>

namespace nettest {

// A whole PNG of `width` by `height` pixels.
std::string pngBytes(int width, int height);

}  // namespace nettest
