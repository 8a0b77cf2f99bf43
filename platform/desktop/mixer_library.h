// SDL_mixer, opened only once SDL has an audio device for it: with its decoders (FLAC, MP3,
// Ogg, MIDI synthesis and the rest) it is some twenty-five libraries that a silent start and
// the first frame never use. Only the functions the simulator's sound calls are looked up.
#pragma once

#include <string>

#include <SDL_mixer.h>

namespace platform::desktop {

struct MixerLibrary {
  decltype(&::Mix_Init) Init;
  decltype(&::Mix_OpenAudio) OpenAudio;
  decltype(&::Mix_AllocateChannels) AllocateChannels;
  decltype(&::Mix_QuerySpec) QuerySpec;
  decltype(&::Mix_LoadWAV) LoadWAV;
  decltype(&::Mix_LoadMUS) LoadMUS;
  decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW;
  decltype(&::Mix_FreeChunk) FreeChunk;
  decltype(&::Mix_FreeMusic) FreeMusic;
  decltype(&::Mix_PlayChannel) PlayChannel;
  decltype(&::Mix_PlayMusic) PlayMusic;
  decltype(&::Mix_Pause) Pause;
  decltype(&::Mix_Resume) Resume;
  decltype(&::Mix_HaltChannel) HaltChannel;
  decltype(&::Mix_PauseMusic) PauseMusic;
  decltype(&::Mix_ResumeMusic) ResumeMusic;
  decltype(&::Mix_HaltMusic) HaltMusic;
  decltype(&::Mix_PlayingMusic) PlayingMusic;
  decltype(&::Mix_GetMusicPosition) GetMusicPosition;
  decltype(&::Mix_SetMusicPosition) SetMusicPosition;
  decltype(&::Mix_Volume) Volume;
  decltype(&::Mix_VolumeMusic) VolumeMusic;
  decltype(&::Mix_MasterVolume) MasterVolume;
};

// SDL_mixer opened, or null with the reason in `failure` when it cannot be. The first call
// opens it; call it on the event thread.
const MixerLibrary* mixerLibrary(std::string& failure);

}  // namespace platform::desktop
