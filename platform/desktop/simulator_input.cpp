#include "platform/desktop/simulator_input.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/civil_time.h"
#include "platform/core/text_field.h"

namespace platform::desktop {

namespace {

struct HardwareKey {
  SDL_Keycode key;
  const char* keyName;
};

// The phone's buttons on the keyboard: Android's back key and the two volume keys. An iPhone
// has no back key, so there the first three do nothing.
constexpr HardwareKey hardwareKeys[] = {
    {SDLK_ESCAPE, "back"},         {SDLK_BACKSPACE, "back"},      {SDLK_AC_BACK, "back"},
    {SDLK_PAGEUP, "volumeUp"},     {SDLK_PLUS, "volumeUp"},       {SDLK_EQUALS, "volumeUp"},
    {SDLK_KP_PLUS, "volumeUp"},    {SDLK_PAGEDOWN, "volumeDown"}, {SDLK_MINUS, "volumeDown"},
    {SDLK_KP_MINUS, "volumeDown"},
};

// The still fingers lie this far (content units) left and right of the mouse's press.
constexpr double extraFingerSpacing = 120;
constexpr double tiltStep = 0.2;
// While S is held the phone is shaken at a child's rhythm, a little slower than the 300 ms
// pause between the shakes a game counts, so that every one of them counts.
constexpr Millis heldShakeInterval = 350;
// One jolt of a shake over the phone's resting gravity; a held shake swings back and forth.
constexpr double joltSideways = 1.5;
constexpr double joltForwards = 0.3;
// One notch of the wheel scrolls this far (content units), as a short drag would.
constexpr double wheelStep = 60;
constexpr std::int64_t minute = 60;

const char* hardwareKeyName(SDL_Keycode key, bool android) {
  for (const HardwareKey& binding : hardwareKeys) {
    if (binding.key != key) continue;
    // The string_view compares characters, where == on the bare pointers would compare addresses.
    // Null sends the key on to handleSimulatorKey(), which has no use for it.
    if (std::string_view(binding.keyName) == "back" && !android) return nullptr;
    return binding.keyName;
  }
  return nullptr;
}

struct EditingBinding {
  SDL_Keycode key;
  EditKey editKey;
};

// Backspace stands in hardwareKeys too; it edits while a field is focused because handleKey() asks
// the keyboard first.
constexpr EditingBinding editingKeys[] = {
    {SDLK_BACKSPACE, EditKey::backspace}, {SDLK_DELETE, EditKey::deleteForward},
    {SDLK_LEFT, EditKey::left},           {SDLK_RIGHT, EditKey::right},
    {SDLK_HOME, EditKey::home},           {SDLK_END, EditKey::end},
    {SDLK_RETURN, EditKey::returnKey},    {SDLK_KP_ENTER, EditKey::returnKey},
};

// The KMOD masks cover the left and the right modifier key, hence a test for any bit rather than
// equality.
bool pasteKey(const SDL_Keysym& key) {
  return (key.sym == SDLK_v && (key.mod & KMOD_CTRL) != 0) ||
         (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT) != 0);
}

std::uint64_t ticks() {
  return SDL_GetTicks64();
}

// Five steps of 0.2 take a level phone to the limit of 1, and a sixth changes nothing.
double stepped(double tilt, double step) {
  return std::clamp(tilt + step, -1.0, 1.0);
}

}  // namespace

// The result reaches the run loop as events.input, which asks for a redraw.
bool SimulatorInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      return handleMouse(event);
    case SDL_MOUSEWHEEL:
      return handleWheel(event.wheel);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return handleKey(event.key);
    case SDL_TEXTINPUT:
      // The clock prompt, while it is open, takes what is typed before any text field.
      if (overlay_.prompting()) {
        overlay_.promptText() += event.text.text;
      } else {
        engine_.keyboard().type(event.text.text);
      }
      return true;
    case SDL_TEXTEDITING:
      engine_.keyboard().compose(event.edit.text);
      return true;
    default:
      return false;
  }
}

