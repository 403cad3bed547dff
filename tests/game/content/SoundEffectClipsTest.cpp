/*
 * Builds the clip for each effect number in turn and checks its length, loudness and share of
 * full-scale samples, while a set of sample vectors collapses identical waveforms and so lowers
 * the final count.
 */
#include "game/content/SoundEffectClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace hw {
namespace {

TEST(SoundEffectClips, EveryEffectIsAShortAudibleUnclippedSoundOfItsOwn) {
    std::set<std::vector<int16_t>> distinct;
    for (int i = 0; i < SoundEffectCount; ++i) {
        const auto effect = static_cast<SoundEffect>(i);
        AudioClipPtr clip = MakeSoundEffectClip(effect);
        ASSERT_NE(clip, nullptr) << i;
        EXPECT_GT(clip->Length(), 0.02f) << clip->Name();
        EXPECT_LT(clip->Length(), 1.5f) << clip->Name() << ": an effect, not a tune";
        const auto& samples = clip->Samples();
        int peak = 0;
        size_t atFullScale = 0;
        for (int16_t s : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            if (s >= 32767 || s <= -32767) ++atFullScale;
        }
        EXPECT_GT(peak, 32767 / 10) << clip->Name() << " is too quiet to hear";
        // Integer division allows one full-scale sample per thousand, and the added one keeps the
        // limit above zero for short clips: 5500 samples give 6, so at most 5 pass.
        EXPECT_LT(atFullScale, samples.size() / 1000 + 1) << clip->Name() << " clips";
        distinct.insert(samples);
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(SoundEffectCount)) << "no two effects sound alike";
}

}  // namespace
}  // namespace hw
