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

}  // namespace
}  // namespace render_test
