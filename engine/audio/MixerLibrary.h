#pragma once
// SDL_mixer, loaded when the sound device first opens rather than with the program: it brings
// a score of libraries (MIDI, MP3, Ogg, FLAC, JACK, GLib ...) that every start would otherwise
// map and link before main, and the sound device opens only once the first frame is shown.

#include <SDL_mixer.h>

#include <string>

namespace hw {

struct MixerLibrary {
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWavRw = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_GetChunk) GetChunk = nullptr;

    // The library with every function found, loaded on the first call and kept for the run;
    // none, and why in `error`, when it is not installed or lacks one of them.
    static const MixerLibrary* Get(std::string& error);
};

}  // namespace hw
