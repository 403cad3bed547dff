#include "engine/audio/AudioClip.h"

#include <condition_variable>
#include <deque>
#include <thread>

#include "engine/core/Log.h"

namespace hw {

namespace {
int CheckedChannels(const std::string& name, int channels) {
    if (channels == 1 || channels == 2) return channels;
    Log::Error("AudioClip '" + name + "': " + std::to_string(channels) + " channels given, using mono");
    return 1;
}

// One thread that makes deferred clips in the order they were asked for. It holds only weak
// references, so a clip dropped before its turn is never made; at exit it finishes the clip
// it is on and stops.
class ClipWorker {
public:
    static ClipWorker& Get() {
        static ClipWorker worker;
        return worker;
    }
    void Queue(std::weak_ptr<const AudioClip> clip) {
        {
            std::lock_guard lock(_mutex);
            _queue.push_back(std::move(clip));
            if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        }
        _wake.notify_one();
    }
    ~ClipWorker() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_one();
        if (_thread.joinable()) _thread.join();
    }

private:
    void Run() {
        for (;;) {
            std::weak_ptr<const AudioClip> next;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
                if (_stop) return;
                next = std::move(_queue.front());
                _queue.pop_front();
            }
            if (auto clip = next.lock()) clip->Samples();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::weak_ptr<const AudioClip>> _queue;
    std::thread _thread;
    bool _stop = false;
};
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, std::vector<int16_t> samples) {
    channels = CheckedChannels(name, channels);
    if (channels == 2 && samples.size() % 2 != 0) samples.pop_back();
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, frames));
    clip->_samples = std::move(samples);
    clip->_ready = true;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(std::string name, int channels, size_t frames, SampleMaker make) {
    channels = CheckedChannels(name, channels);
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, frames));
    clip->_deferred = true;
    clip->_make = std::move(make);
    return clip;
}

void AudioClip::Prepare(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->IsReady() || clip->_queued.exchange(true)) return;
    ClipWorker::Get().Queue(clip);
}

void AudioClip::Make() const {
    std::vector<int16_t> samples = _make ? _make() : std::vector<int16_t>{};
    const size_t wanted = _frames * static_cast<size_t>(_channels);
    // This may run on the worker, where nothing may log: a maker that missed the length it
    // promised is cut or padded quietly, and its own tests catch it.
    samples.resize(wanted, 0);
    _samples = std::move(samples);
    _make = nullptr;
    _ready.store(true, std::memory_order_release);
}

const std::vector<int16_t>& AudioClip::Samples() const {
    if (!IsReady()) std::call_once(_made, [this] { Make(); });
    return _samples;
}

namespace {
// Writes little-endian fields into a buffer sized up front (inserting would reallocate).
class WavWriter {
public:
    explicit WavWriter(size_t size) : _out(size) {}
    void U16(uint32_t v) {
        _out[_at++] = static_cast<uint8_t>(v & 0xff);
        _out[_at++] = static_cast<uint8_t>((v >> 8) & 0xff);
    }
    void U32(uint32_t v) {
        U16(v & 0xffff);
        U16(v >> 16);
    }
    void Tag(const char (&tag)[5]) {
        for (int i = 0; i < 4; ++i) _out[_at++] = static_cast<uint8_t>(tag[i]);
    }
    std::vector<uint8_t> Take() { return std::move(_out); }

private:
    std::vector<uint8_t> _out;
    size_t _at = 0;
};
}  // namespace

std::vector<uint8_t> AudioClip::ToWav() const {
    const std::vector<int16_t>& samples = Samples();
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t channels = static_cast<uint32_t>(_channels);
    WavWriter w(44 + size_t(dataBytes));
    w.Tag("RIFF");
    w.U32(36 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(1);  // integer PCM
    w.U16(channels);
    w.U32(SampleRate);
    w.U32(SampleRate * channels * 2);
    w.U16(channels * 2);
    w.U16(16);
    w.Tag("data");
    w.U32(dataBytes);
    for (int16_t s : samples) w.U16(static_cast<uint16_t>(s));
    return w.Take();
}

}  // namespace hw
