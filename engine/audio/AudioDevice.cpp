/*
 * Plays voices on mixer channels and keeps two sets of records: a chunk per clip, and the pairing
 * of voices with channels in both directions. Start finds or builds the chunk, plays it on a free
 * channel and notes the pair; the other voice calls reach the channel through that note. A voice
 * that ends by itself stays noted until it is stopped or its channel is given to another. Chunks
 * stay cached until ReleaseUnused or the destructor frees them.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace hw {

namespace {
constexpr int InitialChannels = 32;

// Gains outside 0 to 1 are clamped; with a maximum of 128, a gain of 0.5 gives 64.
int MixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& error) {
    const MixerLibrary* mix = MixerLibrary::Get(error);
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (mix->OpenAudio(AudioClip::SampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice(*mix));
    // The table is as long as the channel count the mixer reports, and 0 marks a free slot, so 0
    // can't serve as a voice id.
    device->_channelVoice.assign(static_cast<size_t>(mix->AllocateChannels(InitialChannels)), 0);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Checks the format really opened; if the query fails, the flag stays false and clips are
    // loaded as copies.
    if (mix->QuerySpec(&rate, &format, &channels) != 0)
        device->_stereoPcm = rate == AudioClip::SampleRate && format == AUDIO_S16SYS && channels == 2;
    return device;
}

AudioDevice::~AudioDevice() {
    // Channels halt first so that none is reading a chunk as it is freed, and the chunks go while
    // the mixer is still open.
    _mix.HaltChannel(-1);
    for (auto& [key, cached] : _chunks) _mix.FreeChunk(cached.chunk);
    _mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioDevice::ChunkFor(const AudioClipPtr& clip) {
    auto it = _chunks.find(clip.get());
    if (it != _chunks.end()) {
        if (it->second.clip.lock() == clip) return it->second.chunk;
        // A new clip at the address of a freed one.
        _mix.FreeChunk(it->second.chunk);
        _chunks.erase(it);
    }
    // For a deferred clip that isn't ready, Samples() makes them here and the caller waits;
    // Prepare ahead of time avoids that.
    if (_stereoPcm && clip->Channels() == 2 && !clip->Samples().empty()) {
        const std::vector<int16_t>& samples = clip->Samples();
        // The chunk reads the clip's samples in place; they never change, and the cache keeps
        // the clip while the chunk lives.
        auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data()));
        if (Mix_Chunk* chunk = _mix.QuickLoadRaw(bytes, static_cast<Uint32>(samples.size() * sizeof(int16_t)))) {
            _chunks[clip.get()] = {clip, chunk, clip};
            return chunk;
        }
    }
    const std::vector<uint8_t> wav = clip->ToWav();
    // Mix_LoadWAV_RW copies the samples, so the file image may go right after.
    Mix_Chunk* chunk = _mix.LoadWavRw(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        Log::Error("AudioDevice: clip '" + clip->Name() + "' did not load: " + Mix_GetError());
        return nullptr;
    }
    _chunks[clip.get()] = {clip, chunk, nullptr};
    return chunk;
}

int AudioDevice::ChannelOf(VoiceId voice) const {
    auto it = _voiceChannel.find(voice);
    return it == _voiceChannel.end() ? -1 : it->second;
}

void AudioDevice::Start(VoiceId voice, const AudioClipPtr& clip, bool loop, float gain) {
    // Restarting a voice id must first give up its old channel, or that one would play on with no
    // way to reach it.
    Stop(voice);
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    int channel = _mix.PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: double them rather than drop the sound.
        const int more = _mix.AllocateChannels(static_cast<int>(_channelVoice.size()) * 2);
        _channelVoice.resize(static_cast<size_t>(more), 0);
        channel = _mix.PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            Log::Error(std::string("AudioDevice: no channel for '") + clip->Name() + "': " + Mix_GetError());
            return;
        }
    }
    // A channel keeps the volume of its last voice, and its number is known only once it plays, so
    // the gain is set here.
    _mix.Volume(channel, MixVolume(gain));
    // The channel may have finished an earlier voice by itself; that voice no longer owns it.
    if (VoiceId previous = _channelVoice[static_cast<size_t>(channel)]) _voiceChannel.erase(previous);
    _channelVoice[static_cast<size_t>(channel)] = voice;
    _voiceChannel[voice] = channel;
}

void AudioDevice::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    _mix.HaltChannel(channel);
    _channelVoice[static_cast<size_t>(channel)] = 0;
    _voiceChannel.erase(voice);
}

void AudioDevice::SetGain(VoiceId voice, float gain) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) _mix.Volume(channel, MixVolume(gain));
}

bool AudioDevice::IsSounding(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && _mix.Playing(channel) != 0;
}

void AudioDevice::ReleaseUnused() {
    for (auto it = _chunks.begin(); it != _chunks.end();) {
        const CachedChunk& cached = it->second;
        // The cache's own reference counts as one, so a count above 1 means someone else holds the
        // clip. Such an entry can't use expired(), as keep itself holds the clip alive.
        bool inUse = cached.keep ? cached.keep.use_count() > 1 : !cached.clip.expired();
        // A clip dropped by its owners may still be sounding. Playing is tested too, because a
        // finished channel still reports its last chunk.
        for (size_t c = 0; !inUse && c < _channelVoice.size(); ++c)
            inUse = _mix.Playing(static_cast<int>(c)) && _mix.GetChunk(static_cast<int>(c)) == it->second.chunk;
        if (inUse) {
            ++it;
        } else {
            _mix.FreeChunk(it->second.chunk);
            it = _chunks.erase(it);
        }
    }
}

}  // namespace hw
