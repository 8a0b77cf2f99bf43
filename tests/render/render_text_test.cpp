// Text: drawn inside its measured box, and measured the way it is drawn.
#include "render_fixture.h"

namespace render_test {
namespace {

struct Box {
  int left, top, right, bottom;
};

// The box of the pixels that differ from white.
std::optional<Box> inkBox(const platform::render::Canvas& canvas) {
  std::optional<Box> box;
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      if (within(rgbOf(canvas.at(x, y)), white, 40)) continue;
      if (!box) box = Box{x, y, x, y};
      box->left = std::min(box->left, x);
      box->top = std::min(box->top, y);
      box->right = std::max(box->right, x);
      box->bottom = std::max(box->bottom, y);
    }
  }
  return box;
}

class TextTest : public RenderTest {
 protected:
  std::shared_ptr<platform::TextObject> addText(const std::string& content, double size) {
    addRect(0, 0, 640, 1136, {1, 1, 1, 1});
    auto text = add(std::make_shared<platform::TextObject>(content, size));
    text->x = 320;
    text->y = 400;
    return text;
  }
};

TEST_F(TextTest, ChineseTextDrawsDarkPixelsInsideItsMeasuredBox) {
  auto text = addText("打卡點點名", 40);
  const platform::Rect box = text->contentBox();
  ASSERT_GT(box.width, 100);  // five wide characters of 40 units
  ASSERT_GT(box.height, 30);
  draw();
  const auto ink = inkBox(canvas_);
  ASSERT_TRUE(ink);
  EXPECT_GE(ink->left, box.x - 1);
  EXPECT_GE(ink->top, box.y - 1);
  EXPECT_LE(ink->right, box.x + box.width + 1);
  EXPECT_LE(ink->bottom, box.y + box.height + 1);
  // The ink spans most of the measured width: the box is not a loose guess.
  EXPECT_GT(ink->right - ink->left, box.width * 0.8);
}

TEST_F(TextTest, WrapWidthSetsTheWidthAndWrappingAddsLines) {
  auto text = addText("離開本程式？離開本程式？離開本程式？", 30);
  const platform::Size oneLine = text->size();
  text->wrapWidth = 200;
  const platform::Size wrapped = text->size();
  EXPECT_DOUBLE_EQ(wrapped.width, 200);
  EXPECT_GT(wrapped.height, oneLine.height * 2);
  draw();
  const auto ink = inkBox(canvas_);
  ASSERT_TRUE(ink);
  EXPECT_LE(ink->right - ink->left, 201);
}

TEST_F(TextTest, BrokenUtf8FromAServerStillMeasuresAndDraws) {
  auto text = addText(std::string("ok \xff\xfe text"), 30);
  EXPECT_GT(text->size().width, 0);
  draw();
  EXPECT_TRUE(inkBox(canvas_));
}

}  // namespace
}  // namespace render_test
