// The native text fields as the renderer paints them: see-through without a background, the
// caret of the focused field only, and a long line slid left so the caret stays in sight.
#include "platform/core/text_field.h"
#include "render_fixture.h"

namespace render_test {
namespace {

class TextFieldPaintTest : public RenderTest {
 protected:
  std::shared_ptr<platform::TextField> fieldOverRed(const std::string& text) {
    addRect(0, 0, 640, 1136, {1, 0, 0, 1});
    auto field = platform::TextField::create(engine(), {50, 200, 540, 80});
    field->setBackground(false);
    field->setText(text);
    return field;
  }
  // The screen pixel of content point (x, y) on the 640-wide screen.
  Rgb contentAt(double x, double y) const { return at(static_cast<int>(x), static_cast<int>(y)); }
};

TEST_F(TextFieldPaintTest, OnlyTheFocusedFieldShowsItsCaret) {
  auto field = fieldOverRed("");
  draw();
  EXPECT_PRED2(near, contentAt(61, 240), red);
  field->focus();
  draw();
  EXPECT_PRED2(near, contentAt(61, 240), black);
  EXPECT_PRED2(near, contentAt(300, 240), red);  // no background of its own
}

TEST_F(TextFieldPaintTest, ALongLineSlidesLeftToKeepTheCaretInSight) {
  std::string line;
  for (int i = 0; i < 60; ++i) line += "國";
  auto field = fieldOverRed(line);
  field->focus();
  draw();
  // The caret stands just inside the right edge, 10 units in, with text left of it.
  EXPECT_PRED2(near, contentAt(50 + 540 - 11, 240), black);
  bool inked = false;
  for (int y = 228; y < 252; ++y) {
    for (int x = 500; x < 570; ++x) inked = inked || !near(contentAt(x, y), red);
  }
  EXPECT_TRUE(inked);
}

// A text box on a ruled picture: each line stands on its rule, 48 units apart, and a sixth
// line moves the text up by one rule so the caret's line stays on the last one.
TEST_F(TextFieldPaintTest, ATextBoxLaysItsLinesOnTheRuledLines) {
  addRect(0, 0, 640, 1136, {1, 0, 0, 1});
  auto box = platform::TextField::create(engine(), {40, 100, 560, 240},
                                         platform::TextFieldKind::multiLine);
  box->setBackground(false);
  box->setRuledLines(40, 48);
  // The lowest inked row of the box's line that should stand on rule `rule` (0 first).
  auto inkBottom = [this](int rule) {
    const double ruleY = 100 + 40 + 48 * rule;
    int bottom = -1;
    for (int y = static_cast<int>(ruleY) - 30; y < static_cast<int>(ruleY) + 12; ++y) {
      for (int x = 50; x < 68; ++x) {  // the first character, left of the caret
        if (!near(contentAt(x, y), red)) bottom = y;
      }
    }
    return bottom - ruleY;
  };
  box->setText("國\n國\n國\n國\n國");
  draw();
  for (int rule = 0; rule < 5; ++rule) {
    const double below = inkBottom(rule);
    EXPECT_TRUE(below >= -2 && below <= 6) << "line " << rule + 1 << " ends " << below;
  }
  box->setText("國\n國\n國\n國\n國\n國");
  box->focus();
  draw();
  const double below = inkBottom(4);
  EXPECT_TRUE(below >= -2 && below <= 6) << "the sixth line ends " << below;
}

}  // namespace
}  // namespace render_test
