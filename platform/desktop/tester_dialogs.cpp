#include "platform/desktop/tester_dialogs.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace platform::desktop {

namespace {

// The button the tester pressed (its id), or `fallback` when the dialog was closed without one
// or could not be shown. The console names a dialog that could not be shown (under Xvfb without
// the X core fonts, for one), so the tester knows the choice was not theirs.
template <std::size_t N>
int ask(const std::string& title, const std::string& message,
        const std::array<SDL_MessageBoxButtonData, N>& buttons, int fallback) {
  const SDL_MessageBoxData box{
      SDL_MESSAGEBOX_INFORMATION,       nullptr,        title.c_str(), message.c_str(),
      static_cast<int>(buttons.size()), buttons.data(), nullptr};
  int pressed = fallback;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    const auto chosen = std::find_if(buttons.begin(), buttons.end(),
                                     [fallback](const auto& b) { return b.buttonid == fallback; });
    std::fprintf(stderr, "simulator: cannot show the dialog \"%s\" (%s); choosing \"%s\"\n",
                 title.c_str(), SDL_GetError(), chosen != buttons.end() ? chosen->text : "");
    return fallback;
  }
  return pressed < 0 ? fallback : pressed;
}

}  // namespace

CameraChoice askCameraChoice(const std::string& photoName) {
  constexpr int take = 0;
  constexpr int cancel = 1;
  const std::array<SDL_MessageBoxButtonData, 2> buttons{{
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, take, "Take photo"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, cancel, "Cancel"},
  }};
  const int pressed =
      ask("Camera (simulator)", "The camera takes " + photoName + ".", buttons, take);
  return pressed == cancel ? CameraChoice::cancel : CameraChoice::take;
}

ShareLoginChoice askShareLogin() {
  const std::array<SDL_MessageBoxButtonData, 4> buttons{{
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "As the stand-in says"},
      {0, 1, "Accept"},
      {0, 2, "Cancel"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 3, "Error"},
  }};
  constexpr std::array<ShareLoginChoice, 4> choices{
      ShareLoginChoice::asTheServiceSays, ShareLoginChoice::accept, ShareLoginChoice::cancel,
      ShareLoginChoice::error};
  const int pressed = ask("Share login (simulator)", "How does the login end?", buttons, 0);
  return choices[static_cast<std::size_t>(pressed) % choices.size()];
}

}  // namespace platform::desktop
