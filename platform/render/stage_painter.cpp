/*
 * Paints a tree of display objects with cairo, and can list beforehand the pictures such a
 * painting will use. Painting recurses: paint decides whether an object shows, paintPlaced sets
 * its transform, and paintMasked or paintOwn draws it, with groups calling paint again for their
 * children. Alpha is multiplied on the way down, while transforms and clips pile up in the shared
 * context until paintPlaced restores it. Objects that are skipped have their pictures marked as
 * kept, unless they belong to a gone scene. collectPictures repeats paint's visibility tests
 * without a context, so the two must change together.
 */
#include "platform/render/internal/stage_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/render/internal/shapes.h"
#include "platform/render/internal/turned_picture.h"

namespace platform::render {

namespace {

constexpr double degrees = std::numbers::pi / 180;

// cairo puts a context into a lasting error state on a non-invertible matrix, so objects
// scaled to nothing (or holding non-numbers) are skipped before they reach it.
bool drawable(double value) {
  return std::isfinite(value);
}
// Negative scales pass, since they mirror; zero and anything within 1e-9 of it do not.
bool drawableScale(double value) {
  return std::isfinite(value) && std::fabs(value) > 1e-9;
}

// How large the sprite draws its frame's pixels, in its own units.
double frameScale(const SpriteObject& sprite) {
  const auto& frames = sprite.sheet->frames;
  // Frames are counted from 1. A number outside the sheet gives the neutral scale 1.
  if (sprite.frame < 1 || sprite.frame > static_cast<int>(frames.size())) return 1;
  const Rect& frame = frames[static_cast<std::size_t>(sprite.frame - 1)];
  const Size drawn = sprite.size();
  // Written as negated comparisons so that NaN is caught along with zero and negative sizes.
  if (!(frame.width > 0) || !(frame.height > 0)) return 1;
  // The more stretched axis counts: a 64 by 64 frame drawn at 128 by 96 gives max(2, 1.5) = 2.
  return std::max(std::fabs(drawn.width / frame.width), std::fabs(drawn.height / frame.height));
}

// Alpha and visibility are not tested here; callers check those themselves.
bool drawableTransform(const DisplayObject& o) {
  return drawable(o.x) && drawable(o.y) && drawable(o.rotation) && drawable(o.anchorX) &&
         drawable(o.anchorY) && drawableScale(o.xScale) && drawableScale(o.yScale);
}

void setColor(cairo_t* cr, const Color& c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

// Paints `part` of the picture stretched to `drawn` from the origin, its edges padded outwards.
void drawPicture(cairo_t* cr, cairo_surface_t* picture, Rect part, Size drawn, double alpha) {
  // A surface of just this part has its own edges, so the padding below repeats the part's border
  // pixels instead of reading on into the sheet.
  SurfacePtr frame =
      checked(cairo_surface_create_for_rectangle(picture, part.x, part.y, part.width, part.height));
  if (!frame) return;
  // From here one unit is one picture pixel. The context stays scaled, so callers rely on an
  // enclosing save and restore.
  cairo_scale(cr, drawn.width / part.width, drawn.height / part.height);
  cairo_set_source_surface(cr, frame.get(), 0, 0);
  // Padding keeps a frame's edges from blending with its neighbours on the sheet.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint_with_alpha(cr, alpha);
}

}  // namespace

void StagePainter::paint(const DisplayObject& object, double alpha) {
  const double own = alpha * object.alpha;
  // The view's ready picture stands in for its whole subtree. Returning without keepPictures is
  // deliberate in effect: the pictures behind the view are not marked as kept.
  if (&object == shownView_ && shownPicture_ != nullptr) {
    if (!object.isVisible || !(own > 0)) return;
    cairo_save(cr_);
    // The picture is in screen pixels with every transform already in it, so applying the current
    // matrix would place it twice. Its alpha was left out when it was taken and is applied here
    // once.
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, shownPicture_, 0, 0);
    cairo_paint_with_alpha(cr_, own);
    cairo_restore(cr_);
    return;
  }
  // The negated comparison also skips an alpha that is NaN.
  if (!object.isVisible || !(own > 0) || !drawableTransform(object)) {
    // A hidden object may show again soon, so its pictures stay cached; the gone scenes are the
    // exception and lose theirs.
    if (std::ranges::find(goneScenes_, &object) == goneScenes_.end()) keepPictures(object);
    return;
  }
  paintPlaced(object, own);
}

void StagePainter::paintPlaced(const DisplayObject& object, double alpha) {
  cairo_save(cr_);
  // Cairo applies the last call to a point first: scale, then turn, then move. With x 100, y 0,
  // rotation 90 and scale 2, point (10, 0) goes to (20, 0), then (0, 20), then (100, 20).
  cairo_translate(cr_, object.x, object.y);
  cairo_rotate(cr_, object.rotation * degrees);
  cairo_scale(cr_, object.xScale, object.yScale);
  if (object.mask) {
    paintMasked(object, alpha);
  } else {
    paintOwn(object, alpha);
  }
  cairo_restore(cr_);
}

// Paints one view where it lies on the stage, without its siblings. Of its ancestors just the
// transforms are applied, not alpha, clip or mask, and the view's own alpha is replaced by 1,
// because paint applies the combined alpha when it shows the result.
void StagePainter::paintAlone(const DisplayObject& view) {
  std::vector<const DisplayObject*> parents;
  for (const DisplayObject* up = view.parent(); up != nullptr; up = up->parent()) {
    parents.push_back(up);
  }
  cairo_save(cr_);
  // Parents were gathered from the view upwards, but transforms must be set from the root down.
  for (auto parent = parents.rbegin(); parent != parents.rend(); ++parent) {
    cairo_translate(cr_, (*parent)->x, (*parent)->y);
    cairo_rotate(cr_, (*parent)->rotation * degrees);
    cairo_scale(cr_, (*parent)->xScale, (*parent)->yScale);
  }
  // paintPlaced does not test its object, so the checks that paint would make are repeated here.
  if (view.isVisible && drawableTransform(view)) paintPlaced(view, 1);
  cairo_restore(cr_);
}

// Lists a file once per use, so duplicates are expected. The scale multiplies down the tree by the
// larger axis: viewport 2, a group at 1.5 and an image at -0.5 by 0.25 give 2 * 1.5 * 0.5 = 1.5.
void StagePainter::collectPictures(const DisplayObject& object, double alpha, double scale,
                                   const Files& files, std::vector<PictureUse>& into,
                                   const DisplayObject* except) {
  const double own = alpha * object.alpha;
  // Stopping here leaves out the whole subtree, including the excepted view's.
  if (&object == except || !object.isVisible || !(own > 0) || !drawableTransform(object)) return;
  const double drawn = scale * std::max(std::fabs(object.xScale), std::fabs(object.yScale));
  if (object.mask) {
    into.push_back({pictureFile(files, ImageFolder::resources, object.mask->path), drawn, nullptr});
  }
  switch (object.kind()) {
    case DisplayKind::group:
      for (const auto& child : static_cast<const Group&>(object).children()) {
        collectPictures(*child, own, drawn, files, into, except);
      }
      return;
    case DisplayKind::image: {
      const auto& image = static_cast<const ImageObject&>(object);
      into.push_back({pictureFile(files, image.folder, image.path), drawn, nullptr});
      return;
    }
    case DisplayKind::sprite: {
      const auto& sprite = static_cast<const SpriteObject&>(object);
      if (sprite.sheet) {
        // The frames are passed by address, so the list must not be used after the sheet is gone.
        into.push_back({pictureFile(files, sprite.sheet->folder, sprite.sheet->path),
                        drawn * frameScale(sprite), &sprite.sheet->frames});
      }
      return;
    }
    default:
      return;
  }
}

void StagePainter::paintOwn(const DisplayObject& object, double alpha) {
  if (object.kind() == DisplayKind::group) {
    const auto& group = static_cast<const Group&>(object);
    // The clip is in the group's own coordinates, since groups have no anchor shift, and holds for
    // the children until paintPlaced restores the context.
    if (group.clip) {
      cairo_rectangle(cr_, group.clip->x, group.clip->y, group.clip->width, group.clip->height);
      cairo_clip(cr_);
    }
    // Later children are painted over earlier ones.
    for (const auto& child : group.children()) paint(*child, alpha);
    return;
  }
  // Shapes draw in their own box, whose corner lies the anchor's share of the size away.
  const Size size = object.size();
  if (!drawable(size.width) || !drawable(size.height)) return;
  // With anchors of 0.5 a 100 by 40 box moves by (-50, -20), which centres it on the object's
  // position; anchors of 0 leave its corner there.
  cairo_translate(cr_, -object.anchorX * size.width, -object.anchorY * size.height);
  switch (object.kind()) {
    case DisplayKind::rect:
      return paintRect(static_cast<const RectShape&>(object), alpha);
    case DisplayKind::line:
      return paintLine(static_cast<const LineShape&>(object), alpha);
    case DisplayKind::image:
      return paintImage(static_cast<const ImageObject&>(object), alpha);
    case DisplayKind::sprite:
      return paintSprite(static_cast<const SpriteObject&>(object), alpha);
    case DisplayKind::text:
      return paintText(static_cast<const TextObject&>(object), alpha);
    // Groups have returned above; the case is listed so that the switch names every kind it can
    // meet without a default.
    case DisplayKind::group:
      break;
  }
}

namespace {

// Where the mask picture lies: centred on the object's centre (a group's origin) moved by
// (mask.x, mask.y), turned and scaled; nothing when a value is not a usable number.
std::optional<cairo_matrix_t> placeMask(const DisplayObject& object, Size picture) {
  const Mask& mask = *object.mask;
  const bool group = object.kind() == DisplayKind::group;
  const Size size = group ? Size{} : object.size();
  // The centre as seen from the anchor: a width of 100 gives 50 at anchor 0, 0 at anchor 0.5 and
  // -50 at anchor 1.
  const double x = (group ? 0 : (0.5 - object.anchorX) * size.width) + mask.x;
  const double y = (group ? 0 : (0.5 - object.anchorY) * size.height) + mask.y;
  if (!drawable(x) || !drawable(y) || !drawable(mask.rotation) || !drawableScale(mask.xScale) ||
      !drawableScale(mask.yScale)) {
    return std::nullopt;
  }
  cairo_matrix_t matrix;
  cairo_matrix_init_translate(&matrix, x, y);
  cairo_matrix_rotate(&matrix, mask.rotation * degrees);
  cairo_matrix_scale(&matrix, mask.xScale, mask.yScale);
  // Set last, so it acts on points first: the picture's centre moves to the origin, and the turn
  // and scale above then work around that centre.
  cairo_matrix_translate(&matrix, -picture.width / 2, -picture.height / 2);
  return matrix;
}

// Narrows the clip to the whole pixels around `box` of user space, and a pixel more. A masked
// picture draws nothing outside its own box, so the group that the mask is applied through
// need only be that large, not the mask picture's size (a bar's mask stretched across the
// screen and many times the bar's height).
void clipAround(cairo_t* cr, Rect box) {
  double left = INFINITY;
  double top = INFINITY;
  double right = -INFINITY;
  double bottom = -INFINITY;
  // All four corners are needed, because under a rotation any of them can be the outermost.
  for (const auto& [cx, cy] :
       {std::pair{box.x, box.y}, std::pair{box.x + box.width, box.y},
        std::pair{box.x, box.y + box.height}, std::pair{box.x + box.width, box.y + box.height}}) {
    double x = cx;
    double y = cy;
    cairo_user_to_device(cr, &x, &y);
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
  cairo_matrix_t user;
  cairo_get_matrix(cr, &user);
  // The rectangle is given in device pixels, so the user matrix is set aside and put back after
  // the clip. Edges at 10.3 and 20.6 give a start of 9 and a width of 21 - 10 + 2 = 13, reaching
  // 22.
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, std::floor(left) - 1, std::floor(top) - 1,
                  std::ceil(right) - std::floor(left) + 2, std::ceil(bottom) - std::floor(top) + 2);
  cairo_clip(cr);
  cairo_set_matrix(cr, &user);
}

}  // namespace

void StagePainter::paintMasked(const DisplayObject& object, double alpha) {
  cairo_surface_t* luminance =
      pictures_.luminance(pictureFile(files_, ImageFolder::resources, object.mask->path));
  const Size picture = luminance == nullptr
                           ? Size{}
                           : Size{static_cast<double>(cairo_image_surface_get_width(luminance)),
                                  static_cast<double>(cairo_image_surface_get_height(luminance))};
  const auto placed = luminance == nullptr ? std::nullopt : placeMask(object, picture);
  // Without a usable mask the object is not drawn at all, rather than drawn unmasked, but its
  // pictures stay cached.
  if (!placed) {
    keepPictures(object);
    return;
  }
  cairo_matrix_t objectSpace;
  cairo_get_matrix(cr_, &objectSpace);
  cairo_transform(cr_, &*placed);
  cairo_matrix_t maskMatrix;
  cairo_get_matrix(cr_, &maskMatrix);
  // Nothing shows outside the mask picture, so the object is drawn only inside it.
  cairo_rectangle(cr_, 0, 0, picture.width, picture.height);
  cairo_clip(cr_);
  cairo_set_matrix(cr_, &objectSpace);
  // Just these two kinds keep inside their box. A group's children can lie anywhere and a
  // rectangle's stroke reaches past its edge, so the narrower clip would cut them.
  if (object.kind() == DisplayKind::image || object.kind() == DisplayKind::sprite) {
    const Size size = object.size();
    clipAround(cr_, {-object.anchorX * size.width, -object.anchorY * size.height, size.width,
                     size.height});
  }
  // The object is drawn to a layer first and the mask applied once to the result, so a group's
  // overlapping children are masked as one.
  cairo_push_group(cr_);
  paintOwn(object, alpha);
  cairo_pop_group_to_source(cr_);
  // Popping restored the matrix from before the push. The layer is already fixed as the source, so
  // changing the matrix now places just the mask.
  cairo_set_matrix(cr_, &maskMatrix);
  const auto copied = copyOf(luminance, {0, 0, picture.width, picture.height}, picture,
                             CAIRO_FORMAT_A8, [&](cairo_t* cr) {
                               cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                               cairo_set_source_surface(cr, luminance, 0, 0);
                               cairo_paint(cr);
                             });
  if (copied) {
    maskWithCopy(cr_, copied->pixels, copied->placement);
  } else {
    cairo_mask_surface(cr_, luminance, 0, 0);
  }
}

std::optional<StagePainter::Copied> StagePainter::copyOf(cairo_surface_t* source, Rect part,
                                                         Size drawn, cairo_format_t format,
                                                         const PlacedCopies::Draw& draw) {
  // The placement comes from the context's current matrix, so callers must have set the final
  // transform before asking. An empty result is not an error: callers then draw straight from the
  // source.
  const auto placed = placementOf(cr_, drawn);
  if (!placed) return std::nullopt;
  cairo_surface_t* pixels = pictures_.copies().copy({source, part, drawn, format, *placed}, draw);
  if (pixels == nullptr) return std::nullopt;
  return Copied{pixels, *placed};
}

void StagePainter::paintRect(const RectShape& rect, double alpha) {
  roundedRectangle(cr_, {0, 0, rect.width, rect.height}, rect.cornerRadius);
  setColor(cr_, rect.fill, alpha);
  if (rect.stroke && rect.strokeWidth > 0) {
    // Keeps the path for the stroke, which is centred on the edge: a width of 4 covers 2 units of
    // the fill and 2 outside it.
    cairo_fill_preserve(cr_);
    setColor(cr_, *rect.stroke, alpha);
    cairo_set_line_width(cr_, rect.strokeWidth);
    cairo_stroke(cr_);
  } else {
    cairo_fill(cr_);
  }
}

void StagePainter::paintLine(const LineShape& line, double alpha) {
  if (!(line.width > 0)) return;
  cairo_move_to(cr_, line.a.x, line.a.y);
  cairo_line_to(cr_, line.b.x, line.b.y);
  setColor(cr_, line.color, alpha);
  cairo_set_line_width(cr_, line.width);
  cairo_stroke(cr_);
}

void StagePainter::paintImage(const ImageObject& image, double alpha) {
  cairo_surface_t* picture = pictures_.picture(pictureFile(files_, image.folder, image.path));
  if (picture == nullptr) return;
  const Rect whole{0, 0, static_cast<double>(cairo_image_surface_get_width(picture)),
                   static_cast<double>(cairo_image_surface_get_height(picture))};
  // The picture's own pixel size is the part and the object's size the target, so the image is
  // stretched whatever size was decoded.
  paintPicture(picture, whole, {image.width, image.height}, alpha);
}

void StagePainter::paintSprite(const SpriteObject& sprite, double alpha) {
  if (!sprite.sheet) return;
  const auto& frames = sprite.sheet->frames;
  if (sprite.frame < 1 || sprite.frame > static_cast<int>(frames.size())) return;
  // The cache answers with a surface and the part of it to draw. The two belong together, so the
  // sheet's own frame rectangle is not used from here on.
  const HeldPicture held =
      pictures_.frame(pictureFile(files_, sprite.sheet->folder, sprite.sheet->path),
                      frames[static_cast<std::size_t>(sprite.frame - 1)]);
  if (held.picture == nullptr) return;
  paintPicture(held.picture, held.part, sprite.size(), alpha);
}

void StagePainter::paintPicture(cairo_surface_t* picture, Rect part, Size drawn, double alpha) {
  if (part.width < 1 || part.height < 1 || !drawableScale(drawn.width) ||
      !drawableScale(drawn.height)) {
    return;
  }
  // The turned painting takes no alpha, so it is tried for opaque pictures alone, and before the
  // clip below is set.
  if (alpha == 1 && paintTurned(picture, part, drawn)) return;
  // The padded source has no end, so this clip is what stops the paint at the picture's edges.
  cairo_rectangle(cr_, 0, 0, drawn.width, drawn.height);
  cairo_clip(cr_);
  // The copy is drawn at alpha 1 and faded when painted, so its pixels do not depend on the alpha.
  const auto copied = copyOf(picture, part, drawn, CAIRO_FORMAT_ARGB32,
                             [&](cairo_t* cr) { drawPicture(cr, picture, part, drawn, 1); });
  if (copied) {
    paintCopy(cr_, copied->pixels, copied->placement, alpha);
  } else {
    drawPicture(cr_, picture, part, drawn, alpha);
  }
}

bool StagePainter::paintTurned(cairo_surface_t* picture, Rect part, Size drawn) {
  // Restored whether or not it painted, so that after a false the caller goes on with an unscaled
  // context.
  cairo_save(cr_);
  cairo_scale(cr_, drawn.width / part.width, drawn.height / part.height);
  const bool painted = paintTurnedPicture(cr_, picture, part);
  cairo_restore(cr_);
  return painted;
}

void StagePainter::paintText(const TextObject& text, double alpha) {
  // The same lookup that measures text, so the size behind the anchor shift in paintOwn matches
  // the layout shown.
  const LaidOutText& laidOut = textLayouts().get(text.text, TextLook::of(text));
  setColor(cr_, text.color, alpha);
  // Pango puts the layout's top left corner at the current point, here the corner of the object's
  // box.
  cairo_move_to(cr_, 0, 0);
  pango_cairo_show_layout(cr_, laidOut.layout.get());
}

// Visibility and alpha are not tested, unlike in collectPictures, because this is called for
// objects that are not being drawn.
void StagePainter::keepPictures(const DisplayObject& object) {
  auto keep = [&](const DisplayObject& o) {
    if (o.mask) pictures_.keep(pictureFile(files_, ImageFolder::resources, o.mask->path));
    if (o.kind() == DisplayKind::image) {
      const auto& image = static_cast<const ImageObject&>(o);
      pictures_.keep(pictureFile(files_, image.folder, image.path));
    } else if (o.kind() == DisplayKind::sprite) {
      const auto& sprite = static_cast<const SpriteObject&>(o);
      if (sprite.sheet)
        pictures_.keep(pictureFile(files_, sprite.sheet->folder, sprite.sheet->path));
    }
  };
  keep(object);
  if (object.kind() == DisplayKind::group) {
    // The lambda marks a single object and does not descend by itself; reaching the group's
    // contents is left to forEach.
    static_cast<const Group&>(object).forEach([&](DisplayObject& child) { keep(child); });
  }
}

}  // namespace platform::render
