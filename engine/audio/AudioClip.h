#pragma once
// A sound held in memory: signed 16-bit PCM at 44100 Hz, mono or stereo (interleaved).
// Clips are shared (std::shared_ptr) and never change once made, so a source may keep
// playing one that its owner has already replaced.
//
// A deferred clip knows its length at once but makes its samples only when they are first
// needed, or ahead of that on a background worker (Prepare). Long synthesised music is made
// this way: runs without a sound device never need the samples and never make them, and a
// run with one makes them off the frame thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hw {

class AudioClip {
public:
    static constexpr int SampleRate = 44100;
    // Makes the interleaved samples of a deferred clip; may run on the background worker, so
    // it must touch nothing but what it captured.
    using SampleMaker = std::function<std::vector<int16_t>()>;

    // Channel counts other than 1 and 2 are logged and become mono; a stereo buffer of odd
    // length loses its last half-frame.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, std::vector<int16_t> samples);
    // A clip of `frames` sample frames whose samples `make` produces when first needed. What it
    // makes is cut or padded with silence to that length, so the length never lies.
    static std::shared_ptr<AudioClip> CreateDeferred(std::string name, int channels, size_t frames, SampleMaker make);
    // Starts making a deferred clip's samples on the background worker; nothing for a clip
    // that has them or is already queued.
    static void Prepare(const std::shared_ptr<const AudioClip>& clip);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    // The samples; a deferred clip makes them now if it has not yet (waiting for the worker
    // if it is on it).
    const std::vector<int16_t>& Samples() const;
    // Whether Samples() would return at once.
    bool IsReady() const { return _ready.load(std::memory_order_acquire); }
    bool IsDeferred() const { return _deferred; }
    // Sample frames (one sample per channel).
    size_t Frames() const { return _frames; }
    float Length() const { return static_cast<float>(_frames) / SampleRate; }

    // The clip as a RIFF/WAVE file image, the form the sound device loads.
    std::vector<uint8_t> ToWav() const;

private:
    AudioClip(std::string name, int channels, size_t frames) : _name(std::move(name)), _channels(channels), _frames(frames) {}
    void Make() const;

    std::string _name;
    int _channels;
    size_t _frames;
    bool _deferred = false;
    mutable SampleMaker _make;
    mutable std::vector<int16_t> _samples;
    mutable std::once_flag _made;
    mutable std::atomic<bool> _ready{false};
    mutable std::atomic<bool> _queued{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace hw
