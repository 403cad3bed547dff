/*
 * Loads SDL_mixer at run time and fills a table of function pointers from it. Get runs the load
 * once and hands out either the complete table or the reason there is none, so callers never see a
 * partly filled one.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

namespace hw {

namespace {
template <class F>
bool Find(void* library, const char* name, F& function, std::string& missing) {
    // F is deduced from the table's field, so the raw symbol takes on the signature declared in
    // SDL_mixer's own header.
    function = reinterpret_cast<F>(::dlsym(library, name));
    // Only the first absent name is kept for the message, though the remaining lookups still run.
    if (!function && missing.empty()) missing = name;
    return function != nullptr;
}

struct Loaded {
    MixerLibrary library;
    std::string error;  // empty when loaded
};

Loaded Load() {
    Loaded loaded;
    // RTLD_NOW resolves undefined functions here, so an unresolved one fails the load instead of a
    // later call. The handle is never closed, as the pointers are valid only while the library
    // stays loaded.
    void* handle = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        loaded.error = std::string("SDL_mixer is not there (") + (why ? why : "no reason given") + ")";
        return loaded;
    }
    MixerLibrary& m = loaded.library;
    std::string missing;
    Find(handle, "Mix_OpenAudio", m.OpenAudio, missing);
    Find(handle, "Mix_QuerySpec", m.QuerySpec, missing);
    Find(handle, "Mix_AllocateChannels", m.AllocateChannels, missing);
    Find(handle, "Mix_CloseAudio", m.CloseAudio, missing);
    Find(handle, "Mix_QuickLoad_RAW", m.QuickLoadRaw, missing);
    Find(handle, "Mix_LoadWAV_RW", m.LoadWavRw, missing);
    Find(handle, "Mix_FreeChunk", m.FreeChunk, missing);
    Find(handle, "Mix_PlayChannel", m.PlayChannel, missing);
    Find(handle, "Mix_HaltChannel", m.HaltChannel, missing);
    Find(handle, "Mix_Volume", m.Volume, missing);
    Find(handle, "Mix_Playing", m.Playing, missing);
    Find(handle, "Mix_GetChunk", m.GetChunk, missing);
    if (!missing.empty()) loaded.error = "SDL_mixer has no " + missing + " (too old?)";
    return loaded;
}
}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    // A function-local static is initialised once, even with several threads calling. A failure is
    // remembered too, so installing the library takes effect only after a restart.
    static const Loaded s_loaded = Load();
    if (!s_loaded.error.empty()) {
        error = s_loaded.error;
        return nullptr;
    }
    return &s_loaded.library;
}

}  // namespace hw
