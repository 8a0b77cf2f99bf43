#include "platform/desktop/phone_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace platform::desktop {

namespace {

// The part of the monitor's usable area the window may take.
constexpr double monitorShare = 0.94;

// The largest scale at which the phone fits the monitor's usable area.
double fittingScale(Size body) {
  SDL_Rect usable;
  // Without usable bounds for the first display the scale falls back to 1.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
  // The tighter side decides: a 1000 x 800 area and a 400 x 900 body give 0.94 * 800 / 900 = 0.84
  // by height and 2.35 by width, so 0.84 is used.
  return std::min(monitorShare * usable.h / body.height, monitorShare * usable.w / body.width);
}

int rounded(double value) {
  return static_cast<int>(std::lround(value));
}

}  // namespace

std::unique_ptr<PhoneWindow> PhoneWindow::open(Size screenPixels, double scale,
                                               render::Renderer& renderer, const Files& files) {
  const PhoneGeometry phone = PhoneGeometry::around(screenPixels);
  const double fitting = fittingScale(phone.body());
  const double windowScale = scale > 0 ? std::min(scale, fitting) : std::min(1.0, fitting);
  // The window's pixels are the host's own (shared memory on X11): no GPU, no
  // renderer of SDL's, which would hand the whole window over on every frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The click that brings the window to the front is a touch too, as on a
  // phone.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_Window* window =
      SDL_CreateWindow("ZOLBI DEDU", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       rounded(phone.body().width * windowScale),
                       rounded(phone.body().height * windowScale), SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    std::fprintf(stderr, "simulator: cannot open a window (%s)\n", SDL_GetError());
    return nullptr;
  }
  if (SDL_GetWindowSurface(window) == nullptr) {
    std::fprintf(stderr, "simulator: cannot draw in the window (%s)\n", SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, rounded(phone.body().width * 0.2),
                           rounded(phone.body().height * 0.2));
  std::unique_ptr<PhoneWindow> opened(new PhoneWindow(window, phone, windowScale, renderer, files));
  opened->makeBody();
  return opened;
}

PhoneWindow::PhoneWindow(SDL_Window* window, PhoneGeometry phone, double scale,
                         render::Renderer& drawer, const Files& files)
    : drawer_(drawer),
      files_(files),
      window_(window),
      shown_(rounded(phone.screen.width), rounded(phone.screen.height)),
      phone_(phone),
      scale_(scale) {}

PhoneWindow::~PhoneWindow() {
  SDL_DestroyWindow(window_);
}

void PhoneWindow::makeBody() {
  // The body is drawn at the window's own size, so its curves stay sharp.
  body_ = render::Canvas(std::max(1, rounded(phone_.body().width * scale_)),
                         std::max(1, rounded(phone_.body().height * scale_)));
  drawer_.drawTree(*phoneBody(phone_), files_, body_, scale_);
}

SDL_Rect PhoneWindow::screenPlace() const {
  const Rect area = phone_.screenRect();
  return {rounded(origin_.x + area.x * scale_), rounded(origin_.y + area.y * scale_),
          rounded(area.width * scale_), rounded(area.height * scale_)};
}

namespace {

// The canvas as an SDL surface of the window's pixel format when that is the
// canvas's own layout (ARGB8888, or RGB888 whose unused byte the opaque frames
// fill): copies and smooth scaling then need no conversion. Null when the
// window has another format.
SDL_Surface* viewOf(render::Canvas& canvas, const SDL_Surface& window) {
  const Uint32 format = window.format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return nullptr;
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
      canvas.pixels.data(), canvas.width, canvas.height, 32, canvas.width * 4, format);
  if (view != nullptr) SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
  return view;
}

// Copies the canvas (or its rows `part`) into `place` of the window's pixels,
// scaled smoothly when the sizes differ.
bool copyInto(render::Canvas& canvas, SDL_Surface& window, const SDL_Rect* part, SDL_Rect place) {
  SDL_Surface* view = viewOf(canvas, window);
  if (view == nullptr) return false;
  const bool same = part == nullptr ? place.w == canvas.width && place.h == canvas.height
                                    : place.w == part->w && place.h == part->h;
  // Scaling, unlike copying, takes no rectangle past the window's edges.
  place.w = std::min(place.w, window.w - place.x);
  place.h = std::min(place.h, window.h - place.y);
  const int failed = same ? SDL_BlitSurface(view, part, &window, &place)
                          : SDL_SoftStretchLinear(view, part, &window, &place);
  SDL_FreeSurface(view);
  return failed == 0;
}

// The first and one past the last row in which the two frames of the same size
// differ.
std::pair<int, int> changedRows(const render::Canvas& a, const render::Canvas& b) {
  const auto rowBytes = static_cast<std::size_t>(a.width) * 4;
  const auto differs = [&](int y) {
    const auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width);
    return std::memcmp(&a.pixels[at], &b.pixels[at], rowBytes) != 0;
  };
  int first = 0;
  while (first < a.height && !differs(first)) ++first;
  int last = a.height;
  while (last > first && !differs(last - 1)) --last;
  return {first, last};
}

}  // namespace

