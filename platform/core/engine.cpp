#include "platform/core/engine.h"

#include "platform/core/network.h"

namespace platform {

Engine::Engine(Host& host, EngineConfig config)
    : host_(host),
      config_(std::move(config)),
      viewport_(Viewport::fit(config_.screenPixels)),
      stage_(std::make_shared<Group>()),
      sceneLayer_(stage_->insert(std::make_shared<Group>())),
      overlayLayer_(stage_->insert(std::make_shared<Group>())),
      input_(*stage_),
      audio_(host.audioDevice(), [this] { return now(); }),
      system_(host, config_.platform, config_.simulator),
      files_(config_.documents, config_.temporary, config_.resources,
             config_.fileNames.temporaryPrefix),
      media_(PhotoLibrary(config_.photoLibrary, config_.fileNames)),
      scenes_(std::make_unique<SceneManager>(*this, *sceneLayer_)),
      random_(config_.seed) {
  input_.setOverlay([this](const TouchEvent& touch) { return overlayTouch(touch); });
  analytics_.setSink([this](const std::string& name) { postAnalytics(name); });
  // A photo being added or a picture being downloaded when the app was last killed left its
  // temporary file in the library or the temporary folder.
  media_.photoLibrary().removeLeftovers();
  files_.removeLeftovers(Folder::Temporary);
}

Engine::~Engine() {
  // Scenes go before the app state, and both while the engine's other members still exist, since
  // members are destroyed only after this body.
  scenes_->destroyAll();
  scenes_.reset();
  appState_.reset();
}

void Engine::postAnalytics(const std::string& name) {
  // Without a service address or a network the event is dropped, not kept for later.
  if (analytics_.serviceUrl().empty() || !network_) return;
  // Nobody waits for the answer: a lost event only leaves the service's count short.
  network_->request(
      HttpRequest{.method = HttpMethod::post,
                  .url = analytics_.serviceUrl() + "/event",
                  .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                  .body = formEncode({{"key", analytics_.applicationKey()}, {"name", name}})},
      [](const HttpResponse&) {}, appToken());
}

bool Engine::overlayTouch(const TouchEvent& touch) {
  if (alerts_.current() != nullptr) {
    // An open alert takes the whole touch but acts only when it ends, so nothing beneath it reacts
    // to the same finger.
    if (touch.phase == TouchPhase::ended) alerts_.handleTap({touch.x, touch.y}, content());
    return true;
  }
  // A touch that began on a native control stays with it until it ends.
  if (touch.phase == TouchPhase::began) touchedControl_ = nativeControls_.at({touch.x, touch.y});
  // The control is held weakly: if it goes away during the touch, lock gives nothing and the touch
  // is reported as not taken.
  auto control = touchedControl_.lock();
  if (!control) return false;
  control->touch(touch);
  if (touch.phase == TouchPhase::ended || touch.phase == TouchPhase::cancelled)
    touchedControl_.reset();
  return true;
}

bool Engine::deliverScroll(Point point, double dy) {
  if (alerts_.current() != nullptr) return false;
  // A control that does not use the scroll lets it through to the display tree below.
  if (auto control = nativeControls_.at(point); control && control->scroll(dy)) return true;
  return input_.deliverScroll(point, dy);
}

TimerHandle Engine::after(Millis delay, std::function<void()> action, const Scope& owner) {
  return timers_.after(now(), delay, std::move(action), owner.token());
}

TimerHandle Engine::every(Millis delay, int iterations, std::function<void(int)> action,
                          const Scope& owner) {
  return timers_.every(now(), delay, iterations, std::move(action), owner.token());
}

TweenHandle Engine::tween(const DisplayPtr& object, TweenSpec spec, const Scope& owner) {
  return tweens_.to(now(), object, std::move(spec), owner.token());
}

void Engine::onFrame(std::function<void()> listener, Scope::Token owner) {
  frameListeners_.emplace_back(std::move(listener), std::move(owner));
}

void Engine::onSystemEvent(std::function<void(SystemEvent)> listener, Scope::Token owner) {
  systemListeners_.emplace_back(std::move(listener), std::move(owner));
}

void Engine::deliverSystemEvent(SystemEvent event) {
  callAlive(systemListeners_, event);
}

bool Engine::deliverKey(const KeyEvent& event) {
  if (input_.deliverKey(event)) return true;
  // Acts on the key's release, so holding it down changes the volume once. The result stays false,
  // as the input did not take the key.
  if (event.phase == KeyPhase::up && event.keyName == "volumeUp") system_.changeSystemVolume(1);
  if (event.phase == KeyPhase::up && event.keyName == "volumeDown") system_.changeSystemVolume(-1);
  return false;
}

int Engine::random(int lo, int hi) {
  if (hi < lo) std::swap(lo, hi);
  // The standard distributions differ between libraries; rejection sampling on the 32-bit
  // generator gives the same numbers for a seed on every host.
  const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
  const std::uint64_t range = std::uint64_t{1} << 32;
  // The largest multiple of span within the range; draws from there up would favour the low
  // results. For 1 to 6 the limit is 4294967292, so the top four values are drawn again.
  const std::uint64_t limit = range - range % span;
  std::uint64_t drawn = random_();
  while (drawn >= limit) drawn = random_();
  // Added in 64 bits, as the offset alone can be larger than an int holds.
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(drawn % span));
}

bool Engine::frame() {
  bool busy = !idle() || alerts_.all().size() != alertsSeen_;
  events_.drain();
  const Millis t = now();
  busy = timers_.fireDue(t) > 0 || busy;
  tweens_.advance(t);
  audio_.update();
  busy = microphone_.frame() || busy;
  followWallClock();
  callAlive(frameListeners_);
  input_.setBlocked(scenes_->changing());
  alertsSeen_ = alerts_.all().size();
  return busy;
}

void Engine::followWallClock() {
  // The two clocks drift apart by less than a second of rounding; more is a jump.
  constexpr std::int64_t jump = 2;
  const std::int64_t utc = utcSeconds();
  const Millis t = now();
  if (lastClocks_) {
    const std::int64_t expected = lastClocks_->first + (t - lastClocks_->second) / 1000;
    if (utc - expected > jump || expected - utc > jump) {
      deliverSystemEvent(SystemEvent::clockChanged);
      lastClocks_.reset();
    }
  }
  // Only whole seconds count, so the mark moves on only when the wall clock's second does.
  if (!lastClocks_ || utc != lastClocks_->first) lastClocks_ = {utc, t};
  notifications_.deliverDue(utc);
}

void Engine::runFrameBarriers() {
  for (auto& barrier : barriers_) barrier();
}

// Waiting timers do not count here; frame reports itself busy when one fires. A single frame
// listener keeps the engine from being idle.
bool Engine::idle() const {
  // A turning activity indicator keeps the screen changing.
  return !activityIndicator_ && events_.empty() && tweens_.idle() && frameListeners_.empty();
}

}  // namespace platform
