// Pictures: images scaled to their size, sprite frames, PNG and JPEG, broken files, the cache.
#include <fstream>
#include <functional>

#include "render_fixture.h"

namespace render_test {
namespace {

using platform::ImageFolder;
using platform::ImageObject;
using platform::ImageSheet;
using platform::SpriteObject;

// Four quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
Rgb quadrant(int x, int y, int side) {
  if (y < side / 2) return x < side / 2 ? red : green;
  return x < side / 2 ? blue : white;
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

class PictureTest;
// What a table's change can reach: the test and the sprites it drew.
struct PictureTestCase {
  PictureTest& test;
  std::vector<std::shared_ptr<SpriteObject>>& sprites;
};

class PictureTest : public RenderTest {
 public:
  std::shared_ptr<ImageObject> addImage(const std::string& path, ImageFolder folder, double x,
                                        double y, double size) {
    auto image = add(std::make_shared<ImageObject>(path, size, size, folder));
    image->anchorX = image->anchorY = 0;
    image->x = x;
    image->y = y;
    return image;
  }
  void writeQuadrants(const std::filesystem::path& file) {
    ASSERT_TRUE(platform::render::writePng(
        pictureOf(8, 8, [](int x, int y) { return quadrant(x, y, 8); }), file));
  }
  // Scenes "left" and "next", each showing its own picture (assets/left.png, assets/next.png)
  // and what `more` adds to its view.
  using SceneExtras = std::function<void(platform::Group& view, const std::string& name)>;
  void addPictureScenes(SceneExtras more) {
    struct Showing : platform::Scene {
      Showing(std::string shown, SceneExtras extras)
          : name(std::move(shown)), more(std::move(extras)) {}
      void create() override {
        view().insert(std::make_shared<ImageObject>("assets/" + name + ".png", 50, 50,
                                                    ImageFolder::resources));
        more(view(), name);
      }
      std::string name;
      SceneExtras more;
    };
    for (const std::string name : {"left", "next"}) {
      writeQuadrants(resource("assets/" + name + ".png"));
      engine().scenes().add(name, [name, more] { return std::make_unique<Showing>(name, more); });
    }
  }
};

TEST_F(PictureTest, ImageIsDrawnScaledToItsSize) {
  writeQuadrants(resource("assets/quad.png"));
  addImage("assets/quad.png", ImageFolder::resources, 100, 100, 200);
  draw();
  EXPECT_PRED2(near, at(120, 120), red);
  EXPECT_PRED2(near, at(280, 120), green);
  EXPECT_PRED2(near, at(120, 280), blue);
  EXPECT_PRED2(near, at(280, 280), white);
  EXPECT_PRED2(near, at(99, 150), black);
  EXPECT_PRED2(near, at(301, 150), black);
}

TEST_F(PictureTest, JpegFromTheTemporaryFolderIsDrawn) {
  const auto picture = pictureOf(64, 64, [](int x, int y) { return quadrant(x, y, 64); });
  ASSERT_TRUE(platform::render::writeJpeg(picture, temporary("photo.jpg"), 95));
  addImage("photo.jpg", ImageFolder::temporary, 0, 0, 64);
  draw();
  EXPECT_PRED3(within, at(10, 10), red, 24);
  EXPECT_PRED3(within, at(54, 54), white, 24);
}

TEST_F(PictureTest, SpriteShowsItsFramesPartOfTheSheet) {
  const Rgb frames[] = {red, green, blue};
  ASSERT_TRUE(platform::render::writePng(
      pictureOf(30, 10, [&](int x, int) { return frames[x / 10]; }), resource("assets/sheet.png")));
  auto sheet = std::make_shared<const ImageSheet>(ImageSheet::strip("assets/sheet.png", 10, 10, 3));
  for (int frame = 1; frame <= 3; ++frame) {
    auto sprite = add(std::make_shared<SpriteObject>(sheet));
    sprite->frame = frame;
    sprite->width = sprite->height = 40;
    sprite->x = 100.0 * frame;
    sprite->y = 100;
  }
  draw();
  for (int frame = 1; frame <= 3; ++frame) {
    // The frame's whole drawn area has its colour: edges do not take the neighbour's.
    EXPECT_PRED2(near, at(100 * frame - 19, 100), frames[frame - 1]) << "frame " << frame;
    EXPECT_PRED2(near, at(100 * frame + 19, 100), frames[frame - 1]) << "frame " << frame;
    EXPECT_PRED2(near, at(100 * frame + 22, 100), black) << "frame " << frame;
  }
}

TEST_F(PictureTest, SpriteFrameOutsideTheSheetDrawsNothing) {
  ASSERT_TRUE(platform::render::writePng(pictureOf(10, 10, [](int, int) { return red; }),
                                         resource("assets/one.png")));
  auto sheet = std::make_shared<const ImageSheet>(ImageSheet::strip("assets/one.png", 10, 10, 1));
  auto beyond = add(std::make_shared<SpriteObject>(sheet));
  beyond->frame = 2;
  beyond->width = beyond->height = 40;
  beyond->x = beyond->y = 100;
  draw();
  EXPECT_PRED2(near, at(100, 100), black);
}

struct BrokenCase {
  const char* name;
  std::string file;      // written into the resource folder ("" writes nothing)
  std::string contents;  // the bytes written
  std::string shownAs;   // the name the image asks for
};
void PrintTo(const BrokenCase& row, std::ostream* out) {
  *out << row.name;
}

std::string pngHeader(std::uint32_t width, std::uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  for (std::uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
  }
  return bytes + std::string("\x08\x06\0\0\0", 5) + "garbage";
}

class BrokenPictureTest : public PictureTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPictureTest, DrawsNothingAndTheRestStillDraws) {
  const BrokenCase& c = GetParam();
  if (!c.file.empty()) writeBytes(resource(c.file), c.contents);
  writeQuadrants(root_ / "outside.png");
  addImage(c.shownAs, ImageFolder::resources, 100, 100, 100);
  addRect(300, 100, 20, 20, {0, 1, 0, 1});
  draw();
  draw();  // the failure is remembered, not retried into a crash
  EXPECT_PRED2(near, at(150, 150), black);
  EXPECT_PRED2(near, at(310, 110), green);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenPictureTest,
    ::testing::Values(BrokenCase{"missing", "", "", "assets/none.png"},
                      BrokenCase{"empty", "assets/empty.png", "", "assets/empty.png"},
                      BrokenCase{"random_bytes", "assets/noise.png", std::string(300, '\x5a'),
                                 "assets/noise.png"},
                      BrokenCase{"truncated_png", "assets/cut.png", pngHeader(16, 16),
                                 "assets/cut.png"},
                      BrokenCase{"png_claiming_a_huge_size", "assets/huge.png",
                                 pngHeader(60000, 60000), "assets/huge.png"},
                      BrokenCase{"jpeg_header_only", "assets/cut.jpg",
                                 std::string("\xff\xd8\xff\xe0\0\x10JFIF", 10), "assets/cut.jpg"},
                      BrokenCase{"name_climbing_out", "", "", "../outside.png"},
                      BrokenCase{"absolute_name", "", "", "/etc/passwd"}),
    CaseName{});

TEST_F(PictureTest, PlainNamesOnlyInTheTemporaryFolder) {
  writeQuadrants(resource("assets/quad.png"));
  addImage("../resources/assets/quad.png", ImageFolder::temporary, 100, 100, 100);
  draw();
  EXPECT_PRED2(near, at(120, 120), black);
}

TEST_F(PictureTest, PicturesAreDroppedWithTheLastObjectUsingThem) {
  writeQuadrants(resource("assets/a.png"));
  writeQuadrants(resource("assets/b.png"));
  auto a = addImage("assets/a.png", ImageFolder::resources, 0, 0, 50);
  auto b = addImage("assets/b.png", ImageFolder::resources, 100, 0, 50);
  draw();
  EXPECT_EQ(renderer_.cachedPictures(), 2u);
  b->isVisible = false;  // still used, only hidden
  draw();
  EXPECT_EQ(renderer_.cachedPictures(), 2u);
  b->removeSelf();
  draw();
  EXPECT_EQ(renderer_.cachedPictures(), 1u);
}

struct HeldSheetCase {
  const char* name;
  double drawnSize;                            // of a 40-pixel frame
  std::function<void(PictureTestCase&)> then;  // a change before the second draw
  bool heldSmall;                              // after the second draw
};

void PrintTo(const HeldSheetCase& row, std::ostream* out) {
  *out << row.name;
}

// A sheet only sprites draw, all of them smaller than it, is held at the size it is drawn:
// each frame resampled on its own (no colour of its neighbour at its edges), the sheet let
// go. Drawn whole or larger from then on, it is held whole again, and shows so.
class HeldSheetTest : public PictureTest, public ::testing::WithParamInterface<HeldSheetCase> {};

TEST_P(HeldSheetTest, SpritesShowTheirFramesAndTheSheetIsHeldAtTheSizeDrawn) {
  const HeldSheetCase& row = GetParam();
  const Rgb colours[] = {red, green, blue};
  ASSERT_TRUE(platform::render::writePng(
      pictureOf(120, 40, [&](int x, int) { return colours[x / 40]; }), resource("assets/kit.png")));
  auto sheet = std::make_shared<const ImageSheet>(ImageSheet::strip("assets/kit.png", 40, 40, 3));
  std::vector<std::shared_ptr<SpriteObject>> sprites;
  for (int frame = 1; frame <= 3; ++frame) {
    auto sprite = add(std::make_shared<SpriteObject>(sheet));
    sprite->frame = frame;
    sprite->width = sprite->height = row.drawnSize;
    sprite->x = 100.0 * frame;
    sprite->y = 100;
    sprites.push_back(sprite);
  }
  draw();
  PictureTestCase scene{*this, sprites};
  if (row.then) row.then(scene);
  draw();
  constexpr std::size_t wholeBytes = 120 * 40 * 4;
  const auto side = static_cast<std::size_t>(std::lround(row.drawnSize));
  EXPECT_EQ(renderer_.heldPictureBytes(), row.heldSmall ? 3 * side * side * 4 : wholeBytes);
  for (int frame = 1; frame <= 3; ++frame) {
    const auto& sprite = sprites[static_cast<std::size_t>(frame - 1)];
    const int half = static_cast<int>(sprite->width * sprite->xScale / 2) - 1;
    EXPECT_PRED2(near, at(100 * frame - half, 100), colours[frame - 1]) << "frame " << frame;
    EXPECT_PRED2(near, at(100 * frame + half, 100), colours[frame - 1]) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, HeldSheetTest,
    ::testing::Values(
        HeldSheetCase{"drawn_at_half", 20, {}, true},
        HeldSheetCase{"drawn_at_three_quarters", 30, {}, true},
        HeldSheetCase{"drawn_nearly_at_its_size", 36, {}, false},
        HeldSheetCase{"then_drawn_at_its_size", 20,
                      [](PictureTestCase& s) { s.sprites[0]->xScale = s.sprites[0]->yScale = 2; },
                      false},
        HeldSheetCase{"then_also_drawn_whole", 20,
                      [](PictureTestCase& s) {
                        s.test.addImage("assets/kit.png", ImageFolder::resources, 300, 300, 30);
                      },
                      false},
        HeldSheetCase{
            "then_a_little_larger", 20,
            [](PictureTestCase& s) { s.sprites[0]->xScale = s.sprites[0]->yScale = 1.04; }, true}),
    CaseName{});

// A scene that has gone, kept alive under the current one, lets its pictures go; a hidden
// object of the scene on the screen keeps its own.
TEST_F(PictureTest, AGoneScenesPicturesAreDropped) {
  writeQuadrants(resource("assets/hidden.png"));
  addPictureScenes([](platform::Group& view, const std::string& name) {
    if (name == "next") {
      view.insert(
          std::make_shared<ImageObject>("assets/hidden.png", 50, 50, ImageFolder::resources));
    }
  });
  engine().scenes().gotoScene("left", 0);
  draw();
  EXPECT_EQ(renderer_.cachedPictures(), 1u);
  engine().scenes().gotoScene("next", 0);
  draw();
  draw();
  ASSERT_TRUE(engine().scenes().isLoaded("left"));
  EXPECT_EQ(renderer_.cachedPictures(), 2u) << "the left scene's picture was kept";
  engine().scenes().find("next")->view().children().back()->isVisible = false;
  draw();
  EXPECT_EQ(renderer_.cachedPictures(), 2u)
      << "a hidden object of the shown scene lost its picture";
}

// A scene fading out is drawn from one picture of it, taken as the fade begins: the two scenes'
// pictures are never held at once, and the leaving scene fades as a whole (its top object hides
// what lies under it, as on the screen before the fade).
TEST_F(PictureTest, AFadingScenesPicturesGoBeforeTheNextOnesAreDecoded) {
  addPictureScenes([](platform::Group& view, const std::string&) {
    for (const platform::Color fill : {platform::Color{0, 0, 1, 1}, platform::Color{1, 0, 0, 1}}) {
      auto square = view.insert(std::make_shared<platform::RectShape>(40, 40));
      square->anchorX = square->anchorY = 0;
      square->x = square->y = 300;
      square->fill = fill;
    }
  });
  engine().scenes().gotoScene("left", 0);
  draw();
  engine().scenes().gotoScene("next", 600);
  draw();
  EXPECT_EQ(renderer_.cachedPictures(), 0u) << "the leaving scene's picture is still decoded";
  host_.setClock(300);
  engine().frame();
  ASSERT_TRUE(engine().scenes().changing());
  const double leaving = engine().scenes().find("left")->view().alpha;
  draw();
  EXPECT_EQ(renderer_.cachedPictures(), 1u);
  // The next scene's blue, then red, each at its alpha, over the leaving scene's red alone: no
  // blue of the leaving scene shows through its red.
  const double coming = engine().scenes().find("next")->view().alpha;
  const auto level = [](double share) { return static_cast<int>(std::lround(255 * share)); };
  const Rgb expected{level(leaving * (1 - coming) * (1 - coming) + coming), 0,
                     level(coming * (1 - coming))};
  EXPECT_PRED3(within, at(320, 320), expected, 3);
  host_.setClock(700);
  engine().frame();
  draw();
  EXPECT_FALSE(engine().scenes().changing());
  EXPECT_PRED3(within, at(320, 320), (Rgb{255, 0, 0}), 0);
}

// The pictures new to a frame are decoded side by side before it is drawn: each must still
// land in its own object, and a hidden object's picture is not decoded at all.
TEST_F(PictureTest, EveryPictureNewToAFrameIsDrawnInItsOwnPlace) {
  const Rgb colours[] = {red, green, blue, white, red, blue};
  for (int i = 0; i < 6; ++i) {
    const std::string name = "assets/plain" + std::to_string(i) + ".png";
    ASSERT_TRUE(platform::render::writePng(
        pictureOf(4 + i, 4, [&](int, int) { return colours[i]; }), resource(name)));
    addImage(name, ImageFolder::resources, 60.0 * i, 0, 50);
  }
  writeQuadrants(resource("assets/hidden.png"));
  addImage("assets/hidden.png", ImageFolder::resources, 0, 100, 50)->isVisible = false;
  draw();
  for (int i = 0; i < 6; ++i) EXPECT_PRED2(near, at(60 * i + 25, 25), colours[i]) << i;
  EXPECT_EQ(renderer_.cachedPictures(), 6u);
}

TEST_F(PictureTest, RewrittenFileIsDrawnAnew) {
  ASSERT_TRUE(platform::render::writePng(pictureOf(4, 4, [](int, int) { return red; }),
                                         temporary("thumb.png")));
  addImage("thumb.png", ImageFolder::temporary, 0, 0, 40);
  draw();
  EXPECT_PRED2(near, at(20, 20), red);
  // A new download under the same name; a different size makes the change certain to show.
  ASSERT_TRUE(platform::render::writePng(pictureOf(6, 6, [](int, int) { return blue; }),
                                         temporary("thumb.png")));
  draw();
  EXPECT_PRED2(near, at(20, 20), blue);
}

// The pictures on the stage can start decoding before the draw (the simulator's first
// frame); the draw then takes them, or decodes again what changed in the meantime.
struct AheadCase {
  std::string name;
  bool rewritten;  // the file gets a new picture after the decoding began
  bool removed;    // the object leaves the stage before the draw
  Rgb drawn;
  std::size_t kept;  // pictures cached after the draw
};

class DecodedAheadTest : public PictureTest, public testing::WithParamInterface<AheadCase> {};

TEST_P(DecodedAheadTest, TheDrawShowsTheFileAsItIsThen) {
  const AheadCase& row = GetParam();
  ASSERT_TRUE(platform::render::writePng(pictureOf(4, 4, [](int, int) { return red; }),
                                         temporary("ahead.png")));
  auto image = addImage("ahead.png", ImageFolder::temporary, 0, 0, 40);
  renderer_.decodeAhead(*engine_);
  if (row.rewritten) {
    ASSERT_TRUE(platform::render::writePng(pictureOf(6, 6, [](int, int) { return blue; }),
                                           temporary("ahead.png")));
  }
  if (row.removed) image->removeSelf();
  draw();
  EXPECT_PRED2(near, at(20, 20), row.drawn);
  EXPECT_EQ(renderer_.cachedPictures(), row.kept);
}

INSTANTIATE_TEST_SUITE_P(Pictures, DecodedAheadTest,
                         testing::Values(AheadCase{"Unchanged", false, false, red, 1},
                                         AheadCase{"RewrittenMeanwhile", true, false, blue, 1},
                                         AheadCase{"LeftTheStage", false, true, black, 0}),
                         CaseName{});

// Sprites sharing a sheet list it once each: it is decoded ahead once, and both draw it.
TEST_F(PictureTest, APictureShownTwiceIsDecodedAheadOnce) {
  writeQuadrants(resource("assets/shared.png"));
  addImage("assets/shared.png", ImageFolder::resources, 0, 0, 40);
  addImage("assets/shared.png", ImageFolder::resources, 100, 0, 40);
  renderer_.decodeAhead(*engine_);
  EXPECT_EQ(renderer_.cachedPictures(), 1u);
  draw();
  EXPECT_PRED2(near, at(5, 5), red);
  EXPECT_PRED2(near, at(105, 5), red);
  EXPECT_EQ(renderer_.cachedPictures(), 1u);
}

TEST_F(PictureTest, RendererDroppedWhileDecodingAheadEndsCleanly) {
  for (int i = 0; i < 4; ++i) {
    const std::string name = "assets/big" + std::to_string(i) + ".png";
    writeQuadrants(resource(name));
    addImage(name, ImageFolder::resources, 60.0 * i, 0, 50);
  }
  auto renderer = std::make_unique<platform::render::Renderer>();
  renderer->decodeAhead(*engine_);
  renderer.reset();
}

}  // namespace
}  // namespace render_test
