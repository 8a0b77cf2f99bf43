/*
 * Opens an SDL window and paints the phone into it from two streaming textures: the body, drawn by
 * the renderer at the window's scale, and the device screen, kept in device pixels and stretched
 * by SDL as it is copied. scale_ and origin_ tie drawing and touches together: resized() derives
 * both from the window's size, and refresh(), toScreen() and toWindow() read them. open() hands
 * out an object only once both textures exist. From then on present() uploads a frame, and
 * refresh() composes body and screen and shows them.
 */
#include "platform/desktop/phone_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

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
  // Zero or less means automatic, which shrinks a large phone but never enlarges one past 1. With
  // a fit of 0.8 a requested 2 becomes 0.8 and 0.5 stays; with a fit of 1.6 automatic gives 1.
  const double windowScale = scale > 0 ? std::min(scale, fitting) : std::min(1.0, fitting);
  // Smooth scaling of the frames into the window. Two textures a frame need no GPU: the
  // software renderer starts at once and works on any display (SDL_RENDER_DRIVER overrides).
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // SDL reads this hint when the renderer is created, so it has to be set before
  // SDL_CreateRenderer().
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The click that brings the window to the front is a touch too, as on a phone.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_Window* window =
      SDL_CreateWindow("ZOLBI DEDU", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       rounded(phone.body().width * windowScale),
                       rounded(phone.body().height * windowScale), SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    std::fprintf(stderr, "simulator: cannot open a window (%s)\n", SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* sdlRenderer = SDL_CreateRenderer(window, -1, 0);
  if (sdlRenderer == nullptr) {
    std::fprintf(stderr, "simulator: cannot draw in the window (%s)\n", SDL_GetError());
    // No PhoneWindow owns the window yet, so it is destroyed by hand here.
    SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, rounded(phone.body().width * 0.2),
                           rounded(phone.body().height * 0.2));
  std::unique_ptr<PhoneWindow> opened(
      new PhoneWindow(window, sdlRenderer, phone, windowScale, renderer, files));
  // On failure `opened` goes out of scope, and its destructor releases the window, the renderer
  // and whichever texture was made.
  if (!opened->makeTextures()) return nullptr;
  return opened;
}

PhoneWindow::PhoneWindow(SDL_Window* window, SDL_Renderer* renderer, PhoneGeometry phone,
                         double scale, render::Renderer& drawer, const Files& files)
    : drawer_(drawer),
      files_(files),
      window_(window),
      renderer_(renderer),
      phone_(phone),
      scale_(scale) {}

// Goes from the dependent to the owner: textures belong to the renderer, and the renderer to the
// window. A texture is null here when its creation failed.
PhoneWindow::~PhoneWindow() {
  if (screen_ != nullptr) SDL_DestroyTexture(screen_);
  if (body_ != nullptr) SDL_DestroyTexture(body_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

// Makes the body texture anew for the current scale_, because a texture's size is fixed at
// creation. makeTextures() calls it at opening and resized() afterwards.
bool PhoneWindow::makeBody() {
  // The body is drawn at the window's own size, so its curves stay sharp, straight into its
  // texture's pixels.
  const int width = std::max(1, rounded(phone_.body().width * scale_));
  // A tiny scale may round to 0, but a texture needs at least one pixel each way.
  const int height = std::max(1, rounded(phone_.body().height * scale_));
  if (body_ != nullptr) SDL_DestroyTexture(body_);
  body_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                            height);
  void* pixels = nullptr;
  // The length of a row in bytes, which may be more than width * 4, so both the clearing and the
  // drawing go by it.
  int pitch = 0;
  if (body_ == nullptr || SDL_LockTexture(body_, nullptr, &pixels, &pitch) != 0) return false;
  // A locked texture's pixels are undefined until written.
  std::memset(pixels, 0, static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
  drawer_.drawTree(*phoneBody(phone_), files_,
                   {static_cast<std::uint32_t*>(pixels), width, height, pitch}, scale_);
  SDL_UnlockTexture(body_);
  // Without blending, pixels the drawing leaves at 0 show as black, the colour refresh() clears
  // to.
  SDL_SetTextureBlendMode(body_, SDL_BLENDMODE_NONE);
  return true;
}

bool PhoneWindow::makeTextures() {
  // Its size does not depend on scale_, so a resize keeps this texture and the last frame in it.
  screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              rounded(phone_.screen.width), rounded(phone_.screen.height));
  if (!makeBody() || screen_ == nullptr) {
    std::fprintf(stderr, "simulator: cannot make the window's pictures (%s)\n", SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
  return true;
}

void PhoneWindow::present(const render::Canvas& screen) {
  int width = 0;
  int height = 0;
  SDL_QueryTexture(screen_, nullptr, nullptr, &width, &height);
  // A frame of any other size is not uploaded; the picture already held, or black, is shown again.
  if (screen.width == width && screen.height == height) {
    SDL_UpdateTexture(screen_, nullptr, screen.pixels.data(), screen.width * 4);
    screenFilled_ = true;
  }
  refresh();
}

void PhoneWindow::refresh() {
  const Rect area = phone_.screenRect();
  const SDL_Rect place{rounded(origin_.x + area.x * scale_), rounded(origin_.y + area.y * scale_),
                       rounded(area.width * scale_), rounded(area.height * scale_)};
  const SDL_Rect body{rounded(origin_.x), rounded(origin_.y), rounded(phone_.body().width * scale_),
                      rounded(phone_.body().height * scale_)};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0xff);
  // The body covers only part of a window of another shape, so the margins have to be cleared each
  // time.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, body_, nullptr, &body);
  // Before the first frame the screen is black, without uploading a black picture to it.
  if (screenFilled_) {
    SDL_RenderCopy(renderer_, screen_, nullptr, &place);
  } else {
    SDL_RenderFillRect(renderer_, &place);
  }
  SDL_RenderPresent(renderer_);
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
