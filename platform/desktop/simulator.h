// The simulator's run loop: 30 times a second it takes the window's events, runs the engine's
// frame and draws the screen when something changed, with the simulator's own overlay (help,
// notices, the clock prompt, finger markers) over it. The title bar shows the phone, the
// network, the app's clock and the help key.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/desktop/desktop_host.h"
#include "platform/desktop/phone_window.h"
#include "platform/desktop/simulator_input.h"
#include "platform/desktop/simulator_overlay.h"
#include "platform/desktop/system_banner.h"
#include "platform/launcher/launch.h"
#include "platform/render/renderer.h"

namespace platform::desktop {

class Simulator {
 public:
  Simulator(const LaunchOptions& options, DesktopHost& host, Engine& engine, PhoneWindow& window,
            render::Renderer& renderer)
      : options_(options),
        host_(host),
        engine_(engine),
        window_(window),
        renderer_(renderer),
        overlay_(engine.config().platform == PlatformName::android),
        banner_(engine),
        input_(engine, host, window, overlay_, banner_) {
    host.onNotice([this](const std::string& line) { overlay_.toast(line, SDL_GetTicks64()); });
  }

  // Runs frames until the window closes, the app quits or the run's time is up; false when
  // the screenshot asked for could not be written.
  bool run();

 private:
  // What the window's events asked of the loop during one frame.
  struct Events {
    bool input = false;
    bool uncovered = false;
    bool closed = false;
  };
  Events pollEvents();
  void handleWindowEvent(const SDL_WindowEvent& event, Events& events);
  void drawFrame();
  // The phone's screen as the app and the system's panels show it, into canvas_.
  void drawPhoneScreen();
  void waitForNextFrame(double& nextFrame);
  bool writeScreenshot();
  // The screenshot key: the phone screen at device pixels, without the overlay.
  void takeScreenshot();
  bool timeIsUp() const;
  std::string title() const;

  const LaunchOptions& options_;
  DesktopHost& host_;
  Engine& engine_;
  PhoneWindow& window_;
  render::Renderer& renderer_;
  SimulatorOverlay overlay_;
  SystemBanner banner_;
  SimulatorInput input_;
  render::Canvas canvas_;
  int screenshots_ = 0;
  bool minimized_ = false;
  bool drawnOnce_ = false;
};

}  // namespace platform::desktop
