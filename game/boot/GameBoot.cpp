/*
 * Sets up and closes down a run of the game, and holds the two authoring commands that work on the
 * level files without playing. MakeGameSetup hands the main loop a set of callbacks: Start checks
 * the options, opens and seeds the preference store, then registers hashes, dumps, templates and
 * scenes; Finish writes the prefs dump and flushes the store. A replay goes through s_replayState,
 * which ReplayState must fill before Start runs. The authoring commands share UseAuthoringFolders
 * and report by exit status.
 */
#include "game/boot/GameBoot.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <variant>

#include "engine/app/DemoScene.h"
#include "engine/app/OutputFile.h"
#include "engine/app/SceneDump.h"
#include "engine/app/StateHash.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProgramBinaryCache.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/PrefsFile.h"
#include "game/builders/GameMapJSONBuilder.h"
#include "game/builders/WorldChecker.h"
#include "game/combat/DamageableObject.h"
#include "game/content/ContentTemplates.h"
#include "game/display/SaveWarning.h"
#include "game/editor/LevelEditorScene.h"
#include "game/level/LevelObjects.h"
#include "game/platform/AppServices.h"
#include "game/platform/DeveloperMode.h"
#include "game/platform/PrefStore.h"
#include "game/platform/Resources.h"
#include "game/presentation/MusicPlayer.h"
#include "game/scenes/ComixScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GameSettings.h"
#include "game/scenes/MenuScenes.h"

