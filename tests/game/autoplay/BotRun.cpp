/*
 * Plays the game in-process for a test and hands back what it left behind. RunBot writes the given
 * store and rooms into a temporary folder, starts the game on them, then lets the bot act before
 * and after each tick until it finishes or the frames run out. The log is gathered through a sink
 * for the whole run, while the store and scene are read at the end, before the game is shut down.
 * Sketch makes the level JSON that such rooms are written from. Logging, randomness and audio are
 * set process-wide, so runs must follow one another, not overlap.
 */
#include "BotRun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "engine/app/Options.h"
#include "engine/app/SceneDump.h"
#include "engine/app/ScriptInput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/GameBoot.h"
#include "game/boot/PrefsFile.h"
#include "game/level/LevelObjectType.h"
#include "game/state/GameData.h"
#include "tests/support/TestSupport.h"

namespace hw::test {

bool BotRun::Logged(const std::string& part) const {
    for (const auto& line : log)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Leaves out lines that start with "Saving" or "set value" to keep failure messages readable. They
// stay in `log`, so Logged still finds them.
std::string BotRun::LogText() const {
    std::string text;
    for (const auto& line : log)
        if (line.rfind("Saving", 0) != 0 && line.rfind("set value", 0) != 0) text += line + "\n";
    return text;
}

BotRun RunBot(const std::string& prefs, const std::vector<std::pair<int, std::string>>& milestones,
              const std::vector<BotRoom>& rooms, double seconds, unsigned seed) {
    TempFolder folder;
    Options options;
    options.headless = true;
    options.scene = "GameScene";
    options.saveDir = folder / "save";
    options.prefsFile = folder / "prefs.json";
    // The unnamed stream closes at the end of the statement, so the text is written out before the
    // game starts.
    std::ofstream(options.prefsFile) << prefs;
    if (!rooms.empty()) {
        std::filesystem::create_directories(folder.Path() / "levels");
        for (const BotRoom& room : rooms)
            std::ofstream(folder.Path() / "levels" / (std::to_string(room.number) + ".json")) << room.level;
        options.levels = folder / "levels";
    }
    BotRun run;
    // The sink writes into the local `run` by reference, so it has to be removed before the
    // function returns.
    const int sink = Log::AddSink([&](LogLevel, std::string_view line) { run.log.emplace_back(line); });
    Log::SetConsole(false);
    Random::Seed(seed);
    AudioSystem::UseHeadless(true);
    {
        // This block ends the runtime's life before the sink is removed, so lines logged while it
        // shuts down are still collected.
        Runtime runtime;
        runtime.Service<Input>().SetScreenSize(options.width, options.height);
        runtime.Service<AudioSystem>();
        runtime.Service<Renderer>();
        const GameSetup setup = MakeGameSetup(HATCHWORKS_SOURCE_ASSETS);
        const SetupStatus started = setup.start(runtime, options);
        // On a failed start `finished` stays false, and `prefs` and `scene` stay null.
        if (started.status != 0) {
            run.failure = "the game did not start: " + started.message;
        } else {
            // A run before this one in the process left its room and records cached.
            GameData::DropCaches();
            runtime.LoadSceneNow(options.scene);
            autoplay::AutoplaySettings settings;
            settings.milestones = milestones;
            settings.maxSeconds = seconds;
            // A run to follow: HATCHWORKS_AUTOPLAY_TRACE=1 prints the bot's trace.
            // HATCHWORKS_AUTOPLAY_SNAPSHOT=N:FILE writes the store to FILE each time the hero
            // comes into room N: a saved game to try that room from.
            const char* snapshot = getenv("HATCHWORKS_AUTOPLAY_SNAPSHOT");
            const bool tracing = getenv("HATCHWORKS_AUTOPLAY_TRACE") != nullptr;
            if (tracing || snapshot) {
                std::string snapRoom, snapFile;
                if (snapshot) {
                    const std::string s(snapshot);
                    // For "88:save.json" the room text is " room 88 " and the file save.json. The
                    // spaces on both sides keep room 8 from matching room 88. Without a colon the
                    // file name is empty and no snapshot is written.
                    const size_t colon = s.find(':');
                    snapRoom = " room " + s.substr(0, colon) + " ";
                    snapFile = colon == std::string::npos ? "" : s.substr(colon + 1);
                }
                // `inside` lives on between calls, hence `mutable`. Lines that name no room leave
                // it alone, and a line naming another room clears it, so the store is written once
                // per visit and a later visit overwrites the file.
                settings.trace = [tracing, snapRoom, snapFile, inside = false](const std::string& line) mutable {
                    if (tracing) std::fprintf(stderr, "%s\n", line.c_str());
                    if (snapFile.empty() || line.find(" room ") == std::string::npos) return;
                    const bool here = line.find(snapRoom) != std::string::npos;
                    if (here && !inside) std::ofstream(snapFile) << DumpPrefsAsJson();
                    inside = here;
                };
            }
            autoplay::AutoplayBot bot(runtime, settings);
            ScriptInput input(runtime);
            const float dt = 1.0f / 60.0f;
            // About a second more than the bot's own limit, so the bot can stop first and give its
            // reason. For 60 seconds this is 3659: the float `dt` is slightly over 1/60, so the
            // quotient falls just short of 3600 and is cut to 3599.
            const long frames = static_cast<long>(seconds / dt) + 60;
            for (long frame = 0; frame < frames && !bot.Finished(); ++frame) {
                bot.BeforeFrame(input);
                // The bot may finish in BeforeFrame. Leaving at once means no further tick changes
                // the state that is read below.
                if (bot.Finished()) break;
                runtime.Tick(dt);
                bot.AfterFrame();
            }
            run.finished = bot.Finished() && !bot.Failed();
            run.failure = bot.Failure();
            run.seconds = runtime.GetClock().unscaledTime;
            run.prefs = nlohmann::json::parse(DumpPrefsAsJson());
            run.scene = nlohmann::json::parse(DumpScene(runtime).dump());
            if (setup.finish) setup.finish(runtime, options);
        }
    }
    Log::SetConsole(true);
    Log::RemoveSink(sink);
    return run;
}

// All rows must be as long as the first, which sets the width. Characters without a type, '.'
// among them, become 0.
std::string Sketch(const std::vector<std::string>& rows, const std::vector<std::pair<int, int>>& doors, int chest,
                   int theme) {
    const int height = static_cast<int>(rows.size());
    const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
    using enum LevelObjectType;
    const std::map<char, LevelObjectType> types = {
        {'#', LowBlock},   {'x', FloorHole},  {'b', Box},        {'@', SpawnPoint}, {'m', EnemyMelee},
        {'o', PuzzleBall}, {'_', FloorButton}, {'B', LevelButton1}, {'T', Teleport},  {'S', BombShop}};
    nlohmann::json cells = nlohmann::json::array();
    // Cells go column by column: (x, z) lands at x * height + z, so (2, 3) in a room 7 high is
    // entry 17.
    for (int x = 0; x < width; ++x) {
        for (int z = 0; z < height; ++z) {
            // The first row is the Up side, the highest z, so z = 0 reads the last row.
            const char c = rows[static_cast<size_t>(height - 1 - z)][static_cast<size_t>(x)];
            int type = 0;
            if (c == 'k') type = chest;
            else if (auto it = types.find(c); it != types.end()) type = static_cast<int>(it->second);
            cells.push_back({{"type", type}, {"rotation", 0}});
        }
    }
    nlohmann::json doorList = nlohmann::json::array();
    for (auto [direction, status] : doors) doorList.push_back({{"direction", direction}, {"status", status}});
    return nlohmann::json{{"cells", cells}, {"doors", doorList}, {"width", width}, {"hideActiveObjects", false},
                          {"theme", theme}, {"SizeType", 0}}
        .dump();
}

}  // namespace hw::test