bool SimulatorInput::handleMouse(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    hover_ = contentPoint(event.motion.x, event.motion.y);
    if (!pressed_) {
      // The extra fingers' markers follow the mouse until it presses.
      if (extraFingers_) showFingers();
      return extraFingers_;
    }
    lastPoint_ = hover_;
    deliver(1, TouchPhase::moved, lastPoint_);
    return true;
  }
  if (event.button.button != SDL_BUTTON_LEFT) return false;
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (pressed_ || !window_.onScreen(event.button.x, event.button.y)) return false;
    // The system's panels over the app take their clicks first.
    if (banner_.click(window_.toScreen(event.button.x, event.button.y))) return true;
    pressed_ = true;
    SDL_CaptureMouse(SDL_TRUE);
    lastPoint_ = pressedAt_ = contentPoint(event.button.x, event.button.y);
    extrasDown_ = extraFingers_;
    touchAll(TouchPhase::began);
    showFingers();
    return true;
  }
  if (!pressed_) return false;
  lastPoint_ = contentPoint(event.button.x, event.button.y);
  touchAll(TouchPhase::ended);
  showFingers();
  return true;
}

bool SimulatorInput::handleWheel(const SDL_MouseWheelEvent& wheel) {
  const int x = wheel.mouseX;
  const int y = wheel.mouseY;
  if (!window_.onScreen(x, y)) return false;
  // A notch towards you has preciseY -1 and gives dy = 60. A flipped wheel reports the opposite
  // sign, which this factor undoes.
  const double flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
  // Turning the wheel towards you moves the page up, as a finger dragging it up does.
  const double dy = -wheel.preciseY * flip * wheelStep;
  // A purely sideways turn has dy 0 and is not delivered.
  return dy != 0 && engine_.deliverScroll(contentPoint(x, y), dy);
}

void SimulatorInput::showFingers() {
  if (!extraFingers_) {
    overlay_.setFingers({});
    return;
  }
  // During a press the markers stay around the point where touchAll() puts fingers 2 and 3.
  const Point at = pressed_ ? pressedAt_ : hover_;
  const Viewport& v = engine_.viewport();
  // The overlay takes device pixels, so content units are scaled and shifted: with offset 10 and
  // scale 2, x 50 becomes 110.
  auto device = [&v](Point content) {
    return Point{v.offset.x + content.x * v.scale, v.offset.y + content.y * v.scale};
  };
  overlay_.setFingers(
      {device({at.x - extraFingerSpacing, at.y}), device({at.x + extraFingerSpacing, at.y})});
}

void SimulatorInput::cancelTouches() {
  if (pressed_) touchAll(TouchPhase::cancelled);
}

void SimulatorInput::touchAll(TouchPhase phase) {
  deliver(1, phase, lastPoint_);
  if (extrasDown_) {
    deliver(2, phase, {pressedAt_.x - extraFingerSpacing, pressedAt_.y});
    deliver(3, phase, {pressedAt_.x + extraFingerSpacing, pressedAt_.y});
  }
  if (phase == TouchPhase::ended || phase == TouchPhase::cancelled) {
    // Reset only after the deliveries above, which still read extrasDown_.
    pressed_ = false;
    extrasDown_ = false;
    SDL_CaptureMouse(SDL_FALSE);
  }
}

Point SimulatorInput::contentPoint(int windowX, int windowY) const {
  return engine_.viewport().toContent(window_.toScreen(windowX, windowY));
}

void SimulatorInput::deliver(int touchId, TouchPhase phase, Point content) {
  engine_.input().deliverTouch(
      TouchEvent{.touchId = touchId, .phase = phase, .x = content.x, .y = content.y});
}

bool SimulatorInput::handleKey(const SDL_KeyboardEvent& key) {
  // While the prompt is open no key gets past it, not even one it has no use for; the characters
  // themselves arrive as SDL_TEXTINPUT.
  if (overlay_.prompting()) return key.type == SDL_KEYDOWN && handlePromptKey(key.keysym);
  if (engine_.keyboard().open()) return handleEditingKey(key);
  // Escape pressed in a text field closes the keyboard, so its release arrives here. Finding it in
  // the set keeps the phone from getting a "back" release without a press.
  if (key.type == SDL_KEYUP && editingKeysDown_.erase(key.keysym.sym) > 0) return false;
  // A held key gives the phone one down and one up. A held S repeats through shakeHeld_, not
  // through key repeats.
  if (key.repeat != 0) return false;
  const bool android = engine_.config().platform == PlatformName::android;
  if (const char* name = hardwareKeyName(key.keysym.sym, android)) {
    engine_.deliverKey({name, key.type == SDL_KEYDOWN ? KeyPhase::down : KeyPhase::up});
    return true;
  }
  if (key.type == SDL_KEYDOWN) return handleSimulatorKey(key.keysym);
  if (key.keysym.sym == SDLK_s) shakeHeld_ = false;
  return false;
}

