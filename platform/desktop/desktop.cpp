#include "platform/desktop/desktop.h"

#include <SDL.h>

#include <cstdio>
#include <random>
#include <string>

#include "platform/desktop/desktop_host.h"
#include "platform/desktop/mixer_audio.h"
#include "platform/desktop/phone_window.h"
#include "platform/desktop/simulator_input.h"
#include "platform/net/curl_network.h"
#include "platform/render/renderer.h"

namespace platform::desktop {

namespace {

constexpr double frameMillis = 1000 / Engine::framesPerSecond;

// What the window's events asked of the loop during one frame.
struct Events {
  bool input = false;
  bool uncovered = false;
  bool closed = false;
};

class Simulator {
 public:
  Simulator(const LaunchOptions& options, DesktopHost& host, Engine& engine, PhoneWindow& window,
            render::Renderer& renderer)
      : options_(options),
        host_(host),
        engine_(engine),
        window_(window),
        renderer_(renderer),
        input_(engine, host, window) {}

  // Runs frames until the window closes, the app quits or the run's time is up; false when
  // the screenshot asked for could not be written.
  bool run();

 private:
  Events pollEvents();
  void handleWindowEvent(const SDL_WindowEvent& event, Events& events);
  void drawFrame();
  void waitForNextFrame(double& nextFrame);
  bool writeScreenshot();
  bool timeIsUp() const;
  std::string title() const;

  const LaunchOptions& options_;
  DesktopHost& host_;
  Engine& engine_;
  PhoneWindow& window_;
  render::Renderer& renderer_;
  SimulatorInput input_;
  render::Canvas canvas_;
  bool minimized_ = false;
  bool drawnOnce_ = false;
};

bool Simulator::run() {
  double nextFrame = static_cast<double>(SDL_GetTicks64());
  for (;;) {
    const Events events = pollEvents();
    if (events.closed) break;
    const bool sampled = input_.sampleAccelerometer(engine_.now());
    const bool changed = engine_.frame();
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

Events Simulator::pollEvents() {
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

EngineConfig engineConfig(const LaunchOptions& options) {
  return EngineConfig{.platform = options.platform,
                      .simulator = true,
                      .screenPixels = options.screenPixels,
                      .documents = options.documents,
                      .temporary = options.temporary,
                      .resources = options.resources,
                      .seed = std::random_device{}()};
}

void createFolders(const LaunchOptions& options) {
  for (const auto& folder : {options.documents, options.temporary}) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) std::fprintf(stderr, "simulator: cannot create %s\n", folder.c_str());
  }
}

}  // namespace

int run(const LaunchOptions& options, const AppStart& start) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "simulator: cannot start SDL (%s)\n", SDL_GetError());
    return 1;
  }
  int status = 1;
  {
    createFolders(options);
    MixerAudioDevice audio;
    DesktopHost host(audio, options.startUtc, !options.offline);
    Engine engine(host, engineConfig(options));
    engine.setNetwork(net::makeCurlNetwork(engine));
    render::Renderer renderer;  // before the app starts: it installs the text measurer
    if (auto window = PhoneWindow::open(options.screenPixels, options.windowScale, renderer,
                                        engine.files())) {
      Simulator simulator(options, host, engine, *window, renderer);
      start(engine);
      const bool written = simulator.run();
      engine.deliverSystemEvent(SystemEvent::applicationExit);
      status = written ? 0 : 1;
    }
  }
  SDL_Quit();
  return status;
}

}  // namespace platform::desktop
