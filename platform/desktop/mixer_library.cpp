/*
 * Looks SDL_mixer's functions up by name at run time and hands them out as one table of pointers.
 * The table is all or nothing: a single missing function yields a failure text instead, so callers
 * need to test only the returned pointer and not each entry.
 */
#include "platform/desktop/mixer_library.h"

#include <optional>
#include <string>

#include "platform/dynamic/library.h"

namespace platform::desktop {

namespace {

struct Opened {
  std::optional<MixerLibrary> mixer;
  std::string failure;
};

Opened open() {
  dynamic::Library library("libSDL2_mixer-2.0.so.0");
  MixerLibrary m{};
  // The chain stops at the first name not found. A function added to the table needs a lookup here
  // too, or its pointer stays null.
  const bool found =
      library.find("Mix_Init", m.Init) && library.find("Mix_OpenAudio", m.OpenAudio) &&
      library.find("Mix_AllocateChannels", m.AllocateChannels) &&
      library.find("Mix_QuerySpec", m.QuerySpec) && library.find("Mix_LoadWAV", m.LoadWAV) &&
      library.find("Mix_LoadMUS", m.LoadMUS) &&
      library.find("Mix_QuickLoad_RAW", m.QuickLoad_RAW) &&
      library.find("Mix_FreeChunk", m.FreeChunk) && library.find("Mix_FreeMusic", m.FreeMusic) &&
      library.find("Mix_PlayChannel", m.PlayChannel) &&
      library.find("Mix_PlayMusic", m.PlayMusic) && library.find("Mix_Pause", m.Pause) &&
      library.find("Mix_Resume", m.Resume) && library.find("Mix_HaltChannel", m.HaltChannel) &&
      library.find("Mix_PauseMusic", m.PauseMusic) &&
      library.find("Mix_ResumeMusic", m.ResumeMusic) &&
      library.find("Mix_HaltMusic", m.HaltMusic) &&
      library.find("Mix_PlayingMusic", m.PlayingMusic) &&
      library.find("Mix_GetMusicPosition", m.GetMusicPosition) &&
      library.find("Mix_SetMusicPosition", m.SetMusicPosition) &&
      library.find("Mix_Volume", m.Volume) && library.find("Mix_VolumeMusic", m.VolumeMusic) &&
      library.find("Mix_MasterVolume", m.MasterVolume);
  if (!found) return Opened{.failure = "cannot use SDL_mixer: " + library.failure()};
  return Opened{.mixer = m};
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string& failure) {
  // The static runs the lookup once and keeps its result, so a failure is not retried, and the
  // returned pointer refers to this lasting copy.
  static const Opened opened = open();
  // Written on success as well, which clears any older text the caller passed in.
  failure = opened.failure;
  return opened.mixer ? &*opened.mixer : nullptr;
}

}  // namespace platform::desktop
