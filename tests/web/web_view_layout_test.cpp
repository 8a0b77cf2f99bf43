// Pages laid out and drawn: the boxes of lists, tables and pictures, scrolling by drag, the
// two backgrounds, and hostile pages that must render or fail without harm.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/canvas.h"
#include "platform/render/internal/picture_cache.h"
#include "tests/net/png_bytes.h"
#include "web_fixture.h"

namespace webtest {
namespace {

using platform::Rect;

// Lays out pages served by the test's own server and checks the boxes of their elements, the
// scroll position and the painted pixels. A test adds its pages and files, calls start with the
// frame it wants, opens the page and then asks boxesOf for geometry or paint for a bitmap, which
// pixelAt and channel read. A second group opens damaged or oversized pages, which may fail to
// load but must still leave a view that paints. The last test checks the pixel budget on the
// picture decoder directly, without a view.
double bottom(const Rect& r) {
  return r.y + r.height;
}

// Pixels lie row after row with no padding between rows: in a bitmap 640 wide, (100, 50) is entry
// 50 * 640 + 100 = 32100. The position is not checked, so x and y must lie inside the bitmap.
std::uint32_t pixelAt(const platform::Bitmap& bitmap, int x, int y) {
  return bitmap.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                       static_cast<std::size_t>(x)];
}

// A PNG of one colour (0xAARRGGBB), made with the renderer's own writer.
std::string solidPng(int width, int height, std::uint32_t colour) {
  platform::render::Canvas canvas(width, height);
  for (auto& pixel : canvas.pixels) pixel = colour;
  // The process id in the name keeps test programs that run at the same time from writing over
  // each other's file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("zolbi-web-solid-" + std::to_string(::getpid()) + ".png");
  platform::render::writePng(canvas, file);
  std::ifstream in(file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::filesystem::remove(file);
  return bytes;
}

class WebViewLayout : public WebViewTest {};

TEST_F(WebViewLayout, AListATableAndPicturesAreLaidOut) {
  // The same picture is used twice: once at its own 120 by 80, once through a relative address
  // with a size set by attributes, which must win. The third file is served as a PNG but holds
  // plain text.
  page("/page", R"(<ul><li>一</li><li>二</li><li>三</li></ul>
      <table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>
      <img src="/pic.png"><img src="pic.png" width="60" height="30"><img src="/not-a-picture.png">)");
  file("/pic.png", nettest::pngBytes(120, 80), "image/png");
  file("/not-a-picture.png", "this is no picture", "image/png");
  start();
  open("/page");
  ASSERT_FALSE(loaded_.back().failed);

  const auto items = view_->boxesOf("li");
  ASSERT_EQ(items.size(), 3u);
  // Starts at 1 because each item is compared with the one before it.
  for (std::size_t i = 1; i < items.size(); ++i) {
    EXPECT_GE(items[i].y, bottom(items[i - 1])) << "item " << i + 1 << " lies below the one before";
    EXPECT_EQ(items[i].x, items[0].x);
  }

  const auto cells = view_->boxesOf("td");
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0].y, cells[1].y) << "a row's cells share their top";
  EXPECT_GE(cells[1].x, cells[0].x + cells[0].width) << "b stands right of a";
  EXPECT_GE(cells[2].y, bottom(cells[0])) << "the second row lies below the first";
  EXPECT_GE(cells[0].y, bottom(items.back())) << "the table follows the list";

  const auto pictures = view_->boxesOf("img");
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0].width, 120);
  EXPECT_EQ(pictures[0].height, 80);
  EXPECT_EQ(pictures[1].width, 60);
  EXPECT_EQ(pictures[1].height, 30);
  EXPECT_EQ(pictures[2].width, 0) << "a file that is no picture takes no room";
}

TEST_F(WebViewLayout, StyleSheetsOfThePageAndTheirImportsApply) {
  // The width comes from the linked sheet and the height from the one it imports, so the box has
  // both sizes only if both sheets were fetched and applied.
  page("/styled", R"(<link rel="stylesheet" href="/site.css"><div id="box">x</div>)");
  file("/site.css", "@import url(more.css); div { width: 123px; }", "text/css");
  file("/more.css", "div { height: 45px; }", "text/css");
  start();
  open("/styled");
  const auto boxes = view_->boxesOf("div");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].width, 123);
  EXPECT_EQ(boxes[0].height, 45);
}

