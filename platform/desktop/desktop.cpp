#include "platform/desktop/desktop.h"

#include <SDL.h>

#include <cstdio>
#include <random>

#include "platform/core/played_capture.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/mixer_audio.h"
#include "platform/desktop/phone_window.h"
#include "platform/desktop/sdl_capture.h"
#include "platform/desktop/simulator.h"
#include "platform/desktop/tester_dialogs.h"
#include "platform/net/curl_network.h"
#include "platform/render/picture_work.h"
#include "platform/render/renderer.h"

namespace platform::desktop {

namespace {

EngineConfig engineConfig(const LaunchOptions& options, const AppEntry& app) {
  return EngineConfig{.platform = options.platform,
                      .simulator = true,
                      .screenPixels = options.screenPixels,
                      .documents = options.documents,
                      .temporary = options.temporary,
                      .resources = options.resources,
                      .photoLibrary = options.photoLibrary,

                      .seed = options.seed.value_or(std::random_device{}()),
                      .zone = app.zone,
                      .fileNames = app.fileNames,
                      .switches = switchesOf(options, app)};
}

void installMedia(Engine& engine, DesktopHost& host, const LaunchOptions& options) {
  engine.media().setPictureWork(std::make_unique<render::RendererPictureWork>(engine));
  if (options.camera.empty()) return;
  auto camera = std::make_unique<StandInCamera>(engine, options.camera);
  camera->setChooser(askCameraChoice);
  camera->onFailure([&host](const std::string& line) { host.notify(line); });
  engine.media().setCamera(std::move(camera));
}

// --microphone: a WAV file played on the app clock, or the machine's capture device.
void installMicrophone(Engine& engine, const LaunchOptions& options) {
  if (options.microphoneSound) {
    engine.microphone().setCapture(std::make_unique<PlayedCapture>(
        options.microphoneSound, [&engine] { return engine.now(); }));
  } else if (options.microphoneDevice) {
    engine.microphone().setCapture(std::make_unique<SdlCapture>());
  }
}

void installSharing(Engine& engine) {
  engine.sharing().setLoginChooser(askShareLogin);
}

void createFolders(const LaunchOptions& options) {
  for (const auto& folder : {options.documents, options.temporary}) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) std::fprintf(stderr, "simulator: cannot create %s\n", folder.c_str());
  }
}

}  // namespace

int run(const LaunchOptions& options, const AppEntry& app) {
  // Console lines reach a tester's terminal (or a pipe) the moment they are written.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  render::startSettingUpFonts();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "simulator: cannot start SDL (%s)\n", SDL_GetError());
    return 1;
  }
  int status = 1;
  {
    createFolders(options);
    MixerAudioDevice audio;
    DesktopHost host(audio, options.startUtc, !options.offline, app.zone);
    Engine engine(host, engineConfig(options, app));
    engine.setNetwork(net::makeCurlNetwork(engine, net::Delivery::asTheyCome,
                                           net::CurlLoading::atFirstTransfer,
                                           net::Trust{options.caFile, options.caFolder}));
    installMedia(engine, host, options);
    installMicrophone(engine, options);
    installSharing(engine);
    render::Renderer renderer;  // before the app starts: it installs the text measurer
    // The window opens while the fonts are set up; the first scene's pictures then decode
    // while the engine runs its first frame.
    if (auto window = PhoneWindow::open(options.screenPixels, options.windowScale, renderer,
                                        engine.files())) {
      Simulator simulator(options, host, engine, *window, renderer);
      app.start(engine);
      renderer.decodeAhead(engine);
      const bool written = simulator.run();
      engine.deliverSystemEvent(SystemEvent::applicationExit);
      status = written ? 0 : 1;
    }
  }
  // The audio subsystem, when its device is open, is left to the process's end: shutting it
  // down would wait for SDL's audio thread and device watcher.
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return status;
}

}  // namespace platform::desktop
