// The native text fields: the keyboard's focus, the editing events in their order, editing
// by whole UTF-8 characters, an input method's composition, and what a field keeps of typing.
#include "platform/core/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/engine_fixture.h"

namespace platform {
namespace {

// Drives fields made on a fixture engine through its keyboard and touch input, and checks what the
// fields hold and which events they raised. field() gives each one a listener that writes the id,
// the phase and the text to `heard`, so an order of events is checked as one list; some tests add
// listeners of their own to react to an event. Carets and sizes are counted in bytes, where a
// Chinese character here takes three.
std::string phaseName(EditingPhase phase) {
  switch (phase) {
    case EditingPhase::began:
      return "began";
    case EditingPhase::edited:
      return "edited";
    case EditingPhase::submitted:
      return "submitted";
    case EditingPhase::ended:
      return "ended";
  }
  return "?";
}

class TextFieldTest : public ::testing::Test {
 protected:
  std::shared_ptr<TextField> field(const std::string& id, double y,
                                   TextFieldKind kind = TextFieldKind::singleLine) {
    auto made = TextField::create(engine(), {50, y, 540, 80}, kind);
    made->id = id;
    made->onEditing(
        [this, id](const EditingEvent& e) {
          // An event with empty text still leaves the space after the phase, as in "name began ".
          heard.push_back(id + " " + phaseName(e.phase) + " " + e.text);
        },
        scope.token());
    return made;
  }
  Engine& engine() { return *fixture.engine; }