TEST_F(WebViewLayout, ADragScrollsThePageAndIsNoTap) {
  std::string html = R"(<p><a href="/elsewhere">link at the top</a></p>)";
  for (int i = 0; i < 80; ++i) html += "<p>第 " + std::to_string(i) + " 段</p>";
  page("/long", html);
  // The view begins at y = 100 and is 600 high; the drags below stay inside it, and the furthest
  // scroll position is the page height less 600.
  start({0, 100, 640, 600});
  open("/long");
  ASSERT_GT(view_->pageHeight(), 2000);

  const auto link = platform::web::linkTapPoint(engine(), "link at the top");
  ASSERT_TRUE(link);
  // Dragging up by 300 scrolls the page down by 300, which takes the link away from under the
  // finger's starting point.
  driver_->drag(*link, {link->x, link->y - 300}, 300);
  EXPECT_NEAR(view_->scrollY(), 300, 1);
  EXPECT_EQ(requests_.size(), 1u) << "the drag began on the link but is no tap";

  // This drag goes 450 down while the page is scrolled by only about 300, so without a stop at the
  // top the position would turn negative.
  driver_->drag({320, 200}, {320, 650}, 300);
  EXPECT_EQ(view_->scrollY(), 0) << "the page stops at its top";
  // Twenty drags of 500 add up to 10000, more than the way to the end of this page, so the last
  // ones push against the bottom.
  for (int i = 0; i < 20; ++i) driver_->drag({320, 650}, {320, 150}, 100);
  EXPECT_EQ(view_->scrollY(), view_->pageHeight() - 600) << "and at its bottom";
}

TEST_F(WebViewLayout, TheBackgroundIsWhiteOrTransparentAndThePageDrawsAtItsPlace) {
  page("/box",
       R"(<body style="margin:0"><div style="background:#ff0000;width:100px;height:50px"></div>)");
  start({0, 0, 320, 200});
  open("/box");

  // The view is 320 by 200 and the scale 2, so the bitmap is 640 by 400. The box of 100 by 50
  // covers 200 by 100 pixels: (100, 50) is its middle and (400, 300) lies well outside it.
  const platform::Bitmap* bitmap = view_->paint(2);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->width, 640);
  EXPECT_EQ(bitmap->height, 400);
  EXPECT_EQ(pixelAt(*bitmap, 100, 50), 0xffff0000u) << "the red box, at twice the scale";
  EXPECT_EQ(pixelAt(*bitmap, 400, 300), 0xffffffffu) << "white around it";

  view_->setBackground(platform::web::Background::transparent);
  // The new background shows only in a new paint. A pixel of 0 has no alpha, so it is see-through
  // and not black.
  bitmap = view_->paint(2);
  EXPECT_EQ(pixelAt(*bitmap, 400, 300), 0u) << "nothing but the page shows";
  EXPECT_EQ(pixelAt(*bitmap, 100, 50), 0xffff0000u);
}

// The shift picks the channel of a 0xAARRGGBB pixel: 16 for red, 8 for green, 0 for blue. For
// 0xffff0000 a shift of 16 gives 255 and a shift of 0 gives 0.
int channel(std::uint32_t pixel, int shift) {
  return static_cast<int>((pixel >> shift) & 0xffu);
}

TEST_F(WebViewLayout, ALinearGradientRunsFromItsFirstColourToItsLast) {
  page("/gradient", R"html(<body style="margin:0">
      <div style="height:50px;background:linear-gradient(to right, #ff0000, #0000ff)"></div>
      <div style="height:50px;background:linear-gradient(#00ff00 50%, black)"></div>)html");
  start({0, 0, 320, 100});
  open("/gradient");
  const platform::Bitmap* bitmap = view_->paint(1);
  ASSERT_NE(bitmap, nullptr);
  // Row 25 runs through the middle of the first band. Columns 1 and 318 lie just inside the edges,
  // where the colour has already moved slightly off the pure end colour, hence the bounds of 245
  // and 10.
  const std::uint32_t left = pixelAt(*bitmap, 1, 25);
  const std::uint32_t middle = pixelAt(*bitmap, 160, 25);
  const std::uint32_t right = pixelAt(*bitmap, 318, 25);
  EXPECT_GT(channel(left, 16), 245);
  EXPECT_LT(channel(left, 0), 10);
  EXPECT_GT(channel(right, 0), 245);
  EXPECT_LT(channel(right, 16), 10);
  EXPECT_NEAR(channel(middle, 16), 128, 8) << "half way, half of each";
  EXPECT_NEAR(channel(middle, 0), 128, 8);
  // Downwards by default; green holds to half way, then fades to black.
  EXPECT_GT(channel(pixelAt(*bitmap, 160, 60), 8), 245);
  // The second band covers rows 50 to 99. Row 98 is about 97% down, so the fade from 50% to 100%
  // is 94% done and green is near 255 * 0.06 = 15; row 60 is still above the half-way stop.
  EXPECT_LT(channel(pixelAt(*bitmap, 160, 98), 8), 20);
}

