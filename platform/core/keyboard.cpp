/*
 * Keeps the text focus and passes typing to the field that has it. Text, composition and key
 * presses all go through typingTarget, and do nothing when it finds no shown, editable field. The
 * focus is a weak pointer, so a destroyed field counts as none.
 */
#include "platform/core/keyboard.h"

#include "platform/core/text_field.h"

namespace platform {

void Keyboard::focus(const std::shared_ptr<TextField>& field) {
  auto previous = focused_.lock();
  // Focusing the same field again, or removing a focus already gone, raises no events.
  if (previous == field) return;
  focused_ = field;
  // The focus has moved before either field hears of it, so a listener that moves it again
  // (a form's "done" going to the next field) sees where it stands.
  if (previous) previous->lostFocus();
  if (field) field->changed();
  if (previous) previous->raise({.phase = EditingPhase::ended, .text = previous->text()});
  // The listener just called may have moved the focus on; this field then must not report that
  // editing began.
  if (field && focused_.lock() == field) {
    field->raise({.phase = EditingPhase::began, .text = field->text()});
  }
}

void Keyboard::release(const TextField& field) {
  // Reads focused_ directly, because focused() gives null for a field that is not shown, which
  // would then keep the focus.
  if (focused_.lock().get() == &field) removeFocus();
}

std::shared_ptr<TextField> Keyboard::focused() const {
  auto field = focused_.lock();
  return field && controls_.shows(*field) ? field : nullptr;
}

std::shared_ptr<TextField> Keyboard::typingTarget() const {
  auto field = focused();
  return field && field->editable() ? field : nullptr;
}

void Keyboard::type(const std::string& text) {
  if (auto field = typingTarget()) field->insert(text);
}

void Keyboard::compose(const std::string& text) {
  if (auto field = typingTarget()) field->compose(text);
}

void Keyboard::press(EditKey key) {
  auto field = typingTarget();
  if (!field) return;
  switch (key) {
    case EditKey::backspace:
      field->deleteBackward();
      break;
    case EditKey::deleteForward:
      field->deleteForward();
      break;
    case EditKey::left:
      field->moveCaret(-1);
      break;
    case EditKey::right:
      field->moveCaret(1);
      break;
    case EditKey::home:
      field->caretToStart();
      break;
    case EditKey::end:
      field->caretToEnd();
      break;
    case EditKey::returnKey:
      field->pressReturn();
      break;
  }
}

}  // namespace platform
