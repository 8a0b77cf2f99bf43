/*
 * Holds a field's UTF-8 text with a caret counted in bytes, and edits it by whole characters. Text
 * from outside passes through fieldText() first. The user's edits then go through replace(), which
 * changes the text, moves the caret and raises the event, while setText() raises none. The focus
 * itself is kept by the engine's keyboard, which the field asks. Changes set a dirty flag, and
 * paint() redraws its stored bitmap only when that flag or the scale calls for it.
 */
#include "platform/core/text_field.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace platform {

namespace {

// Shared by all fields and not owned, so the installed painter must outlive its use here.
const TextFieldPainter* painter = nullptr;

// Continuation bytes have the top bits 10: 0xA9 & 0xC0 is 0x80, while the lead byte 0xC3 gives
// 0xC0.
bool continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 character starting at `at`, or 0 when the bytes there are not one.
std::size_t characterLength(const std::string& s, std::size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  // Stays 0 for bytes that cannot start a character: continuation bytes, 0xC0 and 0xC1, which
  // could only begin overlong forms, and 0xF5 upwards.
  std::size_t length = 0;
  if (lead < 0x80) {
    length = 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  // Rejects a character cut off by the end of the string before the loop reads its remaining
  // bytes.
  if (length == 0 || at + length > s.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!continuation(static_cast<unsigned char>(s[at + i]))) return 0;
  }
  // The second byte is what gives these away: ED A0 80 has well-formed continuation bytes but
  // would encode the surrogate U+D800.
  const auto second = length > 1 ? static_cast<unsigned char>(s[at + 1]) : 0;
  // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
    return 0;
  }
  return length;
}

// Steps back one byte, then on over continuation bytes. In "aé" (61 C3 A9), offset 3 passes A9 and
// stops at 1.
std::size_t previousBoundary(const std::string& s, std::size_t at) {
  if (at == 0) return 0;
  --at;
  while (at > 0 && continuation(static_cast<unsigned char>(s[at]))) --at;
  return at;
}

std::size_t nextBoundary(const std::string& s, std::size_t at) {
  if (at >= s.size()) return s.size();
  ++at;
  while (at < s.size() && continuation(static_cast<unsigned char>(s[at]))) ++at;
  return at;
}

}  // namespace

void setTextFieldPainter(const TextFieldPainter* installed) {
  painter = installed;
}

std::string fieldText(const std::string& typed, TextFieldKind kind) {
  std::string kept;
  for (std::size_t at = 0; at < typed.size();) {
    const std::size_t length = characterLength(typed, at);
    if (length == 0) {
      // Skips a single byte, so a valid character right after a broken one survives: C3 41 keeps
      // the "A".
      ++at;
      continue;
    }
    const char c = typed[at];
    if (length == 1 && (c == '\n' || c == '\r' || c == '\t')) {
      // A text box keeps \n and drops \r, so "a\r\nb" becomes "a\nb"; a single-line field turns
      // each of the two into a space.
      if (kind == TextFieldKind::multiLine && c == '\n') {
        kept += '\n';
      } else if (kind == TextFieldKind::singleLine || c == '\t') {
        kept += ' ';
      }
    } else if (length > 1 || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)) {
      kept.append(typed, at, length);
    }
    at += length;
  }
  return kept;
}

std::shared_ptr<TextField> TextField::create(Engine& engine, Rect frame, TextFieldKind kind) {
  // The constructor is private, which rules out std::make_shared. self_ must be set afterwards,
  // because focus() and raise() lock it to get a shared pointer.
  std::shared_ptr<TextField> field(new TextField(engine, kind));
  field->self_ = field;
  field->frame = frame;
  engine.nativeControls().add(field);
  return field;
}

TextField::TextField(Engine& engine, TextFieldKind kind) : engine_(engine), kind_(kind) {}

TextField::~TextField() = default;

void TextField::setText(std::string text) {
  text_ = fieldText(text, kind_);
  caret_ = text_.size();
  composing_.clear();
  changed();
}

void TextField::setFontSize(double size) {
  fontSize_ = size;
  changed();
}

void TextField::setTextColor(Color color) {
  textColor_ = color;
  changed();
}

void TextField::setRuledLines(double firstBaseline, double pitch) {
  firstBaseline_ = firstBaseline;
  linePitch_ = pitch;
  changed();
}

void TextField::setBackground(bool shown) {
  background_ = shown;
  changed();
}

void TextField::setEditable(bool editable) {
  // The flag changes before the blur, so a focus() call made while the focus is being released is
  // refused.
  editable_ = editable;
  if (!editable_) blur();
}

void TextField::focus() {
  if (editable_) engine_.keyboard().focus(self_.lock());
}

void TextField::blur() {
  engine_.keyboard().release(*this);
}

