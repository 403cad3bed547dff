/*
 * Gives a status bar pairs of current and maximum health and reads the fill amount back from the
 * image on the same object.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/UiImage.h"
#include "game/display/StatusBar.h"

using namespace hw;

namespace {

TEST(StatusBarTest, FillsItsImageByTheClampedFraction) {
    Runtime runtime;
    GameObject* o = runtime.GetScene().CreateObject("Bar");
    auto* image = o->AddComponent<UiImage>();
    auto* bar = o->AddComponent<StatusBar>();
    struct Case {
        float current;
        int max;
        float fill;
    };
    // The ends are clamped: -2 of 5 fills nothing, and a maximum of 0 gives 0 instead of a
    // division.
    for (const Case& c : {Case{3, 4, 0.75f}, Case{5, 5, 1}, Case{-2, 5, 0}, Case{1, 0, 0}}) {
        bar->SetValue(c.current, c.max);
        EXPECT_FLOAT_EQ(image->FillAmount, c.fill) << c.current << " / " << c.max;
    }
    bar->SetInitialValue(1, 4);
    EXPECT_FLOAT_EQ(image->FillAmount, 0.25f);
}

}  // namespace
