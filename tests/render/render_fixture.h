// A small engine on the headless host with fresh folders, a renderer, and pixel probes.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/headless/headless_host.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"

namespace render_test {

// Groundwork for tests that look at pixels: objects go on the stage of a small engine, one
// renderer draws it into one canvas, and single pixels are read back as eight-bit channels and
// compared with a tolerance. A probe reads whatever the latest draw left in the canvas, so a
// change on the stage shows only after another draw. Choosing another screen replaces the engine,
// so it has to come before objects are added.
struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

// The top byte, alpha, is dropped: 0xff00ff00 becomes (0, 255, 0).
inline Rgb rgbOf(std::uint32_t pixel) {
  return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
          static_cast<int>(pixel & 0xff)};
}

// Each channel is held to the tolerance by itself, limits included, so with 8 a red of 247 still
// passes for 255 and 246 does not.
inline bool within(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}
inline bool near(Rgb a, Rgb b) {
  return within(a, b, 8);
}

// Names the rows of a parameter table by their `name` field.
struct CaseName {
  // googletest accepts only letters, digits and underscores here, and each name in a table must be
  // unique.
  template <typename Info>
  std::string operator()(const Info& row) const {
    return row.param.name;
  }
};

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
  return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb black{0, 0, 0};
constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 255, 0};
constexpr Rgb blue{0, 0, 255};
constexpr Rgb white{255, 255, 255};

// An opaque canvas of one colour per pixel, chosen by `paint(x, y)`.
template <typename Paint>
platform::render::Canvas pictureOf(int width, int height, Paint paint) {
  platform::render::Canvas canvas(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = paint(x, y);
      // Channels must lie in 0..255, as a larger one would spill into its neighbour's bits. Red
      // packs to 0xffff0000.
      canvas.pixels[static_cast<std::size_t>(y * width + x)] =
          0xff000000u | static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b);
    }
  }
  return canvas;
}

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() { useScreen({640, 1136}); }
  ~RenderTest() override {
    // The engine goes before the folders it was set up with; the error code keeps a failed removal
    // from throwing out of the destructor.
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  void useScreen(platform::Size pixels) {
    // Without this the new engine would be built on the same host while the old one still lived.
    engine_.reset();
    std::filesystem::create_directories(root_ / "resources" / "assets");
    std::filesystem::create_directories(root_ / "temporary");
    std::filesystem::create_directories(root_ / "documents");
    engine_ = std::make_unique<platform::Engine>(
        host_, platform::EngineConfig{.screenPixels = pixels,
                                      .documents = root_ / "documents",
                                      .temporary = root_ / "temporary",
                                      .resources = root_ / "resources"});
  }

  platform::Engine& engine() { return *engine_; }
  platform::Group& stage() { return engine_->sceneLayer(); }
  std::filesystem::path resource(const std::string& name) { return root_ / "resources" / name; }
  std::filesystem::path temporary(const std::string& name) { return root_ / "temporary" / name; }

  const platform::render::Canvas& draw() {
    renderer_.draw(*engine_, canvas_);
    return canvas_;
  }
  Rgb at(int x, int y) const { return rgbOf(canvas_.at(x, y)); }

  template <typename T>
  std::shared_ptr<T> add(std::shared_ptr<T> object) {
    return stage().insert(std::move(object));
  }
  // A rectangle of `fill` with its top-left corner at (x, y).
  std::shared_ptr<platform::RectShape> addRect(double x, double y, double w, double h,
                                               platform::Color fill) {
    auto rect = add(std::make_shared<platform::RectShape>(w, h));
    rect->anchorX = rect->anchorY = 0;
    rect->x = x;
    rect->y = y;
    rect->fill = fill;
    return rect;
  }

  static std::filesystem::path freshRoot() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised tests have a slash in their names, which would otherwise nest folders; the
    // process id keeps test programs running side by side apart.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    return std::filesystem::temp_directory_path() /
           ("render_test_" + std::to_string(::getpid()) + "_" + name);
  }

  std::filesystem::path root_ = freshRoot();
  platform::headless::HeadlessHost host_{0};
  std::unique_ptr<platform::Engine> engine_;
  platform::render::Renderer renderer_;
  platform::render::Canvas canvas_;
};

}  // namespace render_test
