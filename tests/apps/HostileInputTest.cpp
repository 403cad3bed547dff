// Corrupt and hostile input, as players and their editors make it: level files, stored records
// (given with --prefs), the save database itself, and --prefs files. Whatever the input, the game
// never crashes or hangs, names the file or key it could not take in its log, uses the defaults
// and plays on: the hero stands in a room.
//
// Each row is one run of the real game. A crash the fuzzers find becomes a row here.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {
// The macro has to be a string literal, because the folder name is joined to it at compile time.
// It must also stay above `c_Room89`: globals of one source file are initialised in the order they
// are written, and that one reads a file from this folder.
const std::filesystem::path c_Levels = HATCHWORKS_TEST_DATA "/levels";

// Reads in binary mode, so zero bytes and line ends come back unchanged; the database rows write
// these bytes back. A file that cannot be opened gives an empty string, not an error.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds large or deeply nested inputs from a small piece. The pieces are joined with nothing
// between them, so a list needs its comma inside `text` and a last element added by the caller
// without one.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Gives null unless the scene holds exactly one Player, so a missing hero and a doubled one both
// fail the callers' null check.
nlohmann::json Hero(const GameRun& run) {
    auto heroes = run.Objects("Player");
    return heroes.size() == 1 ? heroes[0] : nlohmann::json();
}

// Read once at start-up and shared by the rows that cut, blank or alter it; each row works on a
// copy.
const std::string c_Room89 = FileText(c_Levels / "89.json");
// 2 * 1024 * 1024 is 2097152 bytes, twice the 1048576 named in the error its row expects.
const std::string c_BigRecord(2 * 1024 * 1024, 'x');

// Decides in the test's switch how a row's text reaches the game and which arguments the run gets.
enum class Kind {
    Level,      // the text is the level file of room 89, where the hero starts
    Prefs,      // the text is the --prefs file of a new game
    StoredRaw,  // the text goes into the save database under `key`, past every seed check
    Database,   // `damage` is done to the save database file of an earlier run
    Replay,     // the text is a --replay file
};

// Rows fill this by position, such as `0, {}, check, damage, walk`, so a new field belongs at the
// end or each longer row shifts. Fields left out take the defaults given here.
struct Row {
    const char* name;
    Kind kind;
    std::string text;
    // Has three states. A text must appear, an empty string means the log may hold no ERROR at
    // all, and nullptr checks nothing. For a row with a nonzero status the text is looked for in
    // the program's output instead of the log.
    const char* logged;  // in an error line of the log (empty: no error expected)
    // The expected exit status. With anything but 0 the test stops after the output checks, so
    // neither the hero nor `check` is looked at.
    int status = 0;
    // Used by StoredRaw rows alone, as the key the text is stored under.
    std::string key = {};
    // Extra checks for what one `logged` text cannot say. It may stay empty and runs only for rows
    // that expect status 0.
    std::function<void(const GameRun&)> check = {};
    // Called without a test for empty, so every Database row has to set it; calling an empty
    // std::function throws.
    std::function<void(const std::filesystem::path&)> damage = {};
    // The hero walks through the door to room 89 and back, so that the records a room change
    // reads and writes (fog, player) are read and written.
    bool walk = false;
};

// The ASSERT leaves only this helper, so the caller carries on after a missing hero. Comparing
// doubles exactly works because the expected values are small whole numbers.
void ExpectHealth(const GameRun& run, double health, double max) {
    auto hero = Hero(run);
    ASSERT_FALSE(hero.is_null());
    EXPECT_EQ(hero["health"].get<double>(), health);
    EXPECT_EQ(hero["maxHealth"].get<double>(), max);
}

