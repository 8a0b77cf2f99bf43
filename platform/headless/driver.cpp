/*
 * Drives one app on the headless host, standing in for both the user and the passing of time. Time
 * moves only in frame(), so waits, taps and strokes are all built from frames, and the finger
 * gestures all end in touch(), which delivers an event without running a frame itself. The
 * constructor and restart() share startApp(), while the host and the frame count outlive each
 * engine. An action that is refused leaves its reason in error_, which a later success does not
 * clear.
 */
#include "platform/headless/driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "platform/core/played_capture.h"
#include "platform/core/screen_objects.h"
#include "platform/core/stand_in_camera.h"
#include "platform/core/text_field.h"
#include "platform/net/curl_network.h"
#include "platform/render/picture_work.h"
#include "platform/render/renderer.h"

namespace platform::headless {

namespace {

std::int64_t realUtcNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Without a seed in the options the seed is 1, so such runs all start from the same one.
EngineConfig engineConfig(const LaunchOptions& options, const AppEntry& app) {
  return EngineConfig{.platform = options.platform,
                      .simulator = !options.asDevice,
                      .screenPixels = options.screenPixels,
                      .documents = options.documents,
                      .temporary = options.temporary,
                      .resources = options.resources,
                      .photoLibrary = options.photoLibrary,

                      .seed = options.seed.value_or(1),
                      .zone = app.zone,
                      .fileNames = app.fileNames,
                      .switches = switchesOf(options, app)};
}

}  // namespace

Driver::Driver(const LaunchOptions& options, AppEntry app)
    : options_(options), app_(std::move(app)), host_(options.startUtc.value_or(realUtcNow())) {
  // Set before the app starts, so that its start and first frame already meet the chosen network
  // state.
  host_.setOnline(!options.offline);
  startApp();
}

void Driver::installMedia(const std::filesystem::path& cameraSource) {
  engine_->media().setPictureWork(std::make_unique<render::RendererPictureWork>(*engine_));
  if (cameraSource.empty()) return;
  auto camera = std::make_unique<StandInCamera>(*engine_, cameraSource);
  // The exchange hands out the stored choice and puts `take` back, so a cancel holds for one
  // capture only.
  camera->setChooser(
      [this](const std::string&) { return std::exchange(nextCameraChoice_, CameraChoice::take); });
  engine_->media().setCamera(std::move(camera));
}

// The sound is timed by the host's virtual clock, so it keeps step with the frames and not with
// real time.
void Driver::installMicrophone() {
  if (!options_.microphoneSound) return;
  engine_->microphone().setCapture(std::make_unique<PlayedCapture>(
      options_.microphoneSound, [this] { return host_.appMillis(); }));
}

// The exit event needs a live engine. The explicit reset then destroys the engine while the
// members declared after it, which would otherwise go first, still exist.
Driver::~Driver() {
  engine_->deliverSystemEvent(SystemEvent::applicationExit);
  engine_.reset();
}

// The network, text measurer, camera and microphone go in before the app's start, which may use
// them at once. restart() empties engine_ first, so two engines never share the host.
void Driver::startApp() {
  engine_ = std::make_unique<Engine>(host_, engineConfig(options_, app_));
  engine_->setNetwork(net::makeCurlNetwork(*engine_, net::Delivery::atFrameBarrier,
                                           net::CurlLoading::atOnce,
                                           net::Trust{options_.caFile, options_.caFolder}));
  render::installTextMeasurer();
  installMedia(options_.camera);
  installMicrophone();
  app_.start(*engine_);
  frame();
}

void Driver::restart() {
  engine_->deliverSystemEvent(SystemEvent::applicationExit);
  engine_.reset();
  startApp();
}

void Driver::frame() {
  engine_->runFrameBarriers();
  ++frames_;
  // Worked out from the total count, not by adding 33 each time, so rounding never builds up:
  // frames 1, 2 and 3 stand at 33, 66 and 100 ms, and frame 30 at exactly 1000.
  host_.setClock(frames_ * 100 / 3);
  engine_->frame();
}

// Runs whole frames, so it can overshoot: 50 ms begun at 33 aims for 83 and ends at 100. Zero or
// less runs no frame.
void Driver::wait(Millis ms) {
  const Millis target = host_.appMillis() + ms;
  while (host_.appMillis() < target) frame();
}

DisplayPtr Driver::find(const std::string& id) {
  return findOnScreen(*engine_, id);
}

// Why the screen has no object of that id, naming a scene kept alive under it that has one.
std::string Driver::notOnScreen(const std::string& id) {
  std::string elsewhere;
  forEachHiddenScene(*engine_, [&](const std::string& scene, const Group& view) {
    if (elsewhere.empty() && view.findById(id))
      elsewhere = " (the scene " + scene + " under it has one)";
  });
  return "no display object with id " + id + " on this screen" + elsewhere;
}

bool Driver::tap(const std::string& id) {
  DisplayPtr object = find(id);
  if (!object) {
    error_ = notOnScreen(id);
    return false;
  }
  // A hidden object that takes touches (the score editor's unused marks) is tapped where it lies.
  if (!object->effectivelyVisible() && !object->reachableByTouch()) {
    error_ = "display object " + id + " is hidden";
    return false;
  }
  // The touch carries only a position, so true means that the tap was made, not that this object
  // received it.
  tapAt(object->contentBox().center());
  return true;
}

void Driver::touch(int touchId, TouchPhase phase, Point point) {
  engine_->input().deliverTouch(
      TouchEvent{.touchId = touchId, .phase = phase, .x = point.x, .y = point.y});
}

// The frame between press and release lets the app see the finger down before it lifts.
void Driver::tapAt(Point point) {
  touch(1, TouchPhase::began, point);
  frame();
  touch(1, TouchPhase::ended, point);
  frame();
}

void Driver::drag(Point from, Point to, Millis duration) {
  stroke(
      [&](double t) {
        return Point{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
      },
      duration);
}

// Progress follows the clock, not a count of moves. A 100 ms stroke whose timing starts at 66 ms
// moves at 100, 133 and 166 ms, with t at 0.34, 0.67 and 1.
void Driver::stroke(const std::function<Point(double)>& at, Millis duration) {
  touch(1, TouchPhase::began, at(0));
  frame();
  const Millis start = host_.appMillis();
  // A duration of zero or less becomes 1 ms, which avoids dividing by zero and still gives one
  // move, straight to the end.
  const Millis span = duration > 0 ? duration : 1;
  for (;;) {
    frame();
    const double t = std::min(1.0, static_cast<double>(host_.appMillis() - start) / span);
    touch(1, TouchPhase::moved, at(t));
    if (t >= 1.0) break;
  }
  touch(1, TouchPhase::ended, at(1));
  frame();
}

bool Driver::tapAny(const std::string& prefix) {
  DisplayPtr found;  // the last in drawing order is the topmost
  forEachOnScreen(*engine_, [&](DisplayObject& object) {
    if (object.touch && object.id.starts_with(prefix) && object.effectivelyVisible())
      found = object.shared_from_this();
  });
  // Leaves error_ untouched, so a caller must not read a reason there.
  if (!found) return false;
  tapAt(found->contentBox().center());
  return true;
}

void Driver::circle(Point centre, double radius, double turns, Millis duration) {
  stroke(
      [&](double t) {
        // Screen y grows downwards, so a growing angle runs clockwise: a quarter turn ends at
        // pi/2, straight below the centre.
        const double angle = 2 * std::numbers::pi * turns * t;
        return Point{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
      },
      duration);
}

void Driver::shake() {
  engine_->input().deliverAccelerometer(
      AccelerometerEvent{.xGravity = 1.5, .yGravity = -1.0, .zGravity = 0.3, .isShake = true});
  frame();
}

// Both phases are delivered before the results are joined; calling inside the `||` would skip the
// release whenever the press was taken.
bool Driver::key(const std::string& name) {
  const bool downTaken = engine_->deliverKey({name, KeyPhase::down});
  const bool upTaken = engine_->deliverKey({name, KeyPhase::up});
  frame();
  return downTaken || upTaken;
}

bool Driver::pressAlert(const std::string& label) {
  if (engine_->alerts().current() == nullptr) {
    error_ = "no alert is open";
    return false;
  }
  if (!engine_->alerts().pressLabel(label)) {
    error_ = "the alert has no button " + label;
    return false;
  }
  frame();
  return true;
}

bool Driver::type(const std::string& id, const std::string& text) {
  auto field = std::dynamic_pointer_cast<TextField>(engine_->nativeControls().find(id));
  if (!field || !engine_->nativeControls().shows(*field)) {
    error_ = "no text field " + id + " is shown";
    return false;
  }
  if (!field->focused()) tapAt(field->frame.center());
  // The tap has run two frames by now, so a field still without focus is reported before any text
  // is sent.
  if (!field->focused()) {
    error_ = "the text field " + id + " does not take the focus";
    return false;
  }
  // Whole UTF-8 characters: a lead byte and the continuation bytes after it.
  for (std::size_t at = 0; at < text.size();) {
    // Takes at least one byte, so the loop always advances. For "é" (C3 A9) the end moves on to
    // the second byte's far side and both go in as one edit.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    engine_->keyboard().type(text.substr(at, end - at));
    frame();
    at = end;
  }
  return true;
}

bool Driver::keyboardKey(const std::string& name) {
  static const std::map<std::string, EditKey> keys = {
      {"done", EditKey::returnKey},
      {"backspace", EditKey::backspace},
      {"delete", EditKey::deleteForward},
      {"left", EditKey::left},
      {"right", EditKey::right},
      {"home", EditKey::home},
      {"end", EditKey::end},
  };
  // Checked before the name, so an unknown key with no keyboard open is reported as missing focus.
  if (!engine_->keyboard().open()) {
    error_ = "no text field has the focus";
    return false;
  }
  if (name == "hide") {
    engine_->keyboard().removeFocus();
  } else if (auto found = keys.find(name); found != keys.end()) {
    engine_->keyboard().press(found->second);
  } else {
    error_ = "unknown keyboard key " + name;
    return false;
  }
  frame();
  return true;
}

bool Driver::screenshot(const std::filesystem::path& file) {
  if (!render::renderToPng(*engine_, file)) {
    error_ = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace platform::headless
