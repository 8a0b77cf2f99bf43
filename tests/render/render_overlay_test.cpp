// The native alert drawn above the stage, in the places that touches press.
#include "platform/render/internal/alert_painter.h"
#include "render_fixture.h"

namespace render_test {
namespace {

// Turns channels from 0..1 into 0..255 and drops the alpha. The cast cuts off the fraction, so the
// added 0.5 makes it round to nearest: 0.5 gives 127.5, then 128.
Rgb rgbOf(platform::Color c) {
  return {static_cast<int>(c.r * 255 + 0.5), static_cast<int>(c.g * 255 + 0.5),
          static_cast<int>(c.b * 255 + 0.5)};
}

class AlertTest : public RenderTest,
                  public ::testing::WithParamInterface<std::vector<std::string>> {};

// Takes the button rectangles from the alert layout, maps them to device pixels and looks for the
// button colour there, so a painter that strays from the layout fails. The parameter is the list
// of button labels.
TEST_P(AlertTest, ButtonRectanglesGetTheButtonColour) {
  useScreen({768, 1024});  // letterboxed, so the layout's placing is really tested
  engine().alerts().show("ZOLBI DEDU", "離開本程式？", GetParam());
  draw();
  const platform::Viewport& v = engine().viewport();
  const auto layout = platform::Alerts::layout(*engine().alerts().current(), engine().content());
  // Stops here if the counts differ; with an empty layout the loop below would check nothing and
  // the test would pass.
  ASSERT_EQ(layout.buttons.size(), GetParam().size());
  for (const platform::Rect& button : layout.buttons) {
    // Just inside the rounded corners, where no label is.
    for (const platform::Point p :
         {platform::Point{button.x + 16, button.y + 4},
          platform::Point{button.x + button.width - 16, button.y + button.height - 4}}) {
      // Content to device pixels: scale first, then add the letterbox offset. With a scale of 1.2
      // and an offset of 20, a content x of 100 lands on pixel 140.
      const int x = static_cast<int>(v.offset.x + p.x * v.scale);
      const int y = static_cast<int>(v.offset.y + p.y * v.scale);
      EXPECT_PRED3(within, at(x, y), rgbOf(platform::render::alertButtonColor), 12);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, AlertTest,
                         ::testing::Values(std::vector<std::string>{"了解"},
                                           std::vector<std::string>{"是", "否"}));

TEST_F(RenderTest, AlertDimsTheScreenAroundAWhiteBox) {
  addRect(0, 0, 640, 1136, {1, 1, 1, 1});
  engine().alerts().show("放棄抽獎機會", "您確定要放棄抽獎的機會嗎？", {"取消", "確定"});
  draw();
  const auto layout = platform::Alerts::layout(*engine().alerts().current(), engine().content());
  // A pixel of the white page outside the box. The bounds ask for a visible dimming that doesn't
  // go to black, without fixing its exact strength.
  const Rgb dimmed = at(10, 10);
  EXPECT_LT(dimmed.r, 200);
  EXPECT_GT(dimmed.r, 100);
  EXPECT_PRED2(near, at(static_cast<int>(layout.box.x + 10), static_cast<int>(layout.box.y + 30)),
               white);
}

// The name is more than a label: the test compares it with "usual" to decide whether the fixed box
// height applies, so renaming that row would silently drop the check.
struct AlertTextCase {
  const char* name;
  std::string title;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name when a case fails,
// in place of a dump of the struct.
void PrintTo(const AlertTextCase& row, std::ostream* out) {
  *out << row.name;
}

class AlertTextTest : public RenderTest, public ::testing::WithParamInterface<AlertTextCase> {};

// Every line of the title and the message lies inside its area, the areas one under the other
// above the buttons, and the box on the screen; the usual alert keeps its usual box.
TEST_P(AlertTextTest, TitleAndMessageAreShownWhole) {
  const AlertTextCase& row = GetParam();
  engine().alerts().show(row.title, row.message, {"取消", "確定"});
  const platform::Size content = engine().content();
  const auto layout = platform::Alerts::layout(*engine().alerts().current(), content);
  // Measures the text on its own, apart from the alert layout, to learn how much height it needs.
  // The size, weight and wrap width of 460 must match those of the alert, or the heights can't be
  // compared.
  const auto height = [](const std::string& text, double size, bool bold) {
    platform::TextObject laidOut(text, size);
    laidOut.wrapWidth = 460;
    laidOut.bold = bold;
    return laidOut.size().height;
  };
  EXPECT_GE(layout.title.height, height(row.title, platform::Alerts::titleSize, true));
  EXPECT_GE(layout.message.y, layout.title.y + layout.title.height);
  EXPECT_GE(layout.buttons[0].y, layout.message.y + layout.message.height);
  EXPECT_GE(layout.box.y, 0);
  EXPECT_LE(layout.box.y + layout.box.height, content.height);
  // A message taller than 600 is not required to get its full height, because the box must still
  // fit on the screen; the order of the areas and the box's bounds are checked for it all the
  // same.
  if (height(row.message, platform::Alerts::messageSize, false) <= 600) {
    EXPECT_GE(layout.message.height, height(row.message, platform::Alerts::messageSize, false));
  }
  // The name is a char pointer, so it is made a string to compare the characters and not the
  // addresses.
  if (std::string(row.name) == "usual") {
    EXPECT_EQ(layout.box.height, 340);
  }
}

// Joins the copies without a space or line break, so the lines come from wrapping alone. Twelve
// copies of the ten-character sentence make 120 characters, and zero copies give an empty text.
std::string longText(int times, const std::string& part) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AlertTextTest,
    ::testing::Values(
        AlertTextCase{"usual", "放棄抽獎機會", "您確定要放棄抽獎的機會嗎？"},
        AlertTextCase{"title_of_two_lines", longText(3, "網路連線發生問題"), "請稍後再試一次。"},
        AlertTextCase{"message_of_eight_lines", "糟糕！", longText(12, "請確認您的網路連線。")},
        AlertTextCase{"message_longer_than_the_screen", "糟糕！",
                      longText(120, "請確認您的網路連線。")}),
    CaseName{});

// A control whose look is one colour, painted at the scale asked for.
class FlatControl : public platform::NativeControl {
 public:
  // The pixel size is cut down to whole pixels: a 200 by 50 frame at scale 1.2 gives 240 by 60.
  // The returned pointer refers to the member, so the next paint overwrites what it shows, and it
  // is valid only while the control lives.
  const platform::Bitmap* paint(double scale) override {
    bitmap_.width = static_cast<int>(frame.width * scale);
    bitmap_.height = static_cast<int>(frame.height * scale);
    bitmap_.pixels.assign(static_cast<std::size_t>(bitmap_.width * bitmap_.height), 0xff00ff00u);
    return &bitmap_;
  }
  bool touch(const platform::TouchEvent&) override { return true; }
  platform::Json describe() const override { return {}; }

 private:
  platform::Bitmap bitmap_;
};

TEST_F(RenderTest, NativeControlsLieOnTheirFramesAboveTheStageAndBelowAlerts) {
  useScreen({768, 1024});
  addRect(0, 0, 640, 960, {1, 0, 0, 1});
  auto field = std::make_shared<FlatControl>();
  field->frame = {100, 100, 200, 50};
  engine().nativeControls().add(field);
  // Placed away from the visible control, over the red page, so that any green at its frame could
  // only come from drawing a hidden control.
  auto hidden = std::make_shared<FlatControl>();
  hidden->frame = {100, 300, 200, 50};
  hidden->visible = false;
  engine().nativeControls().add(hidden);
  const platform::Viewport& v = engine().viewport();
  auto pixel = [&](double x, double y) {
    return at(static_cast<int>(v.offset.x + x * v.scale),
              static_cast<int>(v.offset.y + y * v.scale));
  };
  draw();
  // The frame covers x 100..300 and y 100..150. Two points near opposite corners must be green and
  // one 10 units past the right edge red, which catches a wrong position as well as a wrong size.
  EXPECT_PRED2(near, pixel(110, 110), green);
  EXPECT_PRED2(near, pixel(290, 140), green);
  EXPECT_PRED2(near, pixel(310, 110), red);
  EXPECT_PRED2(near, pixel(110, 310), red);
  engine().alerts().show("t", "m", {"了解"});
  draw();
  EXPECT_LT(pixel(110, 110).g, 200);  // dimmed by the alert above it
}

TEST_F(RenderTest, TheActivityIndicatorTurnsInTheMiddleAboveTheStage) {
  addRect(0, 0, 640, 1136, {1, 1, 1, 1});
  draw();
  // This point lies 50 to the left of the page's centre. It is read before, during and after the
  // indicator is shown, with a new draw each time, as the canvas changes only when drawn.
  EXPECT_PRED2(near, at(270, 568), white);
  engine().activityIndicator(true);
  draw();
  // A dark square in the middle, the page untouched around it.
  EXPECT_LT(at(270, 568).r, 140);
  EXPECT_PRED2(near, at(100, 100), white);
  engine().activityIndicator(false);
  draw();
  EXPECT_PRED2(near, at(270, 568), white);
}

}  // namespace
}  // namespace render_test
