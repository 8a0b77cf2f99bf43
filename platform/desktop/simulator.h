// The simulator's run loop: 30 times a second it takes the window's events, runs the engine's
// frame and draws the screen when something changed.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/desktop/desktop_host.h"
#include "platform/desktop/phone_window.h"
#include "platform/desktop/simulator_input.h"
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
        input_(engine, host, window) {}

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

}  // namespace platform::desktop