namespace hw {

namespace fs = std::filesystem;

std::string DefaultAssetsFolder(const std::string& executablePath) {
#ifdef HATCHWORKS_SOURCE_ASSETS
    // The folder compiled in is used only if it still exists when the program runs; otherwise the
    // installed layout below applies.
    if (fs::is_directory(HATCHWORKS_SOURCE_ASSETS "/Resources")) return HATCHWORKS_SOURCE_ASSETS;
#endif
    // Goes up from the program's folder: /opt/hw/bin/game gives /opt/hw/share/hatchworks/assets.
    // With the error code a path that cannot be resolved does not throw; it comes back empty, and
    // the result is then relative to the working folder.
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(executablePath, ec);
    return (exe.parent_path().parent_path() / "share" / "hatchworks" / "assets").string();
}

namespace {
// A replay's start: the saved store and the language of the recorded run.
std::optional<nlohmann::json> s_replayState;

// The dump is text, so it is parsed to nest as an object; ReplayState turns down a "prefs" that is
// anything else.
nlohmann::json RecordState() {
    return {{"prefs", nlohmann::json::parse(DumpPrefsAsJson())}, {"language", AppServices::SystemLanguage()}};
}

// An empty string means accepted. The state is just kept here; Start seeds the store from it.
std::string ReplayState(const nlohmann::json& state) {
    if (!state.contains("prefs") || !state["prefs"].is_object()) return "the replay holds no saved store (\"prefs\")";
    s_replayState = state;
    return {};
}

void AddStateHashes() {
    // Clearing first keeps a second start in the same process from adding every value to the hash
    // twice.
    ClearStateHashExtensions();
    AddStateHashObjectExtension([](const GameObject& object, StateHasher& h) {
        if (auto* health = object.GetComponent<DamageableObject>()) {
            h.Add(health->GetHealth());
            h.Add(health->GetMaxHealth());
        }
    });
    // Everything saved, in key order.
    AddStateHashExtension([](StateHasher& h) {
        for (auto& [key, value] : PrefStore::Instance().All()) {
            h.Add(key);
            // A value that is not an int is taken to be a string; a third kind in the variant
            // would make std::get throw, so it needs a branch of its own here.
            if (auto* i = std::get_if<int>(&value))
                h.Add(*i);
            else
                h.Add(std::get<std::string>(value));
        }
    });
}

// The largest --prefs file a run reads.
constexpr std::size_t MaxPrefsFileBytes = 4u << 20;

SetupStatus Refuse(std::string message) { return {2, std::move(message)}; }

// The order matters: options are checked before any global setting changes, the save folder is set
// before it is asked for, and the store is opened before it is tested for being empty and seeded.
// An empty status lets the run go on; any other tells why it stops.
SetupStatus Start(Runtime& runtime, const Options& o, const std::string& defaultAssets, OutputFile& prefsDump) {
    std::string assets = o.assets.empty() ? defaultAssets : o.assets;
    if (!fs::is_directory(fs::path(assets) / "Resources"))
        return Refuse("no game data in '" + assets + "' (expected a Resources folder there)");
    if (!o.levels.empty() && !fs::is_directory(o.levels)) return Refuse("no levels folder '" + o.levels + "'");
    if (o.editRoom != 0 && o.scene != "LevelEditorScene")
        return Refuse("--edit-room opens a room in the level editor; add --scene LevelEditorScene");
    std::string error;
    // Opened now though it is written in Finish, so a path that cannot be written is reported
    // before the game is played instead of after.
    if (!o.dumpPrefs.empty() && !prefsDump.Open(o.dumpPrefs, error))
        return Refuse("cannot write prefs dump '" + o.dumpPrefs + "': " + error);
    Resources::SetAssetsRoot(assets);
    Resources::SetLevelsOverride(o.levels);
    AppServices::SetHeadless(o.headless);
    DeveloperMode::SetEnabled(o.developer);
    if (!o.saveDir.empty()) AppServices::SetPersistentFolder(o.saveDir);
    // Linked programs are kept beside the painted textures; the first frame links them.
    const std::optional<std::string> cache = AppServices::CacheFolder();
    ProgramBinaryCache::SetFolder(cache ? std::optional<std::string>(*cache + "/programs") : std::nullopt);
    const std::string saveFolder = AppServices::PersistentFolder();
    // Only a folder in use stops the run here. Other trouble with saving lets the game start, and
    // Finish reports it through CanSave.
    if (PrefStore::Open(saveFolder) == PrefStore::OpenState::InUse)
        return {SaveFailedStatus, "another game is using the save folder '" + saveFolder + "'; close it and try again"};

    if (s_replayState) {
        // Never over a player's save: the replay's own store is the one it recorded.
        if (!PrefStore::Instance().All().empty())
            return Refuse("a replay plays on an empty save folder; '" + saveFolder + "' holds a saved game");
        // SeedPrefsFromJson takes text, so the nested object is written out again. It returns an
        // empty string on success.
        std::string seedError = SeedPrefsFromJson((*s_replayState)["prefs"].dump());
        if (!seedError.empty()) return Refuse("the replay's saved store: " + seedError);
        // The language may be missing from a replay; the system's own then stays in force.
        if ((*s_replayState).contains("language") && (*s_replayState)["language"].is_string())
            AppServices::SetSystemLanguageOverride((*s_replayState)["language"].get<std::string>());
    } else if (o.autoplay && !PrefStore::Instance().All().empty()) {
        // It starts a new game: never over a player's save.
        return Refuse("the autoplay starts a new game on an empty save folder; '" + saveFolder + "' holds a saved game");
    }
    // A replay brings its own store, so a prefs file is ignored beside it. This comes after the
    // empty-folder test for autoplay, which lets a bot run begin from a prefs file without being
    // refused for what that file holds.
    if (!s_replayState && !o.prefsFile.empty()) {
        // The limit of 4u << 20 bytes is 4 MiB.
        auto text = AppServices::ReadTextFile(o.prefsFile, MaxPrefsFileBytes);
        if (!text) return Refuse("cannot read prefs file '" + o.prefsFile + "'");
        std::string seedError = SeedPrefsFromJson(*text);
        if (!seedError.empty()) return Refuse("prefs file '" + o.prefsFile + "': " + seedError);
    }
    AddStateHashes();
    ClearSceneDumpExtensions();
    AddSceneDumpExtension([](const GameObject& object, nlohmann::ordered_json& out) {
        if (auto* health = object.GetComponent<DamageableObject>()) {
            out["health"] = health->GetHealth();
            out["maxHealth"] = health->GetMaxHealth();
        }
        // What plays, so a run shows its music: the clip, whether it plays, and the mixer as
        // the settings left it.
        if (auto* music = object.GetComponent<MusicPlayer>()) {
            // There may be no clip loaded; it is then dumped with an empty name.
            AudioClipPtr clip = music->LoadedClip();
            auto& mixer = Runtime::Current().Service<AudioSystem>().Mixer();
            // Both start at 0, so the dump has a defined number even if the mixer does not fill
            // one in.
            float musicDb = 0, effectsDb = 0;
            mixer.GetFloat("musicVolume", musicDb);
            mixer.GetFloat("soundEffectsVolume", effectsDb);
            out["music"] = {{"theme", MusicPlayer::ThemeName(music->CurrentTheme())},
                            {"clip", clip ? clip->Name() : ""},
                            {"playing", music->IsPlaying()},
                            {"musicVolume", musicDb},
                            {"soundEffectsVolume", effectsDb}};
        }
        // What colour a thing shows: a pressed floor button is green, a lamp tells its state.
        if (auto* renderer = object.GetComponent<MeshRenderer>()) {
            if (auto material = renderer->Material()) {
                const Color c = material->Color;
                out["color"] = {c.r, c.g, c.b, c.a};
            }
        }
    });
    RegisterTemplates(runtime);
    RegisterGameScenes(runtime);
    RegisterMenuScenes(runtime);
    RegisterComixScene(runtime);
    editor::RegisterLevelEditorScene(runtime);
    editor::SetLevelEditorPreload(o.editRoom);
    RegisterDemoScene(runtime);
    // The player's settings hold from the first frame, whichever scene the run opens.
    GameSettings::ApplySaved();
    // The player learns on screen, in every scene, when progress cannot be saved.
    runtime.Service<SaveWarning>();
    return {};
}

// Both steps are tried even if the first fails. When both fail the later assignment wins, so lost
// progress (status 3) hides a failed dump (status 2).
SetupStatus Finish(Runtime&, const Options& o, OutputFile& prefsDump) {
    SetupStatus status;
    std::string error;
    if (prefsDump.IsOpen() && !prefsDump.Write(DumpPrefsAsJson() + "\n", error))
        status = Refuse("cannot write prefs dump '" + o.dumpPrefs + "': " + error);
    PrefStore& store = PrefStore::Instance();
    store.Flush();
    if (!store.CanSave()) status = {SaveFailedStatus, "progress could not be saved: " + store.SaveProblem()};
    return status;
}
}  // namespace

namespace {
// The assets and levels folders of an authoring command; false (logged) when they are not there.
bool UseAuthoringFolders(const Options& o, const std::string& defaultAssets) {
    // The same two folder checks as in Start, but logged, since these commands have no SetupStatus
    // to return. The roots are set only once both checks pass, and must be set before level files
    // are read.
    std::string assets = o.assets.empty() ? defaultAssets : o.assets;
    if (!fs::is_directory(fs::path(assets) / "Resources")) {
        Log::Error("no game data in '" + assets + "' (expected a Resources folder there)");
        return false;
    }
    if (!o.levels.empty() && !fs::is_directory(o.levels)) {
        Log::Error("no levels folder '" + o.levels + "'");
        return false;
    }
    Resources::SetAssetsRoot(assets);
    Resources::SetLevelsOverride(o.levels);
    return true;
}
}  // namespace

int CheckWorldCommand(const Options& o, const std::string& defaultAssets) {
    if (!UseAuthoringFolders(o, defaultAssets)) return 2;
    // The templates the game registers decide which cell types can be built.
    Runtime runtime;
    RegisterTemplates(runtime);
    // A type without a template name, or with a name nobody registered, counts as one that cannot
    // be built. The lambda holds the runtime by reference, so the runtime has to outlive the
    // check.
    auto hasTemplate = [&runtime](LevelObjectType type) {
        auto name = LevelObjects::GetTemplate(type);
        return name && runtime.HasTemplate(*name);
    };
    const WorldChecker::Report report = WorldChecker::Check(hasTemplate);
    if (!report.graph.route.empty()) {
        std::printf("One way through, %zu steps:\n", report.graph.route.size());
        for (const WorldGraph::Milestone& step : report.graph.route) std::printf("  room %d: %s\n", step.room, step.what.c_str());
    }
    for (const WorldProblem& problem : report.problems) std::printf("%s\n", WorldChecker::Describe(problem).c_str());
    std::printf("%d rooms read, %d states searched, %s; %zu problem%s\n", report.rooms, report.graph.states,
                report.graph.finished ? "the final boss's computer can be reached" : "the final boss's computer cannot be reached",
                report.problems.size(), report.problems.size() == 1 ? "" : "s");
    // The status follows the list of problems alone; the route and the line about the computer are
    // there to be read.
    return report.problems.empty() ? 0 : 1;
}

// Bad folders and a failed build both give 2, and the path is logged only after a successful
// build.
int BuildGameMapCommand(const Options& o, const std::string& defaultAssets) {
    if (!UseAuthoringFolders(o, defaultAssets)) return 2;
    if (!GameMapJSONBuilder::Build()) return 2;
    Log::Info("Wrote " + GameMapJSONBuilder::FilePath());
    return 0;
}

GameSetup MakeGameSetup(std::string defaultAssets) {
    // Start opens this file and Finish writes it, so both callbacks share one object that lives as
    // long as either of them. A shared pointer also keeps the lambdas copyable, which
    // std::function requires.
    auto prefsDump = std::make_shared<OutputFile>();
    GameSetup setup;
    setup.start = [defaultAssets, prefsDump](Runtime& r, const Options& o) {
        return Start(r, o, defaultAssets, *prefsDump);
    };
    setup.finish = [prefsDump](Runtime& r, const Options& o) { return Finish(r, o, *prefsDump); };
    setup.recordState = RecordState;
    setup.replayState = ReplayState;
    setup.autoplay = [](Runtime& runtime, const Options&) -> std::unique_ptr<FrameDriver> {
        return std::make_unique<autoplay::AutoplayBot>(runtime);
    };
    return setup;
}

}  // namespace hw