  testing::EngineFixture fixture;
  Scope scope;
  std::vector<std::string> heard;
};

TEST_F(TextFieldTest, FocusTypingReturnAndAMovedFocusRaiseTheirEventsInOrder) {
  auto name = field("name", 100);
  auto phone = field("phone", 300);
  // Has to run after the listener field() added, so that `submitted` is in the log before the
  // focus moves and `name` ends.
  name->onEditing(
      [&](const EditingEvent& e) {
        if (e.phase == EditingPhase::submitted) phone->focus();
      },
      scope.token());
  name->focus();
  engine().keyboard().type("王");
  engine().keyboard().press(EditKey::returnKey);
  engine().keyboard().type("0");
  EXPECT_EQ(heard, (std::vector<std::string>{"name began ", "name edited 王", "name submitted 王",
                                             "name ended 王", "phone began ", "phone edited 0"}));
  EXPECT_EQ(engine().keyboard().focused(), phone);
  EXPECT_FALSE(name->focused());
}

TEST_F(TextFieldTest, AnEditCarriesTheOldTextAndWhatItPutIn) {
  auto name = field("name", 100);
  name->setText("小明");
  std::vector<EditingEvent> edits;
  name->onEditing(
      [&](const EditingEvent& e) {
        if (e.phase == EditingPhase::edited) edits.push_back(e);
      },
      scope.token());
  name->focus();
  engine().keyboard().type("王");
  engine().keyboard().press(EditKey::backspace);
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_EQ(edits[0].oldText, "小明");
  EXPECT_EQ(edits[0].text, "小明王");
  EXPECT_EQ(edits[0].newCharacters, "王");
  EXPECT_EQ(edits[1].text, "小明");
  EXPECT_EQ(edits[1].newCharacters, "");
}

TEST_F(TextFieldTest, AnOwnerThatPutsTheOldTextBackKeepsItAndTheCaretInsideIt) {
  auto name = field("name", 100);
  name->onEditing(
      [&](const EditingEvent& e) {
        // Two three-byte characters make 6 bytes; 三 brings the text to 9, and the old text goes
        // back in while the edit is still being reported.
        if (e.phase == EditingPhase::edited && e.text.size() > 6) name->setText(e.oldText);
      },
      scope.token());
  name->focus();
  engine().keyboard().type("一二");
  engine().keyboard().type("三");
  EXPECT_EQ(name->text(), "一二");
  EXPECT_EQ(name->caret(), 6u);
  // A caret left at 9 would now point past a 6-byte text; from 6, the letter makes 7 bytes and is
  // undone as well.
  engine().keyboard().type("a");
  EXPECT_EQ(name->text(), "一二");
}

TEST_F(TextFieldTest, EditingKeysWorkOnWholeCharacters) {
  struct Case {
    const char* name;
    std::vector<EditKey> keys;
    std::string typed;
    std::string text;
    // A byte offset into the 10 bytes of 台北a市 (3+3+1+3). Two steps left go from 10 to 7 to 6; 路
    // typed at 7 adds three bytes and leaves the caret at 10 of 13.
    std::size_t caret;
  };
  // The field holds "台北a市" with the caret at its end before the keys.
  const Case cases[] = {
      {"backspace removes a three-byte character", {EditKey::backspace}, "", "台北a", 7},
      {"left steps over a whole character", {EditKey::left, EditKey::left}, "", "台北a市", 6},
      {"typing after left inserts before the character", {EditKey::left}, "路", "台北a路市", 10},
      {"delete removes the character after the caret",
       {EditKey::home, EditKey::deleteForward},
       "",
       "北a市",
       0},
      {"left at the start stays", {EditKey::home, EditKey::left}, "", "台北a市", 0},
      {"backspace at the start changes nothing",
       {EditKey::home, EditKey::backspace},
       "",
       "台北a市",
       0},
      {"right at the end stays", {EditKey::right}, "", "台北a市", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto address = field("address", 100);
    address->setText("台北a市");
    address->focus();
    for (EditKey key : c.keys) engine().keyboard().press(key);
    if (!c.typed.empty()) engine().keyboard().type(c.typed);
    EXPECT_EQ(address->text(), c.text);
    EXPECT_EQ(address->caret(), c.caret);
    // Ends the editing too, so the next case's field of the same id starts without a neighbour.
    address->removeSelf();
  }
}

TEST_F(TextFieldTest, AFieldKeepsOnlyValidTextWithoutControlCharacters) {
  struct Case {
    const char* name;
    std::string typed;
    TextFieldKind kind;
    std::string kept;
  };
  // The control character row is built from pieces for two reasons: a b straight after \x7F would
  // be read as one more hex digit, and a zero byte would end a plain literal. In the \r\n rows,
  // one line turns each of the two characters into a space, while a text box ends up with a single
  // \n.
  const Case cases[] = {
      {"a broken UTF-8 byte is dropped", "a\xE4\xB8z", TextFieldKind::singleLine, "az"},
      {"an overlong slash is dropped", "\xC0\xAF/", TextFieldKind::singleLine, "/"},
      {"a surrogate half is dropped", "\xED\xA0\x80x", TextFieldKind::singleLine, "x"},
      {"a line break becomes a space in one line", "台\r\n北", TextFieldKind::singleLine, "台  北"},
      {"a line break stays in a text box", "台\r\n北", TextFieldKind::multiLine, "台\n北"},
      {"control characters go", std::string("a\x01\x7F", 3) + std::string(1, '\0') + "b",
       TextFieldKind::singleLine, "ab"},
      {"form characters are ordinary text", "a&b+c=d%", TextFieldKind::singleLine, "a&b+c=d%"},
      {"a four-byte character stays", "\xF0\x9F\x98\x80", TextFieldKind::singleLine,
       "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fieldText(c.typed, c.kind), c.kept);
  }
}

TEST_F(TextFieldTest, ACompositionIsShownButOnlyItsResultEditsTheText) {
  auto name = field("name", 100);
  name->focus();
  engine().keyboard().compose("ㄨㄤˊ");
  EXPECT_EQ(name->text(), "");
  EXPECT_EQ(name->composing(), "ㄨㄤˊ");
  EXPECT_EQ(name->describe()["composing"], "ㄨㄤˊ");
  // Typing the result ends the composition; the log below holds one `edited`, for 王, and none for
  // the symbols composed before it.
  engine().keyboard().type("王");
  EXPECT_EQ(name->composing(), "");
  EXPECT_EQ(heard, (std::vector<std::string>{"name began ", "name edited 王"}));
}

TEST_F(TextFieldTest, ReturnInATextBoxStartsANewLine) {
  auto box = field("share", 100, TextFieldKind::multiLine);
  box->focus();
  engine().keyboard().type("第一行");
  engine().keyboard().press(EditKey::returnKey);
  engine().keyboard().type("二");
  EXPECT_EQ(box->text(), "第一行\n二");
  EXPECT_EQ(box->describe()["kind"], "textBox");
}

TEST_F(TextFieldTest, AHiddenFieldTakesNoTypingAndARemovedOneEndsEditing) {
  auto name = field("name", 100);
  name->focus();
  name->visible = false;
  engine().keyboard().type("x");
  EXPECT_EQ(name->text(), "");
  EXPECT_FALSE(engine().keyboard().open());
  // Shown again before it is removed. The `ended` that follows carries empty text, since the x
  // typed while it was hidden never went in.
  name->visible = true;
  name->removeSelf();
  EXPECT_EQ(heard.back(), "name ended ");
  EXPECT_EQ(engine().nativeControls().find("name"), nullptr);
}

// The keyboard alone keeps the focus: a field hidden while it has it never says it has it (in
// the state dump neither), and a read-only one hidden then gives it up all the same.
TEST_F(TextFieldTest, AHiddenFieldNeverReportsTheFocus) {
  auto name = field("name", 100);
  name->focus();
  name->visible = false;
  // Hiding masks the focus rather than ending it, so both the field and the keyboard answer as if
  // nobody had it until the field is shown again.
  EXPECT_FALSE(name->focused());
  EXPECT_EQ(name->describe()["focused"], false);
  EXPECT_EQ(engine().keyboard().focused(), nullptr);
  name->visible = true;
  EXPECT_TRUE(name->focused()) << "shown again, it has the focus it never lost";

  name->visible = false;
  // Done while hidden, when focused() already says false, so only showing the field again proves
  // that the focus was really given up.
  name->setEditable(false);
  name->visible = true;
  EXPECT_FALSE(name->focused());
  EXPECT_EQ(heard.back(), "name ended ");
}

TEST_F(TextFieldTest, ATapOnTheFieldGivesItTheFocusAndAnotherTapElsewhereDoesNot) {
  auto name = field("name", 100);
  auto tap = [&](Point p) {
    engine().input().deliverTouch({.touchId = 1, .phase = TouchPhase::began, .x = p.x, .y = p.y});
    engine().input().deliverTouch({.touchId = 1, .phase = TouchPhase::ended, .x = p.x, .y = p.y});
  };
  // The field covers 50 to 590 across and 100 to 180 down, so 500 is well below it and 320,140 is
  // its middle.
  tap({320, 500});
  EXPECT_FALSE(name->focused());
  tap({320, 140});
  EXPECT_TRUE(name->focused());
  EXPECT_EQ(name->describe()["focused"], true);
}

}  // namespace
}  // namespace platform
