// A picture in memory that the renderer draws into, and the writers that save it as PNG or JPEG.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform::render {

// Pixels laid out as a Canvas holds them, wherever they are (a window's texture), with
// `pitch` bytes from one row to the next.
struct PixelView {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

// Premultiplied ARGB32 pixels row by row, each a native-endian 0xAARRGGBB word: cairo's
// ARGB32 layout and SDL's ARGB8888, so a frame goes to the window without conversion.
struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Canvas() = default;
  Canvas(int w, int h) { resize(w, h); }
  // Sets the size; the pixels become transparent black.
  void resize(int w, int h);
  PixelView view() { return {pixels.data(), width, height, width * 4}; }
  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// Both writers replace the file only once the whole picture is written; false on failure.
bool writePng(const Canvas& canvas, const std::filesystem::path& file);
// Quality 1..100; transparent parts come out black.
bool writeJpeg(const Canvas& canvas, const std::filesystem::path& file, int quality);

}  // namespace platform::render