bool TextField::focused() const {
  return engine_.keyboard().focused().get() == this;
}

void TextField::lostFocus() {
  composing_.clear();
  changed();
}

void TextField::removeSelf() {
  blur();
  engine_.nativeControls().remove(*this);
}

void TextField::onEditing(std::function<void(const EditingEvent&)> listener, Scope::Token owner) {
  listeners_.emplace_back(std::move(listener), std::move(owner));
}

void TextField::raise(const EditingEvent& event) {
  // A listener may drop the last hold on this field; it lives until the event is delivered.
  auto keep = self_.lock();
  callAlive(listeners_, event);
}

// Replaces the bytes from `from` up to `to` and leaves the caret after the new text. Deleting
// backward in "cat" from caret 3 replaces 2 to 3 with nothing, giving "ca" and caret 2. Both
// offsets must lie on character boundaries. The event is raised after text and caret are updated,
// since a listener may call setText().
void TextField::replace(std::size_t from, std::size_t to, const std::string& with) {
  EditingEvent event{.phase = EditingPhase::edited, .oldText = text_, .newCharacters = with};
  text_.replace(from, to - from, with);
  caret_ = from + with.size();
  event.text = text_;
  changed();
  raise(event);
  // The owner may have put other text back; the caret stays inside it.
  caret_ = std::min(caret_, text_.size());
  // An offset that lands on a continuation byte moves back to the start of that character.
  while (caret_ > 0 && caret_ < text_.size() &&
         continuation(static_cast<unsigned char>(text_[caret_]))) {
    --caret_;
  }
}

void TextField::insert(const std::string& typed) {
  if (!editable_) return;
  // The composition goes even when nothing of the typed text is kept, so it must be marked for
  // repainting here and not only in replace().
  composing_.clear();
  changed();
  const std::string kept = fieldText(typed, kind_);
  if (!kept.empty()) replace(caret_, caret_, kept);
}

void TextField::compose(const std::string& composing) {
  // Kept apart from text_ and raises no event; insert() clears it when text is committed. Line
  // breaks become spaces even in a text box.
  composing_ = fieldText(composing, TextFieldKind::singleLine);
  changed();
}

// At the start of the text this does nothing and raises no event.
void TextField::deleteBackward() {
  if (caret_ > 0) replace(previousBoundary(text_, caret_), caret_, "");
}

void TextField::deleteForward() {
  if (caret_ < text_.size()) replace(caret_, nextBoundary(text_, caret_), "");
}

// The sign picks the loop, and the boundary helpers stop at either end, so a count that is too
// large is harmless.
void TextField::moveCaret(int characters) {
  for (; characters < 0; ++characters) caret_ = previousBoundary(text_, caret_);
  for (; characters > 0; --characters) caret_ = nextBoundary(text_, caret_);
  changed();
}

void TextField::caretToStart() {
  caret_ = 0;
  changed();
}

void TextField::caretToEnd() {
  caret_ = text_.size();
  changed();
}

void TextField::pressReturn() {
  if (kind_ == TextFieldKind::multiLine) {
    // In a text box, return is an ordinary edit; a single-line field reports it and leaves its
    // text alone.
    replace(caret_, caret_, "\n");
  } else {
    raise({.phase = EditingPhase::submitted, .text = text_});
  }
}

const Bitmap* TextField::paint(double scale) {
  if (painter == nullptr) return nullptr;
  if (dirty_ || scale != paintedScale_) {
    painter->paint({kind_,
                    {frame.width, frame.height},
                    text_,
                    composing_,
                    caret_,
                    focused(),
                    fontSize_,
                    textColor_,
                    background_,
                    firstBaseline_,
                    linePitch_},
                   scale, bitmap_);
    dirty_ = false;
    paintedScale_ = scale;
  }
  // A bitmap with no width counts as nothing to draw.
  return bitmap_.width > 0 ? &bitmap_ : nullptr;
}

bool TextField::touch(const TouchEvent& event) {
  // A tap gives the field the focus with the caret at the end of its text.
  if (event.phase == TouchPhase::began) pressId_ = event.touchId;
  // Only the release of the touch that last began here counts, and one that ends outside the frame
  // leaves focus and caret as they were.
  if (event.phase != TouchPhase::ended || event.touchId != pressId_) return true;
  pressId_ = 0;
  if (frame.contains({event.x, event.y})) {
    focus();
    caretToEnd();
  }
  return true;
}

Json TextField::describe() const {
  return Json{{"kind", kind_ == TextFieldKind::multiLine ? "textBox" : "textField"},
              {"id", id},
              {"text", text_},
              {"composing", composing_},
              {"focused", focused()},
              {"editable", editable_},
              {"visible", visible},
              {"x", frame.x},
              {"y", frame.y},
              {"width", frame.width},
              {"height", frame.height}};
}

}  // namespace platform