bool SimulatorInput::handleEditingKey(const SDL_KeyboardEvent& key) {
  // Typed characters arrive as text input; the keys here edit, and held ones repeat.
  if (key.type != SDL_KEYDOWN) {
    editingKeysDown_.erase(key.keysym.sym);
    return false;
  }
  editingKeysDown_.insert(key.keysym.sym);
  Keyboard& keyboard = engine_.keyboard();
  // Comes before any phone button, so on Android the first Escape closes the keyboard and only a
  // later one is "back".
  if (key.keysym.sym == SDLK_ESCAPE) {
    keyboard.removeFocus();
    return true;
  }
  if (pasteKey(key.keysym)) {
    // SDL allocates this text and leaves it to the caller to release with SDL_free().
    if (char* pasted = SDL_GetClipboardText()) {
      keyboard.type(pasted);
      SDL_free(pasted);
    }
    return true;
  }
  for (const EditingBinding& binding : editingKeys) {
    if (binding.key == key.keysym.sym) {
      keyboard.press(binding.editKey);
      return true;
    }
  }
  return false;
}

void SimulatorInput::followKeyboard() {
  auto field = engine_.keyboard().focused();
  if (!field) {
    // textInput_ starts as true, so the first pass without a focused field stops the text input
    // SDL began with. Once it is false nothing is stopped here, which leaves alone the text input
    // that the clock prompt starts for itself.
    if (textInput_) SDL_StopTextInput();
    textInput_ = false;
    return;
  }
  if (!textInput_) SDL_StartTextInput();
  textInput_ = true;
  const Rect& f = field->frame;
  // Runs on every pass, so SDL is told only when the field's frame differs from the last one.
  if (f.x == textInputRect_.x && f.y == textInputRect_.y && f.width == textInputRect_.width &&
      f.height == textInputRect_.height) {
    return;
  }
  textInputRect_ = f;
  const Viewport& viewport = engine_.viewport();
  // The field's frame is in content units: the viewport's scale and offset take it to device
  // pixels, and toWindow() from there to the window.
  const Point topLeft = window_.toWindow(
      {viewport.offset.x + f.x * viewport.scale, viewport.offset.y + f.y * viewport.scale});
  const Point bottomRight =
      window_.toWindow({viewport.offset.x + (f.x + f.width) * viewport.scale,
                        viewport.offset.y + (f.y + f.height) * viewport.scale});
  SDL_Rect rect{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                static_cast<int>(bottomRight.x - topLeft.x),
                static_cast<int>(bottomRight.y - topLeft.y)};
  SDL_SetTextInputRect(&rect);
}

bool SimulatorInput::handlePromptKey(const SDL_Keysym& key) {
  std::string& typed = overlay_.promptText();
  switch (key.sym) {
    case SDLK_ESCAPE:
      overlay_.closePrompt();
      SDL_StopTextInput();
      return true;
    case SDLK_BACKSPACE:
      // Drops the last character, with all of its UTF-8 bytes.
      while (!typed.empty() && (static_cast<unsigned char>(typed.back()) & 0xc0) == 0x80) {
        typed.pop_back();
      }
      if (!typed.empty()) typed.pop_back();
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (const auto moment = readMoment(typed, engine_.config().zone)) {
        overlay_.closePrompt();
        SDL_StopTextInput();
        host_.setWallClock(*moment);
      } else {
        overlay_.toast("not a moment: " + typed + " (YYYY-MM-DD HH:MM)", ticks());
      }
      return true;
    default:
      return false;
  }
}

