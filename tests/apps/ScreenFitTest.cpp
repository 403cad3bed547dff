// Every menu, panel and message, in English and in Russian, on a 4:3, a 16:9 and a 21:9
// screen: each text's letters and each button lie wholly on the screen, where a player can read
// and tap them.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;
using nlohmann::json;

namespace {

struct Screen {
    const char* name;
    const char* scene;
    const char* script;
    json prefs;
};

// A hero who holds everything the HUD can show: keys, the medical kit, the map, the teleport,
// the boots and bombs.
json Equipped() {
    json inventory = {{"Collection", json::array()}};
    for (auto [type, count] : std::vector<std::pair<int, int>>{{3, 1}, {42, 1}, {38, 1}, {60, 1}, {87, 1}, {80, 1}, {36, 5}})
        inventory["Collection"].push_back({{"Type", type}, {"Count", count}});
    return {{"room-x", 4},
            {"room-y", 0},
            {"player-data", R"({"Health":10,"MaxHealth":12,"SwordType":2,"PistolType":2,"BombsType":1,"WeaponColor":0})"},
            {"inventory-data", inventory.dump()}};
}

std::vector<Screen> Screens() {
    return {
        {"main menu", "MainMenuScene", R"([{"wait": 1.2}])", json::object()},
        {"more", "MainMenuScene", R"([{"wait": 1.2}, {"press": "AdditionalMenuButton"}, {"wait": 0.3}])", json::object()},
        {"reset question", "MainMenuScene",
         R"([{"wait": 1.2}, {"press": "AdditionalMenuButton"}, {"wait": 0.3}, {"press": "ResetButton"}, {"wait": 0.3}])",
         json::object()},
        {"comic", "MainMenuScene",
         R"([{"wait": 1.2}, {"press": "NewGameButton"}, {"until": "Comix page 1", "max": 3}, {"wait": 1.1},
             {"tap": [0.5, 0.5]}, {"wait": 1.5}])",
         json::object()},
        {"hud", "GameScene", R"([{"wait": 1.2}])", Equipped()},
        {"pause settings", "GameScene",
         R"([{"wait": 1.2}, {"key": "Escape"}, {"wait": 0.2}, {"press": "SettingsButton"}, {"wait": 0.2}])", Equipped()},
        {"inventory", "GameScene", R"([{"wait": 1.2}, {"key": "I"}, {"wait": 0.2}])", Equipped()},
        {"map", "GameScene", R"([{"wait": 1.2}, {"key": "M"}, {"wait": 0.2}])", Equipped()},
        {"teleport", "GameScene", R"([{"wait": 1.2}, {"press": "TeleportButton"}, {"wait": 0.2}])", Equipped()},
        {"game over", "GameScene", R"([{"until": "Start building level #69", "max": 2}, {"wait": 7}])",
         {{"room-x", 8}, {"room-y", 2}, {"player-data", R"({"Health":1,"MaxHealth":10})"}}},
    };
}

// What lies off the screen: letters of texts and rectangles of what takes the pointer.
std::vector<std::string> OffScreen(const json& scene) {
    std::vector<std::string> off;
    const float width = scene["screen"][0].get<float>(), height = scene["screen"][1].get<float>();
    for (const json& object : scene["objects"]) {
        for (const char* key : {"textRect", "rect"}) {
            if (!object.contains(key)) continue;
            const json& r = object[key];
            const float x = r[0].get<float>(), y = r[1].get<float>(), w = r[2].get<float>(), h = r[3].get<float>();
            const float slack = 0.5f;
            if (x < -slack || y < -slack || x + w > width + slack || y + h > height + slack)
                off.push_back(object["name"].get<std::string>() + " '" + object.value("text", "") + "' at " + r.dump());
        }
    }
    return off;
}

}  // namespace

