/*
 * Runs the simulator as a loop: SDL events go to the input, the engine advances a frame, and the
 * window is redrawn if something changed. Window events suspend and resume the app, and window
 * frames and screenshots are drawn on one shared canvas. The loop ends when the window is closed,
 * the app asks to quit or a timed run is over; a final screenshot, if one was asked for, is then
 * written.
 */
#include "platform/desktop/simulator.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/civil_time.h"

namespace platform::desktop {

namespace {

constexpr double frameMillis = 1000 / Engine::framesPerSecond;

// screenshot-1.png, screenshot-2.png, ...: the first name not taken, so none is overwritten.
std::filesystem::path nextScreenshotFile(const std::filesystem::path& folder, int& count) {
  // A failed lookup counts as not taken, so the search ends instead of throwing. The count lives
  // with the caller: after screenshot-3.png the next search starts at 4.
  std::error_code ignored;
  std::filesystem::path file;
  do {
    file = folder / ("screenshot-" + std::to_string(++count) + ".png");
  } while (std::filesystem::exists(file, ignored));
  return file;
}

}  // namespace

bool Simulator::run() {
  double nextFrame = static_cast<double>(SDL_GetTicks64());
  for (;;) {
    const Events events = pollEvents();
    if (events.closed) break;
    const bool sampled = input_.sampleAccelerometer(engine_.now());
    const bool changed = engine_.frame();
    input_.followKeyboard();
    if (host_.quitRequested()) break;
    if (input_.takeScreenshotRequest()) takeScreenshot();
    const bool bannered = banner_.update(SDL_GetTicks64());
    // The overlay's update stands first: with bannered true on the left, || would skip it.
    const bool overlaid = overlay_.update(SDL_GetTicks64()) || bannered;
    if (!minimized_ && (changed || events.input || sampled || overlaid || !drawnOnce_)) {
      drawFrame();
    } else if (events.uncovered) {
      // Uncovering alone needs no new drawing; the window still holds the last frame.
      window_.refresh();
    }
    window_.setTitle(title());
    if (timeIsUp()) break;
    waitForNextFrame(nextFrame);
  }
  // False just when a requested screenshot could not be written.
  return options_.screenshot.empty() || writeScreenshot();
}

void Simulator::waitForNextFrame(double& nextFrame) {
  // The real-time build: sleeping until the next frame's moment is the frame rate.
  nextFrame += frameMillis;
  const double now = static_cast<double>(SDL_GetTicks64());
  if (nextFrame > now) {
    // The fraction cut off here stays in nextFrame, so the error does not add up: due at 1016.7
    // with the clock at 1010, it sleeps 6 ms, and the next moment still counts from 1016.7.
    SDL_Delay(static_cast<Uint32>(nextFrame - now));
  } else {
    nextFrame = now;  // a slow frame: do not rush to catch up
  }
}

void Simulator::drawPhoneScreen() {
  // The renderer draws the whole frame each time, so the system's panels go straight over it.
  renderer_.draw(engine_, canvas_);
  banner_.drawOver(canvas_, renderer_, engine_.files());
}

bool Simulator::writeScreenshot() {
  drawPhoneScreen();
  if (render::writePng(canvas_, options_.screenshot)) return true;
  std::fprintf(stderr, "simulator: cannot write %s\n", options_.screenshot.c_str());
  return false;
}

Simulator::Events Simulator::pollEvents() {
  Events events;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) {
      events.closed = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == window_.windowId()) {
      events.input = events.input || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
      handleWindowEvent(event.window, events);
    } else if (input_.handle(event)) {
      events.input = true;
    }
  }
  return events;
}

void Simulator::handleWindowEvent(const SDL_WindowEvent& event, Events& events) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      // A repeated event is dropped, so the app gets one suspend before a resume.
      if (minimized_) break;
      minimized_ = true;
      banner_.setMinimized(true);
      input_.cancelTouches();
      engine_.deliverSystemEvent(SystemEvent::applicationSuspend);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (!minimized_) break;
      minimized_ = false;
      banner_.setMinimized(false);
      engine_.deliverSystemEvent(SystemEvent::applicationResume);
      // Nothing was drawn while minimized; this forces a frame even if the engine reports no
      // change.
      events.input = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The release may now happen where this window does not see it, which would leave a finger
      // down.
      input_.cancelTouches();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      events.uncovered = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      window_.resized();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      events.closed = true;
      break;
    default:
      break;
  }
}

void Simulator::drawFrame() {
  drawPhoneScreen();
  // The simulator's own overlay shows in the window only: a screenshot draws the screen anew.
  if (overlay_.showing()) overlay_.drawOver(canvas_, renderer_, engine_.files());
  // present() swaps canvas_ for an earlier frame, so its content is stale after this; the next
  // drawing covers it whole.
  window_.present(canvas_);
  // A timed run is a measured one (start-up benchmarks, smoke tests): say when it showed.
  if (!drawnOnce_ && options_.runFor) {
    std::printf("simulator: first frame shown %lld ms after start\n",
                static_cast<long long>(engine_.now()));
  }
  drawnOnce_ = true;
}

bool Simulator::timeIsUp() const {
  // Waits for a drawn frame, so even a run of 0 ms shows one before it ends.
  return options_.runFor && drawnOnce_ && engine_.now() >= *options_.runFor;
}

std::string Simulator::title() const {
  std::string text = "ZOLBI DEDU - ";
  text += engine_.system().platformName();
  text += " " + options_.device;
  // The clock to the minute: the title changes once a minute, not every second.
  const WallZone& zone = engine_.config().zone;
  text += " - " + momentText(host_.utcSeconds(), zone).substr(0, 16) + " " + std::string(zone.name);
  text += host_.networkConnected() ? " - online (N)" : " - OFFLINE (N)";
  if (input_.extraFingers()) text += " - 3 fingers (F)";
  text += " - H: help";
  return text;
}

void Simulator::takeScreenshot() {
  drawPhoneScreen();
  const std::filesystem::path& folder = options_.screenshots;
  std::error_code ignored;
  // A failure here shows up as a failed write below.
  std::filesystem::create_directories(folder, ignored);
  const std::filesystem::path file = nextScreenshotFile(folder, screenshots_);
  if (render::writePng(canvas_, file)) {
    std::printf("simulator: screenshot %s\n", file.c_str());
    std::fflush(stdout);
    overlay_.toast("screenshot " + file.filename().string(), SDL_GetTicks64());
  } else {
    std::fprintf(stderr, "simulator: cannot write %s\n", file.c_str());
    overlay_.toast("could not write the screenshot into " + folder.string(), SDL_GetTicks64());
  }
}

}  // namespace platform::desktop
