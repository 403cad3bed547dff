/*
 * Runs the edited level inside the real game by redirecting process-wide state, the save store and
 * the levels folder, to a temporary folder and later putting it back. Begin does what can fail
 * first, then records the current store path and levels override on a surviving component,
 * switches both and loads the game scene. Update waits for the return key. Return restores both,
 * parks the editor's session in a static slot and loads the editor scene, where TakeSession can
 * collect it. The temporary folder goes last, in the destructor.
 */
#include "game/editor/LevelEditorPlayTest.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/editor/WorldRooms.h"
#include "game/platform/AppServices.h"
#include "game/platform/PrefStore.h"
#include "game/platform/Resources.h"
#include "game/state/GameData.h"

namespace hw::editor {

namespace fs = std::filesystem;

namespace {
// RestoreRun compares the recorded store path with this to tell a store held in memory from one
// that has a file to reopen.
constexpr const char* c_MemoryStore = ":memory:";
// Over the game's interface, under the scene fader's curtain.
constexpr int BannerSortOrder = 900;

// Static because the session must outlive the component: Return fills it just before destroying
// its own object, and TakeSession empties it.
std::optional<LevelEditorSession>& PendingSession() {
    static std::optional<LevelEditorSession> s_session;
    return s_session;
}

Ref<LevelEditorPlayTest>& RunningPlayTest() {
    static Ref<LevelEditorPlayTest> s_running;
    return s_running;
}

// A new folder of its own under the system's temporary folder; empty (logged) on failure.
std::string MakeFolder() {
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) base = "/tmp";
    // mkdtemp replaces the six X's in place with a unique suffix, so it needs a writable buffer,
    // and the pattern then holds the real path.
    std::string pattern = (base / "hatchworks-playtest-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        Log::Error("Can't make a play-test folder in " + base.string() + ": " + std::strerror(errno));
        return {};
    }
    return pattern;
}

// The level files the game reads now, so that the doors of the play-tested room lead somewhere.
bool CopyLevels(const fs::path& to) {
    // An empty override means the levels come from the assets folder.
    fs::path from = Resources::LevelsOverride().empty() ? fs::path(Resources::AssetsRoot()) / "Resources" / "Levels"
                                                        : fs::path(Resources::LevelsOverride());
    std::error_code error;
    fs::create_directories(to, error);
    if (error) {
        Log::Error("Can't make the play-test levels folder " + to.string() + ": " + error.message());
        return false;
    }
    // A missing source folder is no failure: the play-test then has just the level being tested.
    if (!fs::is_directory(from, error)) return true;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        if (!entry.is_regular_file(error) || entry.path().extension() != ".json") continue;
        fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing, error);
        if (error) {
            Log::Error("Can't copy " + entry.path().string() + " for the play-test: " + error.message());
            return false;
        }
    }
    return true;
}

void BuildBanner(GameObject& canvas, int room) {
    GameObject* band = UI::CreateWidget("PlayTestBanner", &canvas);
    RectTransform::Of(*band).SetAnchor({0.5f, 0.965f}, {1150, 64});
    auto* image = band->AddComponent<UiImage>();
    image->Color = Color(0.05f, 0.06f, 0.09f, 0.75f);
    image->RaycastTarget = false;  // the HUD under it keeps its taps
    Text* text = UI::CreateLabel("PlayTestBannerText", band,
                                 "Play-testing room " + std::to_string(room) + "   " +
                                     LevelEditorPlayTest::ReturnKey + " returns to the level editor",
                                 34);
    text->Color = Color(1.0f, 0.85f, 0.35f, 1);
}
}  // namespace

bool LevelEditorPlayTest::Begin(int room, const LevelData& level, LevelEditorSession session) {
    std::optional<GridPoint> coordinates = WorldRoomCoordinates(room);
    if (!coordinates) {
        Log::Error("Room " + std::to_string(room) + " is not a room of the world; nothing to play-test");
        return false;
    }
    if (RunningPlayTest()) {
        Log::Error("A play-test is running already");
        return false;
    }
    std::string folder = MakeFolder();
    if (folder.empty()) return false;
    fs::path levels = fs::path(folder) / "levels";
    // The level is written after the copy because CopyLevels overwrites: for room 12 the copied
    // 12.json would otherwise replace the edited one. If either step fails, the half-filled folder
    // is removed and no global state has changed yet.
    if (!CopyLevels(levels) ||
        !AppServices::WriteTextFile((levels / (std::to_string(room) + ".json")).string(), ToJsonText(level))) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        return false;
    }

    Canvas* canvas = UI::CreateCanvas("LevelEditorPlayTest", BannerSortOrder);
    GameObject& object = canvas->gameObject();
    object.SetSurvivesLoad(true);
    auto* playTest = object.AddComponent<LevelEditorPlayTest>();
    playTest->_room = room;
    playTest->_folder = folder;
    // Both values must be read before the switches below, or RestoreRun would bring back the
    // play-test's own folders.
    playTest->_storePath = PrefStore::Instance().Path();
    playTest->_levelsOverride = Resources::LevelsOverride();
    playTest->_session = std::move(session);
    BuildBanner(object, room);
    RunningPlayTest().Reset(playTest);

    std::string saves = (fs::path(folder) / "saves").string();
    PrefStore::Open(saves);
    // Dropped after the store is switched, so that data cached from the previous store is not
    // carried into this one; RestoreRun does the same on the way back.
    GameData::DropCaches();
    Resources::SetLevelsOverride(levels.string());
    // As a teleport arrives: no direction, so the hero starts at the room's spawn point.
    GameData::SetNewRoom(*coordinates, true);
    Log::Info("Play-testing room " + std::to_string(room) + "; its saves are in " + saves);
    Runtime::Current().LoadScene("GameScene");
    return true;
}

std::optional<LevelEditorSession> LevelEditorPlayTest::TakeSession() {
    // Moving out of an optional leaves it engaged, so the reset is what makes a second call return
    // nothing.
    std::optional<LevelEditorSession> session = std::move(PendingSession());
    PendingSession().reset();
    return session;
}

bool LevelEditorPlayTest::Running() { return static_cast<bool>(RunningPlayTest()); }

void LevelEditorPlayTest::Update() {
    if (Input::GetKeyDown(ReturnKey)) Return();
}

void LevelEditorPlayTest::Return() {
    // Destroy and the scene load may not act at once, so a repeated call must not queue the return
    // twice.
    if (_restored) return;
    RestoreRun();
    PendingSession() = _session;
    Log::Info("Back to the level editor from room " + std::to_string(_room));
    Runtime::Current().LoadScene("LevelEditorScene");
    Destroy(&gameObject());
}

void LevelEditorPlayTest::RestoreRun() {
    if (_restored) return;
    _restored = true;
    if (_storePath == c_MemoryStore)
        PrefStore::OpenInMemory();
    else
        PrefStore::OpenFile(_storePath);
    GameData::DropCaches();
    // An empty recorded value puts the assets folder back in use.
    Resources::SetLevelsOverride(_levelsOverride);
}

void LevelEditorPlayTest::RemoveFolder() {
    if (_folder.empty()) return;
    std::error_code ignored;
    fs::remove_all(_folder, ignored);
    // An empty path marks the folder as gone, which makes another call do nothing.
    _folder.clear();
}

// After Return, the store and the levels override no longer point into the folder when it is
// deleted here.
LevelEditorPlayTest::~LevelEditorPlayTest() { RemoveFolder(); }

}  // namespace hw::editor