TEST_F(WebViewLayout, PicturesAndBackgroundPicturesAreDrawnInTheirBoxes) {
  page("/pictures", R"(<body style="margin:0"><img src="/blue.png" style="display:block">
      <div style="width:40px;height:40px;background:url(/blue.png) no-repeat"></div>)");
  file("/blue.png", solidPng(20, 20, 0xff0000ffu), "image/png");
  start({0, 0, 320, 100});
  open("/pictures");
  const platform::Bitmap* bitmap = view_->paint(1);
  // The picture fills rows 0 to 19 as a block, so the div begins at row 20 and its single tile
  // covers rows 20 to 39. (30, 50) is inside the 40 by 40 div but outside the tile.
  EXPECT_EQ(pixelAt(*bitmap, 10, 10), 0xff0000ffu) << "the picture";
  EXPECT_EQ(pixelAt(*bitmap, 10, 30), 0xff0000ffu) << "the background's one tile";
  EXPECT_EQ(pixelAt(*bitmap, 30, 50), 0xffffffffu) << "not repeated";
}

TEST_F(WebViewLayout, ScriptsDoNotRunAndNoscriptShows) {
  page("/script", R"(<p>news</p><script>document.write("<p>written</p>")</script>
      <noscript><p>no scripts here</p></noscript>)");
  start();
  open("/script");
  EXPECT_EQ(view_->boxesOf("script").front().height, 0);
  EXPECT_GT(view_->boxesOf("noscript").front().height, 0);
  // The two paragraphs are "news" and the one in noscript; a script that ran would have added a
  // third.
  EXPECT_EQ(view_->boxesOf("p").size(), 2u) << "nothing was written into the page";
}

// The field fails says whether the load is expected to end as failed, which is an accepted outcome
// for a page that goes past a limit.
struct HostilePage {
  const char* name;
  std::string body;
  bool fails;
};

// Appends whole copies until the size is reached, so the result can be a little longer than asked:
// 50000 bytes of "<div>" are 10000 tags. The text must not be empty, or the loop would not end.
std::string repeated(const std::string& text, std::size_t bytes) {
  std::string out;
  while (out.size() < bytes) out += text;
  return out;
}

// Gives 64 * 256 = 16384 bytes. The zero byte is among them and does not cut the text short,
// because std::string keeps its own length.
std::string everyByte() {
  std::string out;
  for (int round = 0; round < 64; ++round) {
    for (int b = 0; b < 256; ++b) out += static_cast<char>(b);
  }
  return out;
}

class HostilePages : public WebViewTest, public ::testing::WithParamInterface<HostilePage> {};

TEST_P(HostilePages, RenderOrFailWithoutHarm) {
  const HostilePage& row = GetParam();
  page("/hostile", row.body);
  file("/huge.png", nettest::pngDeclaring(30000, 30000), "image/png");
  start({0, 0, 640, 1136});
  open("/hostile");
  // Stops the test if no loaded event came, since back() on an empty vector is undefined.
  ASSERT_FALSE(loaded_.empty());
  EXPECT_EQ(loaded_.back().failed, row.fails) << loaded_.back().error;
  // A bitmap is expected even when the load failed.
  EXPECT_NE(view_->paint(2), nullptr);
  EXPECT_FALSE(view_->isLoading());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, HostilePages,
    ::testing::Values(
        HostilePage{"deep_nesting", repeated("<div>", 50000), true},
        HostilePage{"larger_than_a_page_may_be", repeated("<p>好消息</p>", 1536 * 1024), true},
        HostilePage{"broken_markup",
                    "<html><body><p>unclosed <b>bold <table><tr><td>cell</div></span><<<>>>"
                    "&&&;&#xFFFFFFFF;<a href=\"\"><img src=\"\"><!-- never closed",
                    false},
        HostilePage{"every_byte", everyByte(), false},
        HostilePage{"picture_claiming_a_huge_size", "<img src=\"/huge.png\">", false},
        HostilePage{"boxes_far_beyond_the_screen",
                    "<div style=\"width:100000000px;height:100000000px;font-size:99999px;"
                    "border:5px dashed red;margin-top:-99999999px\">字</div>",
                    false}),
    [](const auto& row) { return std::string(row.param.name); });

// A page's pictures share one budget of pixels, checked against the size each picture declares
// before it is decoded.
TEST(PagePictureBudget, APictureBeyondTheBudgetIsRefusedBeforeDecoding) {
  // The picture holds 64 * 64 = 4096 pixels: a budget of exactly that lets it through and 4095
  // does not.
  const std::string picture = nettest::pngBytes(64, 64);
  EXPECT_NE(platform::render::decodePictureBytes(picture, 64 * 64), nullptr);
  EXPECT_EQ(platform::render::decodePictureBytes(picture, 64 * 64 - 1), nullptr);
  // No budget is passed here, and the 900 million pixels that the header declares are still
  // refused.
  EXPECT_EQ(platform::render::decodePictureBytes(nettest::pngDeclaring(30000, 30000)), nullptr);
}

}  // namespace
}  // namespace webtest