// Builds the whole table, including texts of several megabytes, on each call, so call it once per
// test. The rows own their texts, and the lambdas in them capture nothing from here.
std::vector<Row> Rows() {
    // 76 cells with a comma and one without make 77, which fills 7 rows at a width of 11. The last
    // cell stands apart because JSON allows no trailing comma.
    const std::string cells77 = "[" + Repeat(R"({"type":0,"rotation":0},)", 76) + R"({"type":0,"rotation":0}])";
    // `rest` is pasted in as raw JSON members, so it must hold at least one and must not end with
    // a comma. Nothing is escaped or checked, which lets a row put broken values in either part.
    auto level = [&](const std::string& cells, const std::string& rest) {
        return R"({"cells":)" + cells + "," + rest + "}";
    };
    const std::string door = R"("doors":[{"direction":8,"status":0}])";
    // A replay of room 89 with the given fields before the frames (settings of its own, or the
    // standard ones after them) and the given frames.
    auto replay = [](const std::string& fields, const std::string& frames) {
        // Adds the standard settings only when the row brings none, so the object never holds the
        // key twice. The search is for the quoted name, and both the standard text and the row's
        // own must end with a comma because more members follow.
        std::string settings = fields.find("\"settings\"") == std::string::npos
                                   ? R"("settings": {"dt": 0.02, "scene": "GameScene"},)"
                                   : "";
        // `frames` goes in unchecked and may be cut off in the middle, as the crash row does. Room
        // x 4, y 0 is room 89, the same start the Level rows use.
        return R"({"format": "hatchworks-replay", "version": 1, )" + fields + settings +
               R"( "game": {"prefs": {"room-x": 4, "room-y": 0}}, "frames": )" + frames + "}";
    };
    return {
        // ---- Level files ----
        {"an empty level file", Kind::Level, "", "level 89"},
        {"a truncated level file", Kind::Level, c_Room89.substr(0, c_Room89.size() / 2), "level 89"},
        {"a level file of zeros", Kind::Level, std::string(c_Room89.size(), '\0'), "level 89"},
        {"a level file with a flipped bit", Kind::Level,
         [] {
             // A copy, so the rows that use `c_Room89` after this one still get the intact text.
             std::string flipped = c_Room89;
             // The search finds the opening quote, so + 3 lands on the 'd': 0x64 ^ 0x08 is 0x6C,
             // an 'l'. The text is still valid JSON, and the error expected is about a width of 0,
             // not about parsing. The fixture must contain the quoted key for the offset to hold.
             flipped[flipped.find("\"width\"") + 3] ^= 0x08;  // "width" becomes "wilth": no width
             return flipped;
         }(),
         "width 0 leaves"},
        {"a level of the wrong types", Kind::Level,
         R"({"cells":"all","doors":{"up":1},"width":"11","hideActiveObjects":1,"theme":[2],"SizeType":null})",
         "level 89 as it is: cells"},
        {"a level that is no object", Kind::Level, "[1, 2, 3]", "not a JSON object"},
        {"a room of more cells than any room has", Kind::Level,
         level("[" + Repeat(R"({"type":1,"rotation":0},)", 800) + R"({"type":1,"rotation":0}])", R"("width":11,)" + door),
         "more than the 400"},
        {"negative and enormous numbers", Kind::Level,
         level(R"([{"type":2147483647,"rotation":1e300},{"type":-5,"rotation":-2147483648}])",
               R"("width":-2147483648,"theme":2147483647,"SizeType":-2147483648,)" + door),
         "cells[0].type 2147483647 is not a known value"},
        {"deeply nested cells", Kind::Level,
         level(Repeat("[", 100000) + Repeat("]", 100000), R"("width":11,)" + door), "level 89"},
        {"a width of 0", Kind::Level, level(cells77, R"("width":0,)" + door), "width 0 leaves"},
        {"a negative width", Kind::Level, level(cells77, R"("width":-11,)" + door), "width -11 leaves"},
        {"a fractional width", Kind::Level, level(cells77, R"("width":5.5,)" + door), "width is not a whole number"},
        {"unknown cell types", Kind::Level,
         level(R"([{"type":139,"rotation":0},{"type":-1,"rotation":0},{"type":9999,"rotation":90}])" ,
               R"("width":1,)" + door),
         "cells[0].type 139 is not a known value"},
        {"doors of unknown sides and statuses", Kind::Level,
         level(cells77, R"("width":11,"doors":[{"direction":8,"status":77},{"direction":3,"status":0},{"direction":0,"status":0},{"direction":-2147483648,"status":0}])"),
         "doors[0].status 77 is not a known value",
         0, {}, [](const GameRun& run) {
             // The row's `logged` covers door 0; this checks that reading went on and named the
             // next bad door too.
             EXPECT_NE(run.Log().find("doors[1].direction 3 is not a side"), std::string::npos) << run.Log();
         }},
        {"a 10 MB level file", Kind::Level, level("[" + Repeat(R"({"type":0,"rotation":0},)", 400000) + "{}]", door),
         "holds more than"},

        // ---- Stored records, given as a new game's prefs ----
        {"an empty player record: the default player", Kind::Prefs, R"({"player-data": ""})", "",
         0, {}, [](const GameRun& run) { ExpectHealth(run, 10, 10); }},
        {"a truncated player record", Kind::Prefs, R"({"player-data": "{\"Health\":3,\"Max"})", "player-data",
         0, {}, [](const GameRun& run) {
             // The 3 that could still be read from the cut text is not used: the hero has the full
             // default health.
             ExpectHealth(run, 10, 10);
             // The unreadable text is kept unchanged under a second key, so the player's record is
             // not lost when the defaults take over.
             EXPECT_EQ(run.Prefs()["player-data-unreadable"], "{\"Health\":3,\"Max");
         }},
        {"a player record of zeros", Kind::Prefs, R"({"player-data": ")" + Repeat("\\u0000", 64) + R"("})", "player-data"},
        {"a player record of the wrong types", Kind::Prefs,
         R"({"player-data": "{\"Health\":\"full\",\"MaxHealth\":[12],\"SwordType\":true}"})", "player-data as it is: Health",
         0, {}, [](const GameRun& run) { ExpectHealth(run, 10, 10); }},
        {"a health of INT_MAX, saved back at a door", Kind::Prefs,
         R"({"player-data": "{\"Health\":2147483647,\"MaxHealth\":2147483647}"})", "MaxHealth 2147483647 is outside",
         0, {}, [](const GameRun& run) {
             // Checked twice over: first the hero in the scene, then the stored record. The walk
             // through the door makes the game save, so a value corrected only in memory would
             // show up below as 2147483647.
             ExpectHealth(run, 10, 10);
             // Records are JSON held as text inside the prefs, hence the second parse.
             auto player = nlohmann::json::parse(run.Prefs()["player-data"].get<std::string>());
             EXPECT_EQ(player["Health"], 10);
             EXPECT_EQ(player["MaxHealth"], 10);
         }, {}, true},
        {"a negative health", Kind::Prefs, R"({"player-data": "{\"Health\":-2147483648,\"MaxHealth\":12}"})",
         "Health -2147483648 is outside", 0, {}, [](const GameRun& run) { ExpectHealth(run, 12, 12); }},
        {"a room y of INT_MAX", Kind::Prefs, R"({"room-x": 3, "room-y": 2147483647})", "room-y",
         0, {}, [](const GameRun& run) { EXPECT_NE(run.Log().find("Start building level #88"), std::string::npos); }},
        {"a room x of INT_MIN", Kind::Prefs, R"({"room-x": -2147483648, "room-y": 0})", "room-x"},
        {"a room given as text", Kind::Prefs, R"({"room-x": "four"})", "room-x is a text"},
        {"a transition of two steps", Kind::Prefs, R"({"room-transition-x": 2})", "room-transition-x",
         0, {}, [](const GameRun& run) {
             // A refused step must not place the hero at a door: x stays at 0, with 0.05 of slack
             // for movement.
             auto hero = Hero(run);
             ASSERT_FALSE(hero.is_null());
             EXPECT_NEAR(hero["position"][0].get<double>(), 0.0, 0.05) << "at the spawn point";
         }},
        {"the second half of a room", Kind::Prefs, R"({"room-x": 2, "room-y": 7})", "second half of a room"},
        {"special doors at INT_MIN and of status 77", Kind::Prefs,
         R"({"world-data": "{\"specialDoors\":[{\"roomsCoordinates\":[{\"x\":-2147483648,\"y\":0},{\"x\":3,\"y\":0}],\"status\":4},{\"roomsCoordinates\":[{\"x\":3,\"y\":0},{\"x\":4,\"y\":0}],\"status\":77}],\"activatedRooms\":[-5,99999,42],\"activatedCollectables\":[],\"Version\":1}"})",
         "specialDoors[0] joins a room outside the world",
         0, {}, [](const GameRun& run) {
             // Door 0 fails on its coordinates and door 1 on its status, so both kinds of fault
             // have to be named in one run.
             EXPECT_NE(run.Log().find("specialDoors[1].status 77 is not a known value"), std::string::npos) << run.Log();
         }},
        {"a world of version 99: used unchanged", Kind::Prefs,
         R"({"world-data": "{\"specialDoors\":[],\"activatedRooms\":[88],\"activatedCollectables\":[],\"Version\":99}"})",
         "", 0, {}, [](const GameRun& run) {
             // `logged` is empty here, so the run must also pass without an ERROR line, and the
             // record must keep its own version number.
             EXPECT_NE(run.Prefs()["world-data"].get<std::string>().find("\"Version\":99"), std::string::npos);
         }},
        {"a huge array of cleared rooms", Kind::Prefs,
         R"({"world-data": "{\"activatedRooms\":[)" + Repeat("88,", 100000) + R"(88],\"Version\":1}"})", ""},
        {"a fog record of the wrong length", Kind::Prefs, R"({"world-fog-data": "{\"world\":[true,false,true]}"})",
         "world has 3 entries, not 96", 0, {}, {}, {}, true},
        {"a fog record of the wrong types", Kind::Prefs, R"({"world-fog-data": "{\"world\":[1,\"x\",null]}"})",
         "world-fog-data as it is: world[0]", 0, {}, {}, {}, true},
        {"inventory items of unknown types and huge counts", Kind::Prefs,
         R"({"inventory-data": "{\"Collection\":[{\"Type\":500,\"Count\":1},{\"Type\":36,\"Count\":2147483647}]}"})",
         "Collection[0] has the unknown type 500"},
        {"a record that is a number", Kind::Prefs, R"({"world-data": 5})", "holds the number 5"},
        {"a deeply nested record", Kind::Prefs, R"({"player-data": ")" + Repeat("[", 100000) + R"("})", "player-data"},

        // ---- Records in the database past the seed's checks ----
        {"a 2 MB record", Kind::StoredRaw, c_BigRecord, "more than the 1048576", 0, "world-data",
         [](const GameRun& run) { EXPECT_TRUE(run.Prefs().contains("world-data-unreadable")); }},
        {"a record that is not UTF-8", Kind::StoredRaw, "{\"Health\":\xff\xfe}", "player-data", 0, "player-data"},

        // ---- The database file ----
        {"an empty database file: a new game", Kind::Database, "", "", 0, {}, {},
         [](const std::filesystem::path& db) { std::ofstream(db, std::ios::trunc); }},
        {"a truncated database file", Kind::Database, "", "prefs.db", 0, {}, {},
         [](const std::filesystem::path& db) { std::filesystem::resize_file(db, 4096 + 100); }},
        {"a database of zeros", Kind::Database, "", "prefs.db", 0, {}, {},
         [](const std::filesystem::path& db) {
             // The size has to be taken first, because opening with trunc on the next line empties
             // the file.
             auto size = std::filesystem::file_size(db);
             std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
         }},
        {"a database with flipped bits in its pages", Kind::Database, "", nullptr, 0, {}, {},
         [](const std::filesystem::path& db) {
             // The whole file is in memory before it is opened again for writing, which truncates
             // it.
             std::string bytes = FileText(db);
             // Starts at byte 4296, so the SQLite header at the front stays intact and the file
             // still looks like a database. Every 97th byte is changed: a file of 12288 bytes gets
             // 83 changed ones. The mask is not zero, so each byte it touches really differs. What
             // breaks depends on the layout, which is why the row's `logged` is nullptr.
             for (std::size_t i = 4096 + 200; i < bytes.size(); i += 97) bytes[i] ^= 0x5a;
             std::ofstream(db, std::ios::binary | std::ios::trunc) << bytes;
         }},

        // ---- --prefs files themselves ----
        {"a 5 MB prefs file", Kind::Prefs, R"({"a": ")" + std::string(5 * 1024 * 1024, 'a') + R"("})", nullptr, 2},
        {"a prefs value that is no int", Kind::Prefs, R"({"Coins": 4294967296})", nullptr, 2},
        {"a prefs file that is no object", Kind::Prefs, R"([1])", nullptr, 2},
        {"a prefs value nested deep", Kind::Prefs, R"({"Coins": )" + Repeat("[", 50000) + Repeat("]", 50000) + "}", nullptr, 2},

        // ---- Replays: refused whole, with the field named ----
        {"a replay whose format is a number", Kind::Replay, R"({"format": 5})", "not a replay", 2},
        {"a replay whose build is a number: played", Kind::Replay, replay(R"("build": 7,)", "[{}, {}]"), "", 0},
        {"a replay of a width that is text", Kind::Replay, replay(R"("settings": {"dt": 0.02, "width": "big"},)", "[]"),
         "\"width\" is not a size", 2},
        {"a replay of a huge width", Kind::Replay, replay(R"("settings": {"dt": 0.02, "width": 99999999},)", "[]"),
         "\"width\" is not a size", 2},
        {"a replay of an enormous time step", Kind::Replay, replay(R"("settings": {"dt": 1e300},)", "[{}]"),
         "\"dt\" is not a time step", 2},
        {"a replay of a time step that is no time", Kind::Replay, replay("", R"([{"dt": 1e-50}])"), "frame 1", 2},
        {"a replay of an enormous stick", Kind::Replay, replay("", R"([{}, {"stick": [1e300, 0]}])"), "frame 2", 2},
        {"a replay of a pointer far off the screen", Kind::Replay, replay("", R"([{"in": [["pd", -1, 1e300, 0]]}])"),
         "frame 1", 2},
        {"a replay nested deep", Kind::Replay, replay("", "[" + Repeat("[", 100000) + Repeat("]", 100000) + "]"),
         "nests deeper", 2},
        {"a replay with its frames cut by a crash", Kind::Replay, replay("", "[\n{},\n{},\n{\"in\": [[\"kd\", 10"), "", 0},
        // Every line cut off leaves a text that fails only at its end: trying them all took hours.
        {"a replay that no cut line can close", Kind::Replay, replay("", "[{\"in\": [" + Repeat("1,\n", 200000)),
         "not a replay", 2},
    };
}

