// Start-up baseline with sound and text: a bare program that opens SDL's window and an audio
// device through SDL_mixer, draws one line of Chinese text with cairo and pango, presents one
// frame and quits. With --last-frame FILE it writes the frame as PNG after presenting it, the
// way the simulator writes its --screenshot, so that what follows can be timed from outside.
// With --no-audio it opens no audio device: the same window and text, silent.
#include <SDL.h>
#include <SDL_mixer.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int windowWidth = 504;  // the simulator's 16:9 phone at its usual scale
constexpr int windowHeight = 1005;
constexpr int screenWidth = 640;
constexpr int screenHeight = 1136;

// One line of the app's kind of text on a plain background, drawn into `surface`.
void drawLine(cairo_surface_t* surface) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 0.9, 0.6);
  cairo_paint(cr);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK TC 32");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, "暫無打卡活動，記得常回來看看喔！", -1);
  cairo_set_source_rgb(cr, 0.2, 0.1, 0);
  cairo_move_to(cr, 40, 500);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

}  // namespace

int main(int argc, char** argv) {
  const char* lastFrame = nullptr;
  bool audio = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-audio") == 0) audio = false;
    if (std::strcmp(argv[i], "--last-frame") == 0 && i + 1 < argc) lastFrame = argv[++i];
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_Init(SDL_INIT_VIDEO | (audio ? SDL_INIT_AUDIO : 0)) != 0) {
    std::fprintf(stderr, "startup_sound_bare: %s\n", SDL_GetError());
    return 1;
  }
  if (audio && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    std::fprintf(stderr, "startup_sound_bare: %s\n", Mix_GetError());
  }
  SDL_Window* window = SDL_CreateWindow("startup_sound_bare", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, windowWidth, windowHeight, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "startup_sound_bare: %s\n", SDL_GetError());
    return 1;
  }
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, screenWidth, screenHeight);
  drawLine(surface);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
  SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface),
                    cairo_image_surface_get_stride(surface));
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  if (lastFrame != nullptr) cairo_surface_write_to_png(surface, lastFrame);
  cairo_surface_destroy(surface);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  if (audio) Mix_CloseAudio();
  SDL_Quit();
  return 0;
}
