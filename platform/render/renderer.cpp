/*
 * Turns the engine's current state into pixels: the stage goes through a StagePainter, and in a
 * full frame the native controls, activity indicator and alert follow in screen pixels. The
 * picture cache is shared by frames, captures and loose trees. A frame lists the pictures in use,
 * settles the scene fading out, prepares the listed pictures, paints, and then sweeps the cache.
 * That order matters, because the sweep must come after the painting that looks pictures up or
 * marks them as kept.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/core/picture_header.h"
#include "platform/render/internal/alert_painter.h"
#include "platform/render/internal/canvas_surface.h"
#include "platform/render/internal/control_painter.h"
#include "platform/render/internal/indicator_painter.h"
#include "platform/render/internal/picker_painter.h"
#include "platform/render/internal/picture_cache.h"
#include "platform/render/internal/stage_painter.h"
#include "platform/render/internal/text_field_painter.h"

namespace platform::render {

namespace {

class PangoMeasurer : public TextMeasurer {
 public:
  Size measure(const TextObject& text) const override {
    return textLayouts().get(text.text, TextLook::of(text)).size;
  }
};

// Rounds to the nearest whole pixel, halves away from zero, so 2.5 becomes 3.
int pixels(double length) {
  return static_cast<int>(std::lround(length));
}

// The surface goes back through the argument because callers flush it once they have drawn; null
// means there is nothing to draw on.
ContextPtr blackContext(Canvas& canvas, SurfacePtr& surface) {
  surface = surfaceOf(canvas);
  if (!surface) return nullptr;
  ContextPtr cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_paint(cr.get());
  return cr;
}

std::vector<PictureUse> picturesOnStage(Engine& engine, const DisplayObject* except = nullptr) {
  std::vector<PictureUse> drawn;
  StagePainter::collectPictures(engine.stage(), 1, engine.viewport().scale, engine.files(), drawn,
                                except);
  return drawn;
}

// The pictures of a view drawn opaque, less those the rest of the stage draws too.
std::vector<std::filesystem::path> picturesOnlyOf(const DisplayObject& view, const Files& files,
                                                  const std::vector<PictureUse>& rest) {
  std::vector<PictureUse> uses;
  // Children are collected at alpha 1 instead of the view's own alpha, which may already be
  // falling as it fades. The scale of 1 is good enough because just the file paths are used below.
  if (view.kind() == DisplayKind::group) {
    for (const auto& child : static_cast<const Group&>(view).children()) {
      StagePainter::collectPictures(*child, 1, 1, files, uses);
    }
  }
  std::vector<std::filesystem::path> own;
  for (const PictureUse& use : uses) {
    if (std::ranges::none_of(rest, [&](const PictureUse& r) { return r.file == use.file; })) {
      own.push_back(use.file);
    }
  }
  return own;
}

// The hidden views of the scenes kept alive: every scene visited would otherwise hold its
// pictures for the whole run; they are decoded again if it comes back.
std::vector<const DisplayObject*> goneScenes(Engine& engine) {
  std::vector<const DisplayObject*> gone;
  for (const std::string& name : engine.scenes().loadedNames()) {
    const Scene* scene = engine.scenes().find(name);
    if (scene != nullptr && !scene->viewPtr()->isVisible) gone.push_back(scene->viewPtr().get());
  }
  return gone;
}

}  // namespace

// The installs run before any drawing or measuring through this renderer.
Renderer::Renderer() : pictures_(std::make_unique<PictureCache>()) {
  installTextMeasurer();
  installTextFieldPainter();
  installPickerPainter();
}

// Defined here because the header just declares PictureCache, and unique_ptr needs the complete
// type to delete it.
Renderer::~Renderer() = default;

void Renderer::draw(Engine& engine, Canvas& canvas) {
  const Viewport& viewport = engine.viewport();
  if (canvas.width != pixels(viewport.screen.width) ||
      canvas.height != pixels(viewport.screen.height)) {
    canvas.resize(pixels(viewport.screen.width), pixels(viewport.screen.height));
  }
  SurfacePtr surface;
  ContextPtr cr = blackContext(canvas, surface);
  if (!cr) return;
  // The saved state has no viewport transform, so the restore after the stage brings back plain
  // pixel coordinates for the overlay painters, which get the viewport as an argument.
  cairo_save(cr.get());
  cairo_translate(cr.get(), viewport.offset.x, viewport.offset.y);
  cairo_scale(cr.get(), viewport.scale, viewport.scale);
  const std::vector<PictureUse> onStage = picturesOnStage(engine, engine.scenes().leavingView());
  // Must run before prepare: it may release pictures that just the leaving scene uses, making room
  // before new ones are decoded.
  followLeavingScene(engine, canvas, onStage);
  pictures_->prepare(onStage);
  // Without a finished picture both pointers are null, which matches no object, and the leaving
  // scene is painted object by object.
  SurfacePtr leaving = leaving_.view != nullptr ? surfaceOf(leaving_.picture) : nullptr;
  StagePainter(cr.get(), *pictures_, engine.files())
      .releasing(goneScenes(engine))
      .showing(leaving_.view, leaving.get())
      .paint(engine.stage(), 1);
  cairo_restore(cr.get());
  paintControls(cr.get(), engine.nativeControls(), viewport);
  if (engine.activityIndicatorOn()) paintActivityIndicator(cr.get(), viewport, engine.now());
  if (const Alert* alert = engine.alerts().current()) paintAlert(cr.get(), *alert, viewport);
  cairo_surface_flush(surface.get());
  pictures_->sweep();
}

void Renderer::followLeavingScene(Engine& engine, const Canvas& canvas,
                                  const std::vector<PictureUse>& onStage) {
  const DisplayObject* view = engine.scenes().leavingView();
  // The same view at the same size means the picture is already taken, so later frames of the fade
  // stop here. A resized canvas makes it be taken again.
  if (view == leaving_.view && leaving_.picture.width == canvas.width &&
      leaving_.picture.height == canvas.height) {
    return;
  }
  leaving_ = {};
  if (view == nullptr) return;
  leaving_.picture.resize(canvas.width, canvas.height);
  SurfacePtr surface = surfaceOf(leaving_.picture);
  if (!surface) return;
  ContextPtr cr(cairo_create(surface.get()));
  const Viewport& viewport = engine.viewport();
  // The same transform as in draw, so the picture later lies pixel for pixel over the screen. No
  // black is laid under it, since that would darken the stage behind during the fade.
  cairo_translate(cr.get(), viewport.offset.x, viewport.offset.y);
  cairo_scale(cr.get(), viewport.scale, viewport.scale);
  StagePainter(cr.get(), *pictures_, engine.files()).paintAlone(*view);
  cairo_surface_flush(surface.get());
  // Set after the picture is painted: if no surface could be had, the view stays null and the next
  // draw tries again.
  leaving_.view = view;
  pictures_->release(picturesOnlyOf(*view, engine.files(), onStage));
}

void Renderer::decodeAhead(Engine& engine) {
  pictures_->prepareAhead(picturesOnStage(engine));
}

Canvas Renderer::capture(Engine& engine, Rect contentRect) {
  const double scale = engine.viewport().scale;
  const int width = pixels(contentRect.width * scale);
  const int height = pixels(contentRect.height * scale);
  // Checked before the canvas is made, so an unusable size allocates nothing.
  if (!acceptablePictureSize(width, height)) return {};
  Canvas canvas(width, height);
  SurfacePtr surface;
  ContextPtr cr = blackContext(canvas, surface);
  if (!cr) return {};
  // Scaling is set first, so the shift is in content units. At scale 2 with a rectangle at (10,
  // 20), content point (60, 45) lands on pixel (100, 50).
  cairo_scale(cr.get(), scale, scale);
  cairo_translate(cr.get(), -contentRect.x, -contentRect.y);
  StagePainter(cr.get(), *pictures_, engine.files()).paint(engine.stage(), 1);
  cairo_surface_flush(surface.get());
  return canvas;
}

void Renderer::drawTree(const DisplayObject& root, const Files& files, Canvas& canvas,
                        double scale) {
  drawTree(root, files, canvas.view(), scale);
}

// The parameter hides the pixels() function in here. Nothing is cleared first, so the tree blends
// over what the target holds.
void Renderer::drawTree(const DisplayObject& root, const Files& files, PixelView pixels,
                        double scale) {
  SurfacePtr surface = surfaceOf(pixels);
  if (!surface) return;
  ContextPtr cr(cairo_create(surface.get()));
  cairo_scale(cr.get(), scale, scale);
  StagePainter(cr.get(), *pictures_, files).paint(root, 1);
  cairo_surface_flush(surface.get());
}

std::size_t Renderer::cachedPictures() const {
  return pictures_->size();
}

std::size_t Renderer::heldPictureBytes() const {
  return pictures_->heldBytes();
}

std::size_t Renderer::keptCopies() const {
  return pictures_->copies().made();
}

bool renderToPng(Engine& engine, const std::filesystem::path& file) {
  // A fresh renderer starts with an empty cache, so this one frame decodes whatever it shows; the
  // empty canvas gets its size in draw.
  Renderer renderer;
  Canvas canvas;
  renderer.draw(engine, canvas);
  return writePng(canvas, file);
}

void installTextMeasurer() {
  // Static because setTextMeasurer is handed its address, which has to outlive the renderer that
  // installed it.
  static const PangoMeasurer measurer;
  setTextMeasurer(&measurer);
}

}  // namespace platform::render
