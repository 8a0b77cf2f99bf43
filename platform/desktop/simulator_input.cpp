#include "platform/desktop/simulator_input.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/text_field.h"

namespace platform::desktop {

namespace {

struct HardwareKey {
  SDL_Keycode key;
  const char* keyName;
};

// The phone's buttons on the keyboard: Android's back key and the two volume keys.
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

const char* hardwareKeyName(SDL_Keycode key) {
  for (const HardwareKey& binding : hardwareKeys) {
    if (binding.key == key) return binding.keyName;
  }
  return nullptr;
}

struct EditingBinding {
  SDL_Keycode key;
  EditKey editKey;
};

constexpr EditingBinding editingKeys[] = {
    {SDLK_BACKSPACE, EditKey::backspace}, {SDLK_DELETE, EditKey::deleteForward},
    {SDLK_LEFT, EditKey::left},           {SDLK_RIGHT, EditKey::right},
    {SDLK_HOME, EditKey::home},           {SDLK_END, EditKey::end},
    {SDLK_RETURN, EditKey::returnKey},    {SDLK_KP_ENTER, EditKey::returnKey},
};

bool pasteKey(const SDL_Keysym& key) {
  return (key.sym == SDLK_v && (key.mod & KMOD_CTRL) != 0) ||
         (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT) != 0);
}

double stepped(double tilt, double step) {
  return std::clamp(tilt + step, -1.0, 1.0);
}

}  // namespace

bool SimulatorInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      return handleMouse(event);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return handleKey(event.key);
    case SDL_TEXTINPUT:
      engine_.keyboard().type(event.text.text);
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
    if (!pressed_) return false;
    lastPoint_ = contentPoint(event.motion.x, event.motion.y);
    deliver(1, TouchPhase::moved, lastPoint_);
    return true;
  }
  if (event.button.button != SDL_BUTTON_LEFT) return false;
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (pressed_ || !window_.onScreen(event.button.x, event.button.y)) return false;
    pressed_ = true;
    SDL_CaptureMouse(SDL_TRUE);
    lastPoint_ = pressedAt_ = contentPoint(event.button.x, event.button.y);
    extrasDown_ = extraFingers_;
    touchAll(TouchPhase::began);
    return true;
  }
  if (!pressed_) return false;
  lastPoint_ = contentPoint(event.button.x, event.button.y);
  touchAll(TouchPhase::ended);
  return true;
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
  if (engine_.keyboard().open()) return handleEditingKey(key);
  if (key.type == SDL_KEYUP && editingKeysDown_.erase(key.keysym.sym) > 0) return false;
  if (key.repeat != 0) return false;
  if (const char* name = hardwareKeyName(key.keysym.sym)) {
    engine_.deliverKey({name, key.type == SDL_KEYDOWN ? KeyPhase::down : KeyPhase::up});
    return true;
  }
  if (key.type == SDL_KEYDOWN) {
    handleSimulatorKey(key.keysym.sym);
  } else if (key.keysym.sym == SDLK_s) {
    shakeHeld_ = false;
  }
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
  if (key.keysym.sym == SDLK_ESCAPE) {
    keyboard.removeFocus();
    return true;
  }
  if (pasteKey(key.keysym)) {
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
    if (textInput_) SDL_StopTextInput();
    textInput_ = false;
    return;
  }
  if (!textInput_) SDL_StartTextInput();
  textInput_ = true;
  const Rect& f = field->frame;
  if (f.x == textInputRect_.x && f.y == textInputRect_.y && f.width == textInputRect_.width &&
      f.height == textInputRect_.height) {
    return;
  }
  textInputRect_ = f;
  const Viewport& viewport = engine_.viewport();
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

void SimulatorInput::handleSimulatorKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_n:
      host_.toggleOnline();
      std::printf("simulator: network %s\n", host_.networkConnected() ? "on" : "off");
      std::fflush(stdout);
      break;
    case SDLK_f:
      extraFingers_ = !extraFingers_;
      break;
    case SDLK_s:
      shakePending_ = true;
      shakeHeld_ = true;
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
}

bool SimulatorInput::sampleAccelerometer(Millis now) {
  if (shakeHeld_ && !shakePending_ && now >= nextShake_) shakePending_ = true;
  // A shake is a sample of its own, at once; the others come at the rate the app asked for.
  if (now < nextSample_ && !shakePending_) return false;
  const double hertz = engine_.input().accelerometerInterval();
  nextSample_ = now + (hertz > 0 ? static_cast<Millis>(1000 / hertz) : 1000);
  const bool shake = shakePending_;
  const bool tilted = tiltX_ != sentTiltX_ || tiltY_ != sentTiltY_;
  shakePending_ = false;
  sentTiltX_ = tiltX_;
  sentTiltY_ = tiltY_;
  AccelerometerEvent sample{tiltX_, std::clamp(tiltY_ - 1, -1.0, 1.0), 0, false};
  if (shake) {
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