void SimulatorInput::shiftClock(const SDL_Keysym& key, int direction) {
  std::int64_t span = minute;
  if ((key.mod & KMOD_SHIFT) != 0) span = 60 * minute;
  if ((key.mod & KMOD_CTRL) != 0) span = 24 * 60 * minute;
  // With Alt only the phone's own clock moves, as a child sets it; the world's time stays.
  if ((key.mod & KMOD_ALT) != 0) return host_.shiftPhoneClock(direction * span);
  host_.shiftWallClock(direction * span);
}

bool SimulatorInput::handleSimulatorKey(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_h:
    case SDLK_QUESTION:
      overlay_.toggleHelp();
      return true;
    case SDLK_SLASH:
      // SDL reports the key without its modifiers, so on layouts where the question mark is Shift
      // and slash it arrives as a slash.
      if ((key.mod & KMOD_SHIFT) == 0) return false;
      overlay_.toggleHelp();
      return true;
    case SDLK_p:
    case SDLK_F12:
      screenshotRequested_ = true;
      return true;
    case SDLK_RIGHTBRACKET:
      shiftClock(key, 1);
      return true;
    case SDLK_LEFTBRACKET:
      shiftClock(key, -1);
      return true;
    case SDLK_t:
      overlay_.openPrompt();
      SDL_StartTextInput();
      SDL_FlushEvent(SDL_TEXTINPUT);  // the "t" of this very key is not part of the moment
      return true;
    case SDLK_n:
      host_.toggleOnline();
      return true;
    case SDLK_f:
      extraFingers_ = !extraFingers_;
      showFingers();
      return true;
    case SDLK_s:
      shakePending_ = true;
      shakeHeld_ = true;
      // Each new press starts swinging from the same side.
      shakeSwing_ = 1;
      break;
    case SDLK_LEFT:
      tiltX_ = stepped(tiltX_, -tiltStep);
      break;
    case SDLK_RIGHT:
      tiltX_ = stepped(tiltX_, tiltStep);
      break;
    case SDLK_UP:
      tiltY_ = stepped(tiltY_, tiltStep);
      break;
    case SDLK_DOWN:
      tiltY_ = stepped(tiltY_, -tiltStep);
      break;
    default:
      break;
  }
  // Shakes and tilts end up here too: nothing has been delivered yet, and sampleAccelerometer()
  // reports the change when it sends it.
  return false;
}

bool SimulatorInput::sampleAccelerometer(Millis now) {
  // Repeats a held shake: one sent at 1000 sets nextShake_ to 1350, and the first call from then
  // on makes the next one pending.
  if (shakeHeld_ && !shakePending_ && now >= nextShake_) shakePending_ = true;
  // A shake is a sample of its own, at once; the others come at the rate the app asked for.
  if (now < nextSample_ && !shakePending_) return false;
  const double hertz = engine_.input().accelerometerInterval();
  // The value is a rate: 50 gives a sample every 20 ms, and zero or less gives one a second. Calls
  // come once per pass of the run loop, so samples cannot come faster than that.
  nextSample_ = now + (hertz > 0 ? static_cast<Millis>(1000 / hertz) : 1000);
  const bool shake = shakePending_;
  // Compared with the last tilt sent, so that steady samples are delivered without asking for a
  // redraw.
  const bool tilted = tiltX_ != sentTiltX_ || tiltY_ != sentTiltY_;
  shakePending_ = false;
  sentTiltX_ = tiltX_;
  sentTiltY_ = tiltY_;
  // An upright phone has y at -1, its resting gravity; a tiltY_ of 0.2 gives -0.8 and a full 1
  // gives 0.
  AccelerometerEvent sample{tiltX_, std::clamp(tiltY_ - 1, -1.0, 1.0), 0, false};
  if (shake) {
    // Added after the clamping, so a jolt may go past 1: without tilt, x is 1.5 for the first
    // shake and -1.5 for the next while S is held.
    sample.xGravity += shakeSwing_ * joltSideways;
    sample.zGravity += joltForwards;
    sample.isShake = true;
    shakeSwing_ = -shakeSwing_;
    nextShake_ = now + heldShakeInterval;
  }
  engine_.input().deliverAccelerometer(sample);
  return shake || tilted;
}

}  // namespace platform::desktop
