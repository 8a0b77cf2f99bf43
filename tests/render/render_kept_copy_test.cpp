// Pictures that stay put are kept filtered for their place: each later frame must look like a
// frame drawn afresh, whatever changed in between.
#include "render_fixture.h"

namespace render_test {
namespace {

using platform::Group;
using platform::ImageSheet;
using platform::SpriteObject;

// Diagonal stripes with hard edges: a copy put even a pixel off shows at every stripe.
Rgb stripes(int x, int y, int shift) {
  const Rgb colours[] = {red, green, blue, white};
  return colours[((x + y) / 4 + shift) % 4];
}

struct Scene {
  Group& group;
  SpriteObject& sprite;
};

struct KeptCase {
  const char* name;
  void (*place)(Scene&);   // how the sprite stands in the frames before the change
  void (*change)(Scene&);  // what happens before the frame that is compared
};
void PrintTo(const KeptCase& row, std::ostream* out) {
  *out << row.name;
}

class KeptCopyTest : public RenderTest, public ::testing::WithParamInterface<KeptCase> {
 protected:
  void SetUp() override {
    useScreen({320, 568});  // half size: every picture is filtered, and the frames are small
    // Two 60 × 40 frames side by side, the second with its stripes in other colours.
    ASSERT_TRUE(platform::render::writePng(
        pictureOf(120, 40, [](int x, int y) { return stripes(x % 60, y, x < 60 ? 0 : 1); }),
        resource("assets/stripes.png")));
    ASSERT_TRUE(platform::render::writePng(
        pictureOf(100, 100, [](int x, int) { return x < 50 ? white : black; }),
        resource("assets/half.png")));
    group_ = add(std::make_shared<Group>());
    sprite_ = group_->insert(std::make_shared<SpriteObject>(
        std::make_shared<const ImageSheet>(ImageSheet::strip("assets/stripes.png", 60, 40, 2))));
    sprite_->width = 180;
    sprite_->height = 120;
    sprite_->x = 300;
    sprite_->y = 400;
  }

  // Every pixel of the canvas next to one drawn by a renderer that has kept nothing.
  void expectSameAsDrawnAfresh() {
    platform::render::Renderer fresh;
    platform::render::Canvas afresh;
    fresh.draw(engine(), afresh);
    ASSERT_EQ(afresh.pixels.size(), canvas_.pixels.size());
    int off = 0;
    for (int y = 0; y < canvas_.height; ++y) {
      for (int x = 0; x < canvas_.width; ++x) {
        // Filtering rounds a little differently at different places on the grid.
        if (within(rgbOf(afresh.at(x, y)), at(x, y), 4)) continue;
        if (++off == 1) {
          ADD_FAILURE() << "at " << x << ", " << y << ": " << at(x, y) << " instead of "
                        << rgbOf(afresh.at(x, y));
        }
      }
    }
    EXPECT_EQ(off, 0) << "pixels unlike a fresh drawing";
  }

  std::shared_ptr<Group> group_;
  std::shared_ptr<SpriteObject> sprite_;
};

TEST_P(KeptCopyTest, LaterFramesLookDrawnAfresh) {
  Scene scene{*group_, *sprite_};
  GetParam().place(scene);
  draw();
  draw();
  EXPECT_GT(renderer_.keptCopies(), 0u) << "the frames were not drawn from a kept copy";
  GetParam().change(scene);
  draw();
  draw();
  expectSameAsDrawnAfresh();
}

void shrunk(Scene& s) {
  s.sprite.xScale = s.sprite.yScale = 2.0 / 3;
}
void turned(Scene& s) {
  s.sprite.rotation = 30;
}
void nothing(Scene&) {}

INSTANTIATE_TEST_SUITE_P(
    Placements, KeptCopyTest,
    ::testing::Values(KeptCase{"shrunk", shrunk, nothing}, KeptCase{"turned", turned, nothing},
                      KeptCase{"at_a_fraction_of_a_pixel",
                               [](Scene& s) {
                                 s.sprite.x += 0.4;
                                 s.sprite.y += 0.7;
                               },
                               nothing},
                      KeptCase{"flipped", [](Scene& s) { s.sprite.xScale = -1; }, nothing},
                      KeptCase{"moved_by_whole_pixels", shrunk,
                               [](Scene& s) {
                                 s.sprite.x += 3;
                                 s.sprite.y -= 1;
                               }},
                      KeptCase{"moved_by_a_fraction", shrunk, [](Scene& s) { s.sprite.x += 0.5; }},
                      KeptCase{"rescaled", shrunk, [](Scene& s) { s.sprite.yScale = 0.8; }},
                      KeptCase{"turned_further", turned, [](Scene& s) { s.sprite.rotation = 35; }},
                      KeptCase{"other_frame", shrunk, [](Scene& s) { s.sprite.frame = 2; }},
                      KeptCase{"faded",
                               [](Scene& s) {
                                 shrunk(s);
                                 s.sprite.alpha = 0.5;
                               },
                               nothing},
                      KeptCase{"fading", shrunk, [](Scene& s) { s.sprite.alpha = 0.5; }},
                      KeptCase{"group_turned", shrunk, [](Scene& s) { s.group.rotation = 10; }},
                      KeptCase{"group_clip_moved",
                               [](Scene& s) {
                                 shrunk(s);
                                 s.group.clip = platform::Rect{250, 350, 60, 60};
                               },
                               [](Scene& s) {
                                 s.group.clip = platform::Rect{290, 380, 60, 60};
                               }},
                      KeptCase{"masked",
                               [](Scene& s) {
                                 shrunk(s);
                                 s.sprite.mask =
                                     platform::Mask{.path = "assets/half.png", .rotation = 30};
                               },
                               nothing},
                      KeptCase{"mask_turned",
                               [](Scene& s) {
                                 shrunk(s);
                                 s.sprite.mask =
                                     platform::Mask{.path = "assets/half.png", .rotation = 30};
                               },
                               [](Scene& s) { s.sprite.mask->rotation = 75; }},
                      KeptCase{"mask_stretched",
                               [](Scene& s) {
                                 shrunk(s);
                                 s.sprite.mask =
                                     platform::Mask{.path = "assets/half.png", .xScale = 1.5};
                               },
                               [](Scene& s) { s.sprite.mask->xScale = 2.5; }}),
    CaseName{});

TEST_F(KeptCopyTest, RewrittenPictureReplacesItsKeptCopy) {
  Scene scene{*group_, *sprite_};
  shrunk(scene);
  draw();
  draw();
  ASSERT_GT(renderer_.keptCopies(), 0u);
  // A new download under the same name and of the same size.
  ASSERT_TRUE(platform::render::writePng(pictureOf(120, 40, [](int, int) { return blue; }),
                                         resource("assets/stripes.png")));
  draw();
  draw();
  EXPECT_PRED2(near, at(150, 200), blue);  // the sprite's centre on the half-size screen
}

TEST_F(KeptCopyTest, CopiesAreKeptOnlyWhilePicturesStayPut) {
  Scene scene{*group_, *sprite_};
  shrunk(scene);
  for (int frame = 0; frame < 3; ++frame) {
    sprite_->x += 0.3;
    draw();
  }
  EXPECT_EQ(renderer_.keptCopies(), 0u) << "a moving picture filtered twice each frame";
  draw();
  EXPECT_EQ(renderer_.keptCopies(), 1u);
  sprite_->isVisible = false;
  draw();
  EXPECT_EQ(renderer_.keptCopies(), 0u) << "a hidden picture's copy was kept";
}

}  // namespace
}  // namespace render_test
