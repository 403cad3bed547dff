#pragma once
// The fixture of the picture tests that render one subject at a time into a hidden square
// window of `Size` pixels and read it back: the window is made once per suite (the tests skip
// without a display), and every test starts from an empty in-memory store.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Window.h"
#include "game/platform/PrefStore.h"
#include "game/state/GameData.h"

namespace hw::test {

template <int Size>
class SheetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) {
            s_skip = "no $DISPLAY";
            return;
        }
        WindowOptions options;
        options.Width = Size;
        options.Height = Size;
        options.Hidden = true;
        options.VSync = false;
        s_window = Window::Create(options, &s_skip);
    }
    static void TearDownTestSuite() { s_window.reset(); }

    void SetUp() override {
        if (!s_window) GTEST_SKIP() << "no GL window: " << s_skip;
        Log::SetConsole(false);
        PrefStore::OpenInMemory();
        GameData::DropCaches();
    }
    void TearDown() override { GameData::DropCaches(); }

    static inline std::unique_ptr<Window> s_window;
    static inline std::string s_skip;
};

}  // namespace hw::test
