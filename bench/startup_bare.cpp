// Start-up benchmark. Alone, it opens an SDL window the size of the simulator's, draws one
// frame and prints how long each step took: the floor under the app's own start-up.
// With --compare APP [ARGS...] it also runs itself and the app (`APP ARGS --run-for 0`, which
// exits after its first drawn frame) as whole processes and prints their median times.
// Use SDL_VIDEODRIVER=dummy without a display, or run it under Xvfb.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int windowWidth = 504;  // the simulator's 16:9 phone at its usual scale
constexpr int windowHeight = 1005;
constexpr int screenWidth = 640;
constexpr int screenHeight = 1136;
constexpr int runs = 5;

double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One frame to the screen, as the simulator's first frame goes: a streaming texture filled
// from memory and scaled into the window.
int drawOneFrame() {
  const auto start = Clock::now();
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "startup_bare: %s\n", SDL_GetError());
    return 1;
  }
  const double initialised = millisSince(start);
  SDL_Window* window = SDL_CreateWindow("startup_bare", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, windowWidth, windowHeight, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "startup_bare: %s\n", SDL_GetError());
    return 1;
  }
  const double opened = millisSince(start);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
  std::vector<Uint32> pixels(static_cast<std::size_t>(screenWidth) * screenHeight, 0xff336699u);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), screenWidth * 4);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  const double presented = millisSince(start);
  std::printf("startup_bare: SDL_Init %.1f ms, window %.1f ms, first present %.1f ms\n",
              initialised, opened, presented);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// The median wall time of running the command to its end, quietly, `runs` times.
double medianRun(std::vector<std::string> command) {
  std::vector<char*> argv;
  for (auto& part : command) argv.push_back(part.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) != 0) break;
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "startup_bare: %s did not end well\n", argv[0]);
    }
    times.push_back(millisSince(start));
  }
  posix_spawn_file_actions_destroy(&quiet);
  if (times.empty()) return -1;
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

int compare(const char* self, int argc, char** argv) {
  std::vector<std::string> app(argv, argv + argc);
  app.push_back("--run-for");
  app.push_back("0");
  const double bare = medianRun({self});
  const double full = medianRun(app);
  std::printf("startup_bare: whole process, median of %d: bare SDL %.1f ms, app %.1f ms\n", runs,
              bare, full);
  return bare < 0 || full < 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--compare") == 0)
    return compare(argv[0], argc - 2, argv + 2);
  return drawOneFrame();
}
