/*
 * SetUp points the process-wide assets root at the scratch folder and registers content and scenes
 * with a new runtime. A test then calls Open, after which keys and frames take effect through the
 * runtime's tick. Results come back through the editor objects, the saved files and the recorded
 * log. TearDown restores the shared settings, which would otherwise carry over into the next test.
 */
#pragma once
// A headless "LevelEditorScene" over a scratch assets folder: the game's templates and scenes,
// a fresh store, the editor opened with or without a preloaded room, keys pressed through the
// input layer, and the editor's files read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/builders/LevelBuilderEditor.h"
#include "game/content/ContentTemplates.h"
#include "game/editor/LevelEditorController.h"
#include "game/editor/LevelEditorScene.h"
#include "game/platform/PrefStore.h"
#include "game/platform/Resources.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameData.h"
#include "tests/support/TestSupport.h"

namespace hw::editor {

class EditorFixture : public ::testing::Test {
protected:
    static constexpr int ScreenWidth = 1280;
    static constexpr int ScreenHeight = 720;

    void SetUp() override {
        PrefStore::OpenInMemory();
        // Drops what an earlier test may have left cached, so that data is read from the fresh
        // store.
        GameData::DropCaches();
        std::filesystem::create_directories(LevelsDir());
        _previousAssets = Resources::AssetsRoot();
        Resources::SetAssetsRoot(_assets.Path().string());
        _runtime = std::make_unique<Runtime>();
        _runtime->Service<PhysicsWorld>();
        _runtime->Service<Input>().SetScreenSize(ScreenWidth, ScreenHeight);
        // Called from SetUp and not from a constructor, where a derived fixture's override would
        // not be reached yet.
        RegisterContent(*_runtime);
        RegisterGameScenes(*_runtime);
        RegisterLevelEditorScene(*_runtime);
    }
    // A fixture with fewer of the game's templates sees how the editor copes without them.
    virtual void RegisterContent(Runtime& runtime) { RegisterTemplates(runtime); }
    void TearDown() override {
        SetLevelEditorPreload(0);
        // The runtime goes before the assets root is put back, so its objects are destroyed while
        // their own folder is still the current one.
        _runtime.reset();
        Resources::SetAssetsRoot(_previousAssets);
        Resources::SetLevelsOverride("");
        GameData::DropCaches();
    }

    // The room number has to be set before the scene loads, since the scene picks it up while
    // opening; 0 means no room. The one frame lets the new objects start. Calling it again in a
    // test begins with a fresh editor.
    void Open(int preload = 0) {
        SetLevelEditorPreload(preload);
        _runtime->LoadSceneNow("LevelEditorScene");
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) _runtime->Tick(1.0f / 60.0f);
    }
    // Down in one frame, up in the next.
    void Press(const std::string& key, int times = 1) {
        Input& input = _runtime->Service<Input>();
        for (int i = 0; i < times; ++i) {
            input.ScriptKeyDown(key);
            Frames(1);
            input.ScriptKeyUp(key);
            Frames(1);
        }
    }
    void Type(const std::string& digits) {
        for (char digit : digits) Press(std::string(1, digit));
    }

    Scene& scene() { return _runtime->GetScene(); }
    // Looked up on each call because Open replaces the scene, and a reference kept from before
    // would dangle. It needs an open editor scene, as the result is dereferenced at once.
    LevelEditorController& Editor() { return *scene().FindObjectOfType<LevelEditorController>(); }
    LevelBuilderEditor& Builder() { return *scene().FindObjectOfType<LevelBuilderEditor>(); }

    std::filesystem::path LevelsDir() const { return _assets.Path() / "Resources" / "Levels"; }
    void WriteLevel(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the editor reads it.
        std::ofstream(LevelsDir() / (name + ".json")) << text;
    }
    std::string ReadLevelText(const std::string& name) const {
        std::ifstream in(LevelsDir() / (name + ".json"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The ordered type keeps the keys as the file has them. With exceptions off, missing or broken
    // text gives a discarded value, which is_object() reports as false.
    nlohmann::ordered_json ReadLevel(const std::string& name) const {
        return nlohmann::ordered_json::parse(ReadLevelText(name), nullptr, false);
    }

    // Compares the whole line, whereas the error check below accepts a part of one.
    bool Logged(const std::string& line) const {
        for (const std::string& l : _log.Infos())
            if (l == line) return true;
        return false;
    }
    bool LoggedError(const std::string& part) const {
        for (const std::string& l : _log.Errors())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    test::TempFolder _assets;
    test::LogRecorder _log;
    std::string _previousAssets;
    std::unique_ptr<Runtime> _runtime;
};

}  // namespace hw::editor
