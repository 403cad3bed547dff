/*
 * Drives the list of open panels with callbacks that record what ran. Escape runs one callback,
 * that of the panel opened last, or the fallback once no panel is left. Loading another scene
 * drops both the panels and the fallback.
 */
#include "game/display/OpenPanels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace hw {
namespace {

// Needs no behaviour, as the list uses the component just to tell one panel from another.
class Panel : public Component {};

TEST(OpenPanels, EscapeClosesTheTopmostPanelAndOnlyThenOpensThePauseMenu) {
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    std::vector<std::string> done;
    auto* map = scene.CreateObject("Map")->AddComponent<Panel>();
    auto* message = scene.CreateObject("Message")->AddComponent<Panel>();
    auto* pause = scene.CreateObject("PauseMenu")->AddComponent<Panel>();
    OpenPanels::SetFallback(*pause, [&] { done.push_back("pause"); });

    OpenPanels::Opened(*map, [&] { done.push_back("map"); });
    OpenPanels::Opened(*message, [&] { done.push_back("message"); });
    EXPECT_TRUE(OpenPanels::AnyOpen());
    EXPECT_TRUE(OpenPanels::Escape());
    EXPECT_TRUE(OpenPanels::IsOpen(*map));
    EXPECT_FALSE(OpenPanels::IsOpen(*message));
    // Closed drops the entry without running its callback, which is why "map" is absent from the
    // record at the end.
    OpenPanels::Closed(*map);  // closed by its own button
    EXPECT_FALSE(OpenPanels::AnyOpen());
    EXPECT_TRUE(OpenPanels::Escape());
    EXPECT_EQ(done, (std::vector<std::string>{"message", "pause"}));
}

TEST(OpenPanels, PanelsAndTheFallbackGoWithTheirScene) {
    Runtime runtime;
    // The next scene is built empty, so nothing in it sets a new fallback.
    runtime.RegisterScene("Next", [](Scene&) {});
    bool paused = false;
    auto* panel = runtime.GetScene().CreateObject("Inventory")->AddComponent<Panel>();
    auto* pause = runtime.GetScene().CreateObject("PauseMenu")->AddComponent<Panel>();
    OpenPanels::Opened(*panel, [] {});
    OpenPanels::SetFallback(*pause, [&] { paused = true; });
    runtime.LoadSceneNow("Next");
    EXPECT_FALSE(OpenPanels::AnyOpen());
    EXPECT_FALSE(OpenPanels::Escape()) << "no pause menu in this scene";
    EXPECT_FALSE(paused);
}

}  // namespace
}  // namespace hw