void PhoneWindow::present(render::Canvas& screen) {
  if (screen.width != shown_.width || screen.height != shown_.height) {
    std::swap(shown_, screen);
    return refresh();
  }
  const auto [first, last] = changedRows(screen, shown_);
  if (first == last && screenFilled_) return;
  // The frame is taken, not copied: the caller draws its next frame over the one before.
  std::swap(shown_, screen);
  const bool wasFilled = std::exchange(screenFilled_, true);
  const SDL_Rect place = screenPlace();
  // Only at one window pixel per screen pixel do the changed rows map onto whole rows.
  if (!wasFilled || place.w != shown_.width || place.h != shown_.height || !showRows(first, last)) {
    refresh();
  }
}

bool PhoneWindow::showRows(int first, int last) {
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  if (window == nullptr) return false;
  const SDL_Rect place = screenPlace();
  const SDL_Rect rows{0, first, shown_.width, last - first};
  SDL_Rect to{place.x, place.y + first, rows.w, rows.h};
  if (!copyInto(shown_, *window, &rows, to)) return false;
  return SDL_UpdateWindowSurfaceRects(window_, &to, 1) == 0;
}

void PhoneWindow::refresh() {
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  if (window == nullptr) return;
  SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
  const SDL_Rect body{rounded(origin_.x), rounded(origin_.y), body_.width, body_.height};
  const SDL_Rect place = screenPlace();
  // Before the first frame the screen stays black.
  if (!copyInto(body_, *window, nullptr, body) ||
      (screenFilled_ && !copyInto(shown_, *window, nullptr, place))) {
    std::fprintf(stderr, "simulator: cannot draw in the window (%s)\n", SDL_GetError());
  }
  SDL_UpdateWindowSurface(window_);
}

void PhoneWindow::setTitle(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  SDL_SetWindowTitle(window_, title_.c_str());
}

void PhoneWindow::resized() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // A zero size would make scale_ 0, and toScreen() divides by it.
  if (width <= 0 || height <= 0) return;
  const Size body = phone_.body();
  // The smaller ratio keeps the whole phone visible, and the spare room is halved: a 400 x 800
  // body in a 600 x 800 window gets scale 1 and origin (100, 0).
  scale_ = std::min(width / body.width, height / body.height);
  origin_ = {(width - body.width * scale_) / 2, (height - body.height * scale_) / 2};
  // Has to follow the new scale_, which sets the body texture's size.
  makeBody();
  refresh();
}

// Undoes toWindow() step by step. With origin 100, scale 0.5 and a bezel of 20, window x 150
// becomes 50 / 0.5 - 20 = 80, and toWindow() takes 80 back to 100 + (80 + 20) * 0.5 = 150.
Point PhoneWindow::toScreen(int windowX, int windowY) const {
  const Rect area = phone_.screenRect();
  return {(windowX - origin_.x) / scale_ - area.x, (windowY - origin_.y) / scale_ - area.y};
}

Point PhoneWindow::toWindow(Point screen) const {
  const Rect area = phone_.screenRect();
  return {origin_.x + (screen.x + area.x) * scale_, origin_.y + (screen.y + area.y) * scale_};
}

bool PhoneWindow::onScreen(int windowX, int windowY) const {
  const Point p = toScreen(windowX, windowY);
  // The left and top edges belong to the screen, the right and bottom ones do not: at a width of
  // 320, x 319.5 is inside and 320 outside.
  return p.x >= 0 && p.y >= 0 && p.x < phone_.screen.width && p.y < phone_.screen.height;
}

std::uint32_t PhoneWindow::windowId() const {
  return SDL_GetWindowID(window_);
}

}  // namespace platform::desktop
