// The engine: one instance per run, owning every service the app uses. Its frame runs the
// event thread's work in order: queued events, due timers, tweens, audio, frame listeners.
#pragma once

#include <cassert>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "platform/core/alerts.h"
#include "platform/core/analytics.h"
#include "platform/core/audio.h"
#include "platform/core/automation.h"
#include "platform/core/civil_time.h"
#include "platform/core/display.h"
#include "platform/core/event_queue.h"
#include "platform/core/files.h"
#include "platform/core/host.h"
#include "platform/core/input.h"
#include "platform/core/keyboard.h"
#include "platform/core/media.h"
#include "platform/core/microphone.h"
#include "platform/core/native_controls.h"
#include "platform/core/network.h"
#include "platform/core/notifications.h"
#include "platform/core/permissions.h"
#include "platform/core/push.h"
#include "platform/core/scenes.h"
#include "platform/core/scope.h"
#include "platform/core/sharing.h"
#include "platform/core/system.h"
#include "platform/core/timers.h"
#include "platform/core/tweens.h"
#include "platform/core/viewport.h"

namespace platform {

// `clockChanged`: the wall clock jumped (a tester's time travel, the phone's clock set by hand),
// as phones tell apps of a significant time change.
enum class SystemEvent {
  applicationStart,
  applicationSuspend,
  applicationResume,
  applicationExit,
  clockChanged
};

struct EngineConfig {
  PlatformName platform = PlatformName::ios;
  bool simulator = true;
  Size screenPixels{640, 1136};
  std::filesystem::path documents;
  std::filesystem::path temporary;
  std::filesystem::path resources;
  std::filesystem::path photoLibrary;
  std::uint32_t seed = 1;
  WallZone zone;  // the app's wall clock, for what testers type and read
  FileNames fileNames;
  // The app's own on|off options as given (headless runs: with the app's defaults for them).
  std::map<std::string, bool> switches;
  std::optional<bool> switchValue(const std::string& name) const {
    const auto found = switches.find(name);
    return found == switches.end() ? std::nullopt : std::optional<bool>(found->second);
  }
};

class Engine {
 public:
  static constexpr double framesPerSecond = 30;

