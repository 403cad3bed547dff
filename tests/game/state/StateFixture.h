#pragma once
// Every world-state test starts from an empty in-memory store and no cached records.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/platform/PrefStore.h"
#include "game/state/GameData.h"
#include "tests/support/TestSupport.h"

namespace hw::test {

class StateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PrefStore::OpenInMemory();
        GameData::DropCaches();
    }
    void TearDown() override { GameData::DropCaches(); }

    static PrefStore& Store() { return PrefStore::Instance(); }

    bool LoggedInfo(const std::string& line) const {
        auto infos = Recorder.Infos();
        return std::find(infos.begin(), infos.end(), line) != infos.end();
    }

    // Fog cells that are revealed, by flat index.
    static std::vector<int> RevealedFog() {
        std::vector<int> cells;
        const auto& world = GameData::GetWorldFog().world;
        for (int i = 0; i < static_cast<int>(world.size()); ++i)
            if (world[static_cast<std::size_t>(i)]) cells.push_back(i);
        return cells;
    }

    LogRecorder Recorder;
};

}  // namespace hw::test