TEST(ScreenFit, EveryTextAndButtonOfEveryPanelStaysOnScreenInBothLanguagesAtEveryShape) {
    for (const Screen& screen : Screens()) {
        for (const char* language : {"en", "ru"}) {
            for (const char* resolution : {"1024x768", "1280x720", "2560x1080"}) {
                SCOPED_TRACE(std::string(screen.name) + ", " + language + ", " + resolution);
                json prefs = screen.prefs;
                prefs["language"] = language;
                GameRunner runner;  // a save of its own
                GameRun run = runner.Run({"--scene", screen.scene, "--resolution", resolution, "--prefs",
                                          runner.Write("prefs.json", prefs.dump()), "--script",
                                          runner.Write("script.json", screen.script)});
                ASSERT_EQ(run.status, 0) << run.output;
                const json scene = run.Scene();
                ASSERT_TRUE(scene.contains("screen"));
                bool shown = false;
                for (const json& object : scene["objects"]) shown = shown || object.contains("textRect");
                EXPECT_TRUE(shown) << "no text on screen to check";
                for (const std::string& off : OffScreen(scene)) ADD_FAILURE() << "off the screen: " << off;
            }
        }
    }
}

// The HUD's captions keep to one line in their button whatever the language: a word too long
// for the button is drawn smaller, never broken in two.
TEST(ScreenFit, TheUseAndTakeCaptionsKeepToOneLineInTheirButtonsInBothLanguages) {
    // Room 65: from the middle, up and right to the terminal, whose Use button then shows.
    json prefs = Equipped();
    prefs["room-y"] = 2;
    const std::string script = R"([{"wait": 1}, {"stick": [1, 0], "for": 0.6}, {"stick": [0, 1], "for": 0.5}, {"wait": 0.3}])";
    std::map<std::string, float> englishHeight;
    for (const char* language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        prefs["language"] = language;
        GameRunner runner;
        GameRun run = runner.Run({"--scene", "GameScene", "--resolution", "1280x720", "--prefs",
                                  runner.Write("prefs.json", prefs.dump()), "--script", runner.Write("script.json", script)});
        ASSERT_EQ(run.status, 0) << run.output;
        for (const char* name : {"UseButton", "TakeButton"}) {
            SCOPED_TRACE(name);
            const auto buttons = run.Objects(name), labels = run.Objects(std::string(name) + "Label");
            ASSERT_EQ(buttons.size(), 1u);
            ASSERT_EQ(labels.size(), 1u);
            const json& button = buttons[0]["rect"];
            const json& text = labels[0]["textRect"];
            EXPECT_GE(text[0].get<float>(), button[0].get<float>());
            EXPECT_LE(text[0].get<float>() + text[2].get<float>(), button[0].get<float>() + button[2].get<float>());
            const float height = text[3].get<float>();
            if (std::string(language) == "en")
                englishHeight[name] = height;
            else
                EXPECT_LT(height, englishHeight[name] * 1.4f) << labels[0]["text"] << " runs onto a second line";
        }
    }
}

// The inventory names every entry on one line inside its button, the longest type names too.
TEST(ScreenFit, InventoryEntriesKeepTheirNamesOnOneLineInTheirButtons) {
    GameRunner runner;
    // A developer's first opening hands out the recipes, whose names are the longest.
    GameRun run = runner.Run({"--scene", "GameScene", "--developer", "--resolution", "1280x720", "--prefs",
                              runner.Write("prefs.json", R"({"room-x": 4, "room-y": 0})"), "--script",
                              runner.Write("script.json", R"([{"wait": 1.2}, {"key": "I"}, {"wait": 0.2}, {"key": "I"},
                                                             {"wait": 0.2}, {"key": "I"}, {"wait": 0.2}])")});
    ASSERT_EQ(run.status, 0) << run.output;
    const json scene = run.Scene();
    std::vector<std::pair<json, json>> entries;  // button rect, title text rect
    json button;
    for (const json& object : scene["objects"]) {
        const std::string name = object["name"];
        if (name.rfind("InventoryButton", 0) == 0 && object.contains("rect")) button = object["rect"];
        if (name == "TitleText" && object.contains("textRect")) entries.push_back({button, object["textRect"]});
    }
    ASSERT_GE(entries.size(), 7u);
    float lowest = 1e9f;
    for (auto& [b, t] : entries) lowest = std::min(lowest, t[3].get<float>());
    for (auto& [b, t] : entries) {
        EXPECT_LT(t[3].get<float>(), lowest * 1.4f) << "a name on a second line: " << t;
        EXPECT_GE(t[0].get<float>(), b[0].get<float>()) << t << " in " << b;
        EXPECT_LE(t[0].get<float>() + t[2].get<float>(), b[0].get<float>() + b[2].get<float>()) << t << " in " << b;
    }
}
