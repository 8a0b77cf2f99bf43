// The keyboard: which text field has the focus, and the typing that the host delivers to it.
// It alone keeps the focus; a field asks it whether it has it.
// A phone's keyboard would cover the lower screen; it pushes nothing by itself, so a form
// that must keep its field in sight scrolls itself when editing begins.
#pragma once

#include <memory>
#include <string>

namespace platform {

class NativeControls;
class TextField;

enum class EditKey { backspace, deleteForward, left, right, home, end, returnKey };

class Keyboard {
 public:
  // The fields live among `controls`: a field they do not show takes no typing.
  explicit Keyboard(const NativeControls& controls) : controls_(controls) {}

  // Moves the focus: the field that had it ends editing, `field` begins. Null removes it.
  void focus(const std::shared_ptr<TextField>& field);
  void removeFocus() { focus(nullptr); }
  // Takes the focus from `field` when it holds it, shown or not (a field leaving or turning
  // read-only); any other field keeps it.
  void release(const TextField& field);
  // The field typing goes to, while it is shown; null when the keyboard is closed.
  std::shared_ptr<TextField> focused() const;
  bool open() const { return focused() != nullptr; }

  // Committed text: typed, pasted, or an input method's result. One call is one edit. Typing
  // reaches only a shown, editable field.
  void type(const std::string& text);
  // An input method's text while it is being composed (empty when composing stops).
  void compose(const std::string& text);
  void press(EditKey key);

 private:
  std::shared_ptr<TextField> typingTarget() const;

  const NativeControls& controls_;
  std::weak_ptr<TextField> focused_;
};

}  // namespace platform
