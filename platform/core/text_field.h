// Native text fields: a single-line field and a multi-line text box that float above the
// scenes like the web view. They hold UTF-8 text with a caret, show an input method's text
// while it is being composed, and tell their owner when editing begins, when the text
// changes, when the return key is pressed and when editing ends. Typing reaches the field
// that has the keyboard's focus (`Keyboard`); the renderer paints them.
//
//   auto name = platform::TextField::create(engine, {50, 200, 540, 80});
//   name->id = "name";
//   name->onEditing([](const platform::EditingEvent& e) { ... }, scene.scope().token());
//   name->focus();
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/native_controls.h"
#include "platform/core/scope.h"

namespace platform {

class Engine;

enum class TextFieldKind { singleLine, multiLine };

enum class EditingPhase {
  began,      // the field took the keyboard's focus
  edited,     // the user changed the text (typed, deleted, pasted, an input method committed)
  submitted,  // the return key of a single-line field was pressed
  ended,      // the field lost the focus
};

struct EditingEvent {
  EditingPhase phase = EditingPhase::began;
  std::string text;           // the field's text now
  std::string oldText;        // edited: the text before the edit
  std::string newCharacters;  // edited: what the edit put in (empty for a deletion)
};

// What the painter needs of a field.
struct TextFieldLook {
  TextFieldKind kind = TextFieldKind::singleLine;
  Size size;
  std::string text;
  std::string composing;
  std::size_t caret = 0;  // a byte offset into `text`
  bool focused = false;
  double fontSize = 20;
  Color textColor{0, 0, 0, 1};
  bool background = true;  // a white box behind the text, or nothing
  // A text box on ruled lines: the first baseline this far below the top, the next ones
  // `linePitch` apart; 0: the font's own line spacing.
  double firstBaseline = 0;
  double linePitch = 0;
};

class TextFieldPainter {
 public:
  virtual ~TextFieldPainter() = default;
  // Paints the field at `scale` pixels per content unit into `out` (sized by the painter).
  virtual void paint(const TextFieldLook& look, double scale, Bitmap& out) const = 0;
};
// The renderer installs the painter; without one a field draws nothing.
void setTextFieldPainter(const TextFieldPainter* painter);

class TextField final : public NativeControl {
 public:
  // A field at `frame` (content units), added to the engine's native controls.
  static std::shared_ptr<TextField> create(Engine& engine, Rect frame,
                                           TextFieldKind kind = TextFieldKind::singleLine);
  ~TextField() override;
  TextField(const TextField&) = delete;
  TextField& operator=(const TextField&) = delete;

  TextFieldKind kind() const { return kind_; }
  const std::string& text() const { return text_; }
  // Sets the text without an event (the owner's own change); the caret goes to its end.
  void setText(std::string text);
  std::size_t caret() const { return caret_; }
  const std::string& composing() const { return composing_; }

  void setFontSize(double size);
  void setTextColor(Color color);
  void setBackground(bool shown);
  // Lays a text box's lines on the ruled lines of a picture behind it: the first baseline
  // `firstBaseline` below the box's top, the next ones `pitch` apart.
  void setRuledLines(double firstBaseline, double pitch);
  // The label of the return key the keyboard shows ("done", "next", ...).
  void setReturnKey(std::string label) { returnKey_ = std::move(label); }
  const std::string& returnKey() const { return returnKey_; }

  // A read-only field keeps its text and takes no focus; turning it read-only takes the focus.
  void setEditable(bool editable);
  bool editable() const { return editable_; }

  // Gives this field the keyboard's focus (began), or takes it away (ended).
  void focus();
  void blur();
  // Whether the keyboard's focus is on this field; a hidden field never has it.
  bool focused() const;
  // Takes the field out of the engine's native controls; it loses the focus first.
  void removeSelf();

  void onEditing(std::function<void(const EditingEvent&)> listener, Scope::Token owner);

  const Bitmap* paint(double scale) override;
  bool touch(const TouchEvent& event) override;
  Json describe() const override;

 private:
  // Typing is the keyboard's: it delivers it to the field with its focus.
  friend class Keyboard;
  void insert(const std::string& typed);
  void compose(const std::string& composing);
  void deleteBackward();
  void deleteForward();
  void moveCaret(int characters);
  void caretToStart();
  void caretToEnd();
  void pressReturn();
  // The keyboard's focus went elsewhere: an unfinished composition goes with it.
  void lostFocus();

  TextField(Engine& engine, TextFieldKind kind);
  void replace(std::size_t from, std::size_t to, const std::string& with);
  void raise(const EditingEvent& event);
  void changed() { dirty_ = true; }

  Engine& engine_;
  TextFieldKind kind_;
  std::weak_ptr<TextField> self_;
  std::string text_;
  std::string composing_;
  std::size_t caret_ = 0;
  double fontSize_ = 20;
  Color textColor_{0, 0, 0, 1};
  bool background_ = true;
  double firstBaseline_ = 0;
  double linePitch_ = 0;
  std::string returnKey_ = "done";
  bool editable_ = true;
  Bitmap bitmap_;
  double paintedScale_ = 0;
  bool dirty_ = true;
  int pressId_ = 0;
  std::vector<std::pair<std::function<void(const EditingEvent&)>, Scope::Token>> listeners_;
};

// Keeps only what a field may hold: valid UTF-8 without control characters; a single-line
// field turns line breaks and tabs into spaces.
std::string fieldText(const std::string& typed, TextFieldKind kind);

}  // namespace platform
