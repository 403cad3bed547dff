#include "game/boot/GameBoot.h"

#include <filesystem>
#include <memory>

#include "engine/app/DemoScene.h"
#include "engine/app/OutputFile.h"
#include "engine/app/SceneDump.h"
#include "engine/core/Log.h"
#include "game/boot/PrefsFile.h"
#include "game/combat/DamageableObject.h"
#include "game/content/ContentTemplates.h"
#include "game/platform/AppServices.h"
#include "game/platform/PrefStore.h"
#include "game/platform/Resources.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MenuScenes.h"
#include "game/ui/display/SaveWarning.h"

namespace hw {

namespace fs = std::filesystem;

std::string DefaultAssetsFolder(const std::string& executablePath) {
#ifdef HATCHWORKS_SOURCE_ASSETS
    if (fs::is_directory(HATCHWORKS_SOURCE_ASSETS "/Resources")) return HATCHWORKS_SOURCE_ASSETS;
#endif
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(executablePath, ec);
    return (exe.parent_path().parent_path() / "share" / "hatchworks" / "assets").string();
}

namespace {
// The largest --prefs file a run reads.
constexpr std::size_t MaxPrefsFileBytes = 4u << 20;

SetupStatus Refuse(std::string message) { return {2, std::move(message)}; }

SetupStatus Start(Runtime& runtime, const Options& o, const std::string& defaultAssets, OutputFile& prefsDump) {
    std::string assets = o.assets.empty() ? defaultAssets : o.assets;
    if (!fs::is_directory(fs::path(assets) / "Resources"))
        return Refuse("no game data in '" + assets + "' (expected a Resources folder there)");
    if (!o.levels.empty() && !fs::is_directory(o.levels)) return Refuse("no levels folder '" + o.levels + "'");
    std::string error;
    if (!o.dumpPrefs.empty() && !prefsDump.Open(o.dumpPrefs, error))
        return Refuse("cannot write prefs dump '" + o.dumpPrefs + "': " + error);
    Resources::SetAssetsRoot(assets);
    Resources::SetLevelsOverride(o.levels);
    AppServices::SetHeadless(o.headless);
    if (!o.saveDir.empty()) AppServices::SetPersistentFolder(o.saveDir);
    const std::string saveFolder = AppServices::PersistentFolder();
    if (PrefStore::Open(saveFolder) == PrefStore::OpenState::InUse)
        return {SaveFailedStatus, "another game is using the save folder '" + saveFolder + "'; close it and try again"};

    if (!o.prefsFile.empty()) {
        auto text = AppServices::ReadTextFile(o.prefsFile, MaxPrefsFileBytes);
        if (!text) return Refuse("cannot read prefs file '" + o.prefsFile + "'");
        std::string seedError = SeedPrefsFromJson(*text);
        if (!seedError.empty()) return Refuse("prefs file '" + o.prefsFile + "': " + seedError);
    }
    ClearSceneDumpExtensions();
    AddSceneDumpExtension([](const GameObject& object, nlohmann::ordered_json& out) {
        if (auto* health = object.GetComponent<DamageableObject>()) {
            out["health"] = health->GetHealth();
            out["maxHealth"] = health->GetMaxHealth();
        }
    });
    RegisterTemplates(runtime);
    RegisterGameScenes(runtime);
    RegisterMenuScenes(runtime);
    RegisterDemoScene(runtime);
    // The player learns on screen, in every scene, when progress cannot be saved.
    runtime.Service<SaveWarning>();
    return {};
}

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

GameSetup MakeGameSetup(std::string defaultAssets) {
    auto prefsDump = std::make_shared<OutputFile>();
    GameSetup setup;
    setup.start = [defaultAssets, prefsDump](Runtime& r, const Options& o) {
        return Start(r, o, defaultAssets, *prefsDump);
    };
    setup.finish = [prefsDump](Runtime& r, const Options& o) { return Finish(r, o, *prefsDump); };
    return setup;
}

}  // namespace hw
