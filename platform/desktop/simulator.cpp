#include "platform/desktop/simulator.h"

#include <SDL.h>

#include <cstdio>

namespace platform::desktop {

namespace {

constexpr double frameMillis = 1000 / Engine::framesPerSecond;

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
    if (!minimized_ && (changed || events.input || sampled || !drawnOnce_)) {
      drawFrame();
    } else if (events.uncovered) {
      window_.refresh();
    }
    window_.setTitle(title());
    if (timeIsUp()) break;
    waitForNextFrame(nextFrame);
  }
  return options_.screenshot.empty() || writeScreenshot();
}

void Simulator::waitForNextFrame(double& nextFrame) {
  // The real-time build: sleeping until the next frame's moment is the frame rate.
  nextFrame += frameMillis;
  const double now = static_cast<double>(SDL_GetTicks64());
  if (nextFrame > now) {
    SDL_Delay(static_cast<Uint32>(nextFrame - now));
  } else {
    nextFrame = now;  // a slow frame: do not rush to catch up
  }
}

bool Simulator::writeScreenshot() {
  renderer_.draw(engine_, canvas_);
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
      if (minimized_) break;
      minimized_ = true;
      input_.cancelTouches();
      engine_.deliverSystemEvent(SystemEvent::applicationSuspend);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (!minimized_) break;
      minimized_ = false;
      engine_.deliverSystemEvent(SystemEvent::applicationResume);
      events.input = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      input_.cancelTouches();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      events.uncovered = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      events.closed = true;
      break;
    default:
      break;
  }
}

void Simulator::drawFrame() {
  renderer_.draw(engine_, canvas_);
  window_.present(canvas_);
  // A timed run is a measured one (start-up benchmarks, smoke tests): say when it showed.
  if (!drawnOnce_ && options_.runFor) {
    std::printf("simulator: first frame shown %lld ms after start\n",
                static_cast<long long>(engine_.now()));
  }
  drawnOnce_ = true;
}

bool Simulator::timeIsUp() const {
  return options_.runFor && drawnOnce_ && engine_.now() >= *options_.runFor;
}

std::string Simulator::title() const {
  std::string text = "ZOLBI DEDU - ";
  text += engine_.system().platformName();
  text += " " + options_.device;
  text += host_.networkConnected() ? " - online (N)" : " - OFFLINE (N)";
  if (input_.extraFingers()) text += " - 3 fingers (F)";
  return text;
}

}  // namespace platform::desktop
