#pragma once
// Play-testing the level being edited: the run switches to a save folder and a levels folder of
// its own, the level stands in as its room's file there, and "GameScene" loads with the hero in
// that room (so its special doors, darkness and music are the room's). The player's own saves
// and the game's level files are never touched.
//
// The play-test lives on a surviving object ("LevelEditorPlayTest") with a banner over whatever
// scene the play leads to; its key (F5) puts the run's folders back and reopens
// "LevelEditorScene" with the level and its edits as they were. The play-test folder goes away
// with the object, also when the program ends during a play-test.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/editor/LevelEditorController.h"
#include "game/level/LevelData.h"

namespace hw::editor {

// The editor as the play-test found it.
struct LevelEditorSession {
    LevelData level;  // cells included
    int roomNumber = 0;
    LevelEditorController::ArrayObjectsType list = LevelEditorController::ArrayObjectsType::Default;
    int index = 0;
    LevelObjectType selected = LevelObjectType::LowBlock;
    int rotation = 0;
};

class LevelEditorPlayTest : public Component {
public:
    static constexpr const char* ReturnKey = LevelEditorController::PlayTestKey;

    // Prepares the folders and asks for "GameScene" at the end of the frame. False (logged, and
    // nothing changed) when the play-test folder cannot be made or `room` is no world room.
    static bool Begin(int room, const LevelData& level, LevelEditorSession session);
    // The editor's state that a returning play-test left, once.
    static std::optional<LevelEditorSession> TakeSession();
    static bool Running();

    // Puts the run's save store and levels back and reopens the editor.
    void Return();
    const std::string& Folder() const { return _folder; }

    ~LevelEditorPlayTest() override;

protected:
    void Update() override;

private:
    void RestoreRun();
    void RemoveFolder();

    int _room = 0;
    std::string _folder;
    std::string _storePath;
    std::string _levelsOverride;
    LevelEditorSession _session;
    bool _restored = false;
};

}  // namespace hw::editor