// Writes a value straight into the save database, as a hand-edited or damaged save holds it.
void StoreRaw(const std::filesystem::path& db, const std::string& key, const std::string& value) {
    // Runs before the game has ever started in this folder, so it has to create both the file and
    // the table itself. The folder must exist already, since SQLite creates files but no folders.
    sqlite3* connection = nullptr;
    // A failure leaves this helper only; the calling test goes on to run the game.
    ASSERT_EQ(sqlite3_open(db.c_str(), &connection), SQLITE_OK);
    // `value` has no declared type, so SQLite keeps what is bound as it is and converts nothing.
    sqlite3_exec(connection, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* set = nullptr;
    sqlite3_prepare_v2(connection, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2)", -1, &set, nullptr);
    // The length is passed explicitly, so bytes such as 0xff and 0xfe go in exactly as given.
    // SQLITE_TRANSIENT makes SQLite take its own copy.
    sqlite3_bind_text(set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(set, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    // Also catches a failure of the unchecked calls above: if the table or the statement could not
    // be made, the step does not return SQLITE_DONE.
    EXPECT_EQ(sqlite3_step(set), SQLITE_DONE);
    // Must come before the close, which refuses with SQLITE_BUSY while a statement is still open
    // and would leave the connection holding the file.
    sqlite3_finalize(set);
    sqlite3_close(connection);
}
}  // namespace

// Prepares each row's input, runs the game once on it and compares exit status, output, log and
// scene. EXPECT failures let the remaining rows run, while the ASSERT in the Database case ends
// the whole test.
TEST(HostileInput, TheGameNamesWhatItCouldNotTakeUsesTheDefaultsAndPlaysOn) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        GameRunner runner;
        std::vector<std::string> args = {"--scene", "GameScene"};
        // The script begins in room 88 and ends half a second after room 89 starts building, so
        // the hero has passed one door and the records were saved and read on the way.
        if (row.walk) {
            args.push_back("--script");
            args.push_back(runner.Write("walk.json", R"([
                {"until": "Start building level #88", "max": 1}, {"stick": [1, 0], "for": 1.8},
                {"until": "Start building level #89", "max": 3}, {"wait": 0.5}])"));
        } else {
            // Without a script the run needs an end of its own: 60 frames.
            args.push_back("--frames");
            args.push_back("60");
        }
        // The shared fixtures serve every kind but Level, which points this at a folder of its
        // own.
        std::filesystem::path levels = c_Levels;
        switch (row.kind) {
            case Kind::Level: {
                // The bad file goes into a private folder, since the other rows read the shared
                // one.
                levels = runner.Dir() / "levels";
                // Has to come before the copy, because copy_file does not create missing folders.
                std::filesystem::create_directories(levels);
                std::filesystem::copy_file(c_Levels / "88.json", levels / "88.json");
                runner.Write("levels/89.json", row.text);
                args.push_back("--prefs");
                // Starts the hero in room 89, so the damaged file is the first level built.
                args.push_back(runner.Write("seed.json", R"({"room-x": 4, "room-y": 0})"));
                break;
            }
            case Kind::Prefs:
                args.push_back("--prefs");
                args.push_back(runner.Write("seed.json", row.text));
                break;
            case Kind::StoredRaw:
                // This kind adds no --prefs, so nothing but the raw record is given to the game.
                std::filesystem::create_directories(runner.Dir() / "save");
                StoreRaw(runner.Dir() / "save/prefs.db", row.key, row.text);
                break;
            // The assignment throws away the scene and frame arguments set above; only --levels is
            // added afterwards.
            case Kind::Replay:
                // Played on an empty save folder, at the recorded pace: no frame budget of its own.
                args = {"--replay", runner.Write("replay.json", row.text)};
                break;
            case Kind::Database: {
                // A short first run makes a real save database. Its settings go in through
                // --prefs, which the second run does not get, so that one depends on the damaged
                // file.
                GameRun first = runner.Run({"--scene", "GameScene", "--levels", c_Levels.string(), "--frames", "5", "--prefs",
                                            runner.Write("seed.json", R"({"Coins": 5, "player-data": "{}"})")});
                // Without a good first run there may be no file to damage, and the row would prove
                // nothing.
                ASSERT_EQ(first.status, 0) << first.output;
                // Done after the first run has returned, and on the save folder that the second
                // run of the same runner uses.
                row.damage(runner.Dir() / "save/prefs.db");
                break;
            }
        }
        // Added after the switch because the Level case may have changed the folder; replays need
        // it as well.
        args.push_back("--levels");
        args.push_back(levels.string());
        GameRun run = runner.Run(args);
        EXPECT_EQ(run.status, row.status) << run.output;
        // A refused input ends the program, so the reason is looked for in its output, and the
        // scene checks below are skipped.
        if (row.status != 0) {
            EXPECT_NE(run.output.find("hatchworks: "), std::string::npos) << run.output;
            if (row.logged) {
                EXPECT_NE(run.output.find(row.logged), std::string::npos) << run.output;
            }
            continue;
        }
        // Plays on: a hero in a room, and the log names what was wrong.
        EXPECT_FALSE(Hero(run).is_null()) << run.Log();
        const std::string log = run.Log();
        // The pointer is tested before the character, as nullptr is allowed. A text must be found,
        // an empty string forbids errors, and nullptr falls through both branches.
        if (row.logged && *row.logged) {
            auto at = log.find(row.logged);
            EXPECT_NE(at, std::string::npos) << log.substr(0, 2000);
            EXPECT_NE(log.rfind("ERROR: ", at), std::string::npos) << "an error line";
        } else if (row.logged) {
            // Only the first 2000 characters are printed on failure, since a log about huge input
            // can be long itself.
            EXPECT_EQ(log.find("ERROR"), std::string::npos) << log.substr(0, 2000);
        }
        // Runs last, after the general checks, and most rows leave it empty.
        if (row.check) row.check(run);
    }
}
