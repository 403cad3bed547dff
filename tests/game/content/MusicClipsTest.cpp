#include "game/content/MusicClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "../../support/TestSupport.h"

namespace hw {
namespace {

struct Wav {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> samples;
};

// Reads back the plain PCM files the clips write.
Wav ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav wav;
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return wav;
    auto u16 = [&](size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
    auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | (u16(at + 2) << 16)); };
    wav.channels = u16(22);
    wav.rate = static_cast<int>(u32(24));
    wav.bits = u16(34);
    const uint32_t size = u32(40);
    for (size_t at = 44; at + 1 < bytes.size() && at < 44 + size; at += 2)
        wav.samples.push_back(static_cast<int16_t>(u16(at)));
    return wav;
}

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) / 32767.0 : 0.0;
}

bool IsPreTheme(MusicClip clip) { return static_cast<int>(clip) % 2 == 0; }

// Every clip is made once, written as a WAV file, and the files are what is checked: the
// length the player counts on, sound all the way through, and no clipping.
TEST(MusicClips, EveryClipWrittenAsWavHasItsLengthSoundsThroughoutAndNeverClips) {
    test::TempFolder folder;
    std::set<std::vector<int16_t>> distinct;
    for (int i = 0; i < MusicClipCount; ++i) {
        const auto id = static_cast<MusicClip>(i);
        AudioClipPtr clip = MakeMusicClip(id);
        ASSERT_TRUE(clip->IsDeferred());
        EXPECT_FALSE(clip->IsReady()) << "made before anyone needed it";
        const std::string path = folder / (std::string(MusicClipName(id)) + ".wav");
        {
            const std::vector<uint8_t> file = clip->ToWav();
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), long(file.size()));
        }
        const Wav wav = ReadWav(path);
        SCOPED_TRACE(path);
        ASSERT_EQ(wav.channels, 2);
        ASSERT_EQ(wav.rate, AudioClip::SampleRate);
        ASSERT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.samples.size(), 2 * MusicClipFrames(id)) << "the length known before making it is the length made";
        const double seconds = double(wav.samples.size() / 2) / AudioClip::SampleRate;
        if (IsPreTheme(id)) {
            EXPECT_GE(seconds, 2.0);
            EXPECT_LE(seconds, 8.0);
        } else {
            EXPECT_GE(seconds, 10.0);
            EXPECT_LE(seconds, 40.0);
        }

        int peak = 0;
        size_t atFullScale = 0;
        for (int16_t s : wav.samples) {
            peak = std::max(peak, std::abs(int(s)));
            if (s >= 32767 || s <= -32767) ++atFullScale;
        }
        EXPECT_EQ(atFullScale, 0u) << "clips";
        EXPECT_LT(peak, 32767 * 98 / 100);
        EXPECT_GT(peak, 32767 / 5) << "too quiet";
        // No silent stretch: every second of it (every half second of a short one) is heard.
        const size_t window = AudioClip::SampleRate;  // half a second of both sides
        for (size_t from = 0; from + window <= wav.samples.size(); from += window)
            EXPECT_GT(Rms(wav.samples, from, from + window), 0.004) << "silent at " << double(from) / AudioClip::SampleRate << " s";
        distinct.insert(wav.samples);
    }
    EXPECT_EQ(distinct.size(), size_t(MusicClipCount)) << "every clip is its own music";
}

// A deferred clip has its length at once and makes its samples only when asked.
TEST(MusicClips, ClipsKnowTheirLengthWithoutMakingTheirSamples) {
    AudioClipPtr clip = MakeMusicClip(MusicClip::BossTheme);
    EXPECT_NEAR(clip->Length(), float(MusicClipFrames(MusicClip::BossTheme)) / AudioClip::SampleRate, 1e-6);
    EXPECT_FALSE(clip->IsReady());
    AudioClip::Prepare(clip);
    EXPECT_EQ(clip->Samples().size(), 2 * clip->Frames()) << "waits for the worker, then has them";
    EXPECT_TRUE(clip->IsReady());
}

}  // namespace
}  // namespace hw