  Engine(Host& host, EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Millis now() const { return host_.appMillis(); }
  // The phone's wall clock (UTC seconds), which its owner may set to anything.
  std::int64_t utcSeconds() const { return host_.utcSeconds(); }
  std::int64_t worldShiftSeconds() const { return host_.worldShiftSeconds(); }
  const EngineConfig& config() const { return config_; }

  EventQueue& events() { return events_; }
  Timers& timers() { return timers_; }
  Tweens& tweens() { return tweens_; }
  SceneManager& scenes() { return *scenes_; }
  Input& input() { return input_; }
  Alerts& alerts() { return alerts_; }
  Audio& audio() { return audio_; }
  System& system() { return system_; }
  const System& system() const { return system_; }
  Analytics& analytics() { return analytics_; }
  Files& files() { return files_; }
  Automation& automation() { return automation_; }
  NativeControls& nativeControls() { return nativeControls_; }
  // The text fields' keyboard focus and the typing the host delivers.
  Keyboard& keyboard() { return keyboard_; }
  Push& push() { return push_; }
  Notifications& notifications() { return notifications_; }
  Media& media() { return media_; }
  Sharing& sharing() { return sharing_; }
  // The system's permissions (asked once), and the microphone they guard.
  Permissions& permissions() { return permissions_; }
  Microphone& microphone() { return microphone_; }
  // The HTTP client, handed in once by the backend before the app starts.
  void setNetwork(std::unique_ptr<Network> network) { network_ = std::move(network); }
  Network& network() {
    assert(network_ && "the backend sets the network before the app starts");
    return *network_;
  }

  // The native activity indicator (a spinner over everything but the alerts).
  void activityIndicator(bool on) { activityIndicator_ = on; }
  bool activityIndicatorOn() const { return activityIndicator_; }

  // Keeps the app's own state alive as long as the engine; it goes right after the scenes.
  void keepAppState(std::shared_ptr<void> state) { appState_ = std::move(state); }
  const std::shared_ptr<void>& appState() const { return appState_; }

  // Work that must finish before virtual time moves past a frame (the headless runner calls
  // it): the network layer waits here for transfers in flight to the loopback server.
  void addFrameBarrier(std::function<void()> barrier) { barriers_.push_back(std::move(barrier)); }
  void runFrameBarriers();

  // The display tree: the scenes below, the app's overlay (banners) above them.
  Group& stage() { return *stage_; }
  Group& sceneLayer() { return *sceneLayer_; }
  Group& overlayLayer() { return *overlayLayer_; }
  const Viewport& viewport() const { return viewport_; }
  Size content() const { return viewport_.content; }

  // Shorthands on the app clock for callbacks owned by a scope.
  TimerHandle after(Millis delay, std::function<void()> action, const Scope& owner);
  TimerHandle every(Millis delay, int iterations, std::function<void(int)> action,
                    const Scope& owner);
  void cancel(TimerHandle& handle) { timers_.cancel(handle); }
  TweenHandle tween(const DisplayPtr& object, TweenSpec spec, const Scope& owner);

  void onFrame(std::function<void()> listener, Scope::Token owner);
  void onSystemEvent(std::function<void(SystemEvent)> listener, Scope::Token owner);
  void deliverSystemEvent(SystemEvent event);
  // A hardware key from the host: the app's handler first; the volume keys it passes on
  // change the system volume. Returns true when the app consumed the key.
  bool deliverKey(const KeyEvent& event);
  // A mouse wheel or touchpad turn at a content point: the web view or scroll view under it
  // scrolls by `dy` content units. True when something scrolled.
  bool deliverScroll(Point point, double dy);

  // A whole number from lo to hi, both included, from the run's seeded generator.
  int random(int lo, int hi);

  // Runs one frame; true when something may have changed on screen.
  bool frame();
  // Whether anything is scheduled: timers, tweens, queued events, playing sounds.
  bool idle() const;

 private:
  bool overlayTouch(const TouchEvent& touch);
  // Tells of a jump of the wall clock against the app clock, then delivers what has come due.
  void followWallClock();
  void postAnalytics(const std::string& name);

  Host& host_;
  EngineConfig config_;
  Viewport viewport_;
  EventQueue events_;
  Timers timers_;
  Tweens tweens_;
  std::shared_ptr<Group> stage_;
  std::shared_ptr<Group> sceneLayer_;
  std::shared_ptr<Group> overlayLayer_;
  Input input_;
  Alerts alerts_;
  Audio audio_;
  System system_;
  Analytics analytics_;
  Files files_;
  Automation automation_;
  NativeControls nativeControls_;
  Keyboard keyboard_{nativeControls_};
  Push push_{*this};
  Permissions permissions_{files_, alerts_};
  Notifications notifications_{permissions_};
  Media media_;
  Sharing sharing_{*this};
  Microphone microphone_{permissions_};
  std::vector<std::function<void()>> barriers_;
  std::shared_ptr<void> appState_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::pair<std::function<void()>, Scope::Token>> frameListeners_;
  std::vector<std::pair<std::function<void(SystemEvent)>, Scope::Token>> systemListeners_;
  std::mt19937 random_;
  std::size_t alertsSeen_ = 0;
  // The wall clock as the last frame read it, and the app clock then.
  std::optional<std::pair<std::int64_t, Millis>> lastClocks_;
  bool activityIndicator_ = false;
  std::weak_ptr<NativeControl> touchedControl_;
  // Last, so that it goes first: its worker stops before the queue and files it uses.
  std::unique_ptr<Network> network_;
};

}  // namespace platform
