// The renderer: draws the engine's display tree and the native overlay above it into a
// Canvas, with cairo for shapes and pictures and pango for text. The simulator's window,
// the headless screenshots and screen captures all come from this one piece of drawing code.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/canvas.h"

namespace platform::render {

class PictureCache;
struct PictureUse;

// One per run: it keeps the decoded pictures that the drawn objects use.
class Renderer {
 public:
  // Also installs the text measurer, so measured text is the text drawn.
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // A frame at the screen's pixel size (the canvas is resized to it when needed): black
  // letterbox margins, the stage scaled and centred by the viewport, the native controls
  // above it and the current alert above all.
  // Pictures that nothing on the stage uses any more are dropped afterwards. A scene fading
  // out is drawn from one picture of it, taken as its fade begins, and its own pictures are
  // let go then, before the next scene's are decoded: the two scenes' pictures are never
  // held at once.
  void draw(Engine& engine, Canvas& canvas);
  // Starts decoding the pictures the stage shows now on worker threads, for the next draw.
  void decodeAhead(Engine& engine);
  // The stage inside `contentRect` (content units) at device pixel size, without the native
  // overlay; empty when the rectangle is empty or too large to hold.
  Canvas capture(Engine& engine, Rect contentRect);
  // Draws a tree that is not the stage (the simulator's phone body) over what the canvas
  // holds, at `scale` pixels per content unit.
  void drawTree(const DisplayObject& root, const Files& files, Canvas& canvas, double scale);
  void drawTree(const DisplayObject& root, const Files& files, PixelView pixels, double scale);

  std::size_t cachedPictures() const;
  // The bytes of the decoded pictures and frames held.
  std::size_t heldPictureBytes() const;
  // Pictures kept already filtered for the place where they stay on the screen.
  std::size_t keptCopies() const;

 private:
  // Takes the picture of the scene that has begun to fade out, or lets it go once none does.
  void followLeavingScene(Engine& engine, const Canvas& canvas,
                          const std::vector<PictureUse>& onStage);

  std::unique_ptr<PictureCache> pictures_;
  // The scene fading out, as one picture of the screen's size.
  struct Leaving {
    const DisplayObject* view = nullptr;
    Canvas picture;
  } leaving_;
};

// Draws one frame with a renderer of its own and writes it as PNG; false when it cannot.
bool renderToPng(Engine& engine, const std::filesystem::path& file);

// Makes TextObject::size() measure with the renderer's pango layouts.
void installTextMeasurer();

// Starts setting the app's fonts up on a thread of their own (fontconfig, then pango's font
// map with the app's font loaded for a first text), so that a host can open its window and
// start the app meanwhile; the first text laid out takes the font map over, waiting for the
// thread if it has not finished. Without it the first text sets the fonts up itself.
void startSettingUpFonts();

}  // namespace platform::render
