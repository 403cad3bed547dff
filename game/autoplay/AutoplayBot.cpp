/*
 * Plays the game from the main menu to the credits through keys, buttons and the stick, deciding
 * by what stands in the scene and in the saved state. BeforeFrame calls Impl::Frame, which acts by
 * scene; in a room RoomFrame closes panels, fights, dodges, heals and only then lets Pursue work
 * on the goal that Plan picked. No step blocks: a handler gives one frame of input and returns,
 * and its progress waits in goal, errand, legs and task. A milestone that cannot be done is
 * skipped by GiveUp, while Fail ends the run.
 */
#include "game/autoplay/AutoplayBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/autoplay/BallPuzzle.h"
#include "game/autoplay/BotControls.h"
#include "game/autoplay/Fighter.h"
#include "game/autoplay/Goals.h"
#include "game/autoplay/RoomMap.h"
#include "game/autoplay/Sight.h"
#include "game/autoplay/Walker.h"
#include "game/autoplay/WorldMap.h"
#include "game/combat/AttackAbility.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/PlayerController.h"
#include "game/platform/SceneFader.h"
#include "game/puzzle/LevelButtonController.h"
#include "game/puzzle/PuzzleActivatableColumnController.h"
#include "game/puzzle/PuzzleBallController.h"
#include "game/puzzle/ShootingRangeController.h"
#include "game/puzzle/ShootingRangeTargetController.h"
#include "game/room/DoorController.h"
#include "game/room/UsableObjectController.h"
#include "game/state/DataKey.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"
#include "game/state/KnownRooms.h"
#include "game/state/WorldData.h"
#include "game/state/WorldGraph.h"
#include "game/state/WorldGrid.h"

namespace hw::autoplay {

namespace {
using enum LevelObjectType;

Vec3 Level(const Vec3& v) { return {v.x, 0, v.z}; }
// Distance on the floor only: from (0, 0, 0) to (3, 5, 4) it is 5, the height left out. Code that
// cares about height has to test y itself, as FoesToFight and High do.
float Distance(const Vec3& a, const Vec3& b) { return Level(a - b).Length(); }

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", s);
    return text;
}

// Shots of pistols 1 to 3 fly this fast (the hero's weapons).
float ShotSpeed(int pistolType) { return pistolType >= 3 ? 14.0f : pistolType == 2 ? 12.0f : 10.0f; }

// Coins wanted in hand before a purchase is tried. Available and EarnCoins compare the purse with
// these, so they have to match what the game charges.
constexpr int BombShopPrice = 30;
constexpr int TeleportRecipePrice = 250;
constexpr int RangePrice = 10;

// What a step of a goal came to.
enum class Done { No, Yes, Failed };
}  // namespace

// State of one run, with nested lifetimes: a goal spans rooms, an errand interrupts it, a route in
// legs holds for the room it was planned in, and task starts afresh with each room, goal or
// errand.
struct AutoplayBot::Impl {
    Runtime& runtime;
    AutoplaySettings settings;
    Sight sight;
    BotControls controls;
    Walker walker;
    Fighter fighter;
    WorldMap world;
    // Level data by room number, copied once in the constructor; the planner and RoomMap work from
    // these copies.
    std::map<int, LevelData> levels;

    // Empty while all is well. Once set, BeforeFrame does nothing more and Finished is true.
    std::string failure;
    bool finished = false;
    int sink = 0;
    // Filled by the log sink as lines are logged, and moved into lines by the next Frame.
    std::vector<std::string> heard;
    std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();

    // The scene.
    std::string scene;
    double sceneSince = 0;
    double lastTap = -10;
    bool newGameStarted = false;

    // The room.
    int room = 0;
    const GameObject* heroSeen = nullptr;
    std::unique_ptr<RoomMap> map;
    int surveyIn = 0;
    std::set<std::string> bossesSeen;
    std::set<std::string> bossesBeaten;  // room:name
    double roomSince = 0;

    // The plan.
    std::optional<Goal> goal;
    // An errand on the way: bombs, a sharper sword, a medical kit before a fight.
    std::optional<Goal> errand;
    std::set<int> errandsGivenUp;  // kinds, for the goal in hand
    double errandSince = 0;
    std::map<int, int> deathsIn;  // room -> deaths there
    double goalSince = 0;
    // Way to the target room, planned by TravelTo. Only the first leg is followed, since entering
    // the next room clears the route and it is planned again from there.
    std::optional<std::vector<Leg>> legs;
    int legsRoom = -1;
    // Signed state of a bounce: n means leave room n, -n means it was left and is to be entered
    // again, 0 means none. With 12, entering room 13 makes it -12, and entering 12 again makes it
    // 0.
    int bounceFrom = 0;  // leave this room and come back (fighters and boxes come back)
    double noWaySince = -1;  // the door in hand could not be walked to since
    // The shooting range's attempts for the goal in hand, and how they ended.
    bool rangeActive = false;
    int rangeAttempts = 0, rangeFalls = 0, rangeLeft = 0;
    std::string trouble;

    // What the goal in hand has done so far in this room.
    struct Task {
        // Meaning depends on the handler: 1 is a thrown bomb in BlowRubble and a pressed recipe in
        // Craft, 90 is pushing into a doorway in GoThroughDoor.
        int phase = 0;
        double since = 0;
        // Game time before which a handler presses nothing new, so that the last press can take
        // effect. GoThroughDoor uses it as a deadline instead.
        double waitUntil = 0;
        int tries = 0;
        std::vector<GridPoint> prefix;  // logic machine: the buttons that were right
        // Index of the button to try: a running count in StrikeButtons, a place in the sorted list
        // in LogicMachine.
        size_t candidate = 0;
        // True while LogicMachine presses the known prefix again; entered counts the presses that
        // were answered right.
        bool entering = false;
        size_t entered = 0;
        std::string expect;
    } task;

    // Progress notes.
    PlayerData lastPlayer;
    std::map<int, int> lastItems;
    int deaths = 0;
    bool heroDown = false;

    Impl(Runtime& r, AutoplaySettings s) : runtime(r), settings(s), sight(r) {
        // The bot's own notes start with "Autoplay:" and are left out, or a note that quotes a
        // watched phrase would be heard as an event of the game. The sink holds this, which is why
        // the destructor removes it.
        sink = Log::AddSink([this](LogLevel, std::string_view line) {
            if (line.rfind("Autoplay:", 0) != 0) heard.emplace_back(line);
        });
        for (int number = 1; number <= 104; ++number)
            if (const RoomReach* reach = world.Room(number)) levels.emplace(number, reach->Level());
        lastPlayer = GameData::GetPlayer();
    }
    ~Impl() { Log::RemoveSink(sink); }

    // Waits and limits run on the unscaled clock; RangeAttempt also takes the scaled deltaTime, as
    // it measures moving targets.
    double Now() const { return runtime.GetClock().unscaledTime; }
    void Note(const std::string& text) { Log::Info("Autoplay: " + text); }
    void Fail(const std::string& why) {
        if (!failure.empty()) return;
        failure = "autoplay stuck in " + (scene == "GameScene" ? "room " + std::to_string(room) : scene) + " after " +
                  Seconds(Now()) + " s of game time" + (goal ? ", on \"" + goal->text + "\" (room " + std::to_string(goal->room) + ")" : "") +
                  ": " + why;
        Note(failure);
    }
    // The log lines of the last frame: what a player sees happen (a lamp, a leap).
    std::vector<std::string> lines;
    // Milestones it could not reach: noted, and the plan goes on without them, so one run
    // finds every place the world or a Part stops a player. The run fails at the end.
    std::vector<std::string> gaveUp;
    // Keys of room number, colon and goal text; Plan passes over a milestone whose key is here.
    std::set<std::string> skipped;
    // Drops the goal in hand and records it, so that Plan goes on to another; with no goal there
    // is nothing to skip and the run fails. The reset ends the life of the Goal that Pursue may
    // refer to, so callers return straight after.
    void GiveUp(const std::string& why) {
        if (!goal) {
            Fail(why);
            return;
        }
        const std::string text = "room " + std::to_string(goal->room) + ": " + goal->text + ": " + why +
                                 " (in room " + std::to_string(room) + ", at " + Seconds(Now()) + " s)";
        Note("gave up on " + text);
        gaveUp.push_back(text);
        skipped.insert(std::to_string(goal->room) + ":" + goal->text);
        goal.reset();
        if (gaveUp.size() > settings.maxGiveUps) Fail("it gave up on more than " + std::to_string(settings.maxGiveUps) + " milestones");
    }
    // Sees only the lines of the last frame, so a caller has to ask in every frame in which an
    // answer may come.
    bool HeardLine(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Made for one frame, as it carries the time and the boots of this moment. It dereferences
    // map, so EnterRoom must have run.
    Hands MakeHands() {
        const bool boots = Inventory::GetInstance().HasItem(ChestRocketBoots);
        return Hands{sight, *map, controls, Now(), boots};
    }

    // ---------------------------------------------------------------- scenes

    void Frame(ScriptTarget& input) {
        lines = std::move(heard);
        // A moved-from vector need not be empty, so it is cleared before the sink adds to it.
        heard.clear();
        for (const std::string& line : lines) fighter.Heard(line, sight);
        if (rangeActive && HeardLine("Falling")) ++rangeFalls;
        controls.Begin(input);
        const std::string& now = runtime.ActiveSceneName();
        if (now != scene) {
            scene = now;
            sceneSince = Now();
            if (scene == "GameOverScene") {
                // Only EnterRoom changes room, so it still names where the hero died. Plan reads
                // deathsIn to put off a boss that has won before.
                ++deaths;
                ++deathsIn[room];
                Note("died in room " + std::to_string(room) + " (" + std::to_string(deaths) + (deaths == 1 ? " death)" : " deaths)"));
            }
            if (scene == "CreditsScene") {
                // Credits end the run, yet failure is set as well when milestones were given up,
                // so Finished and Failure have to be read together.
                finished = true;
                const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
                Note("reached the credits after " + Seconds(Now()) + " s of game time, " + std::to_string(deaths) + " deaths");
                std::printf("autoplay: credits after %.0f s of game time in %.1f s of wall time (%.0f times real time), %d deaths\n",
                            Now(), wall, wall > 0 ? Now() / wall : 0.0, deaths);
                std::fflush(stdout);
                if (!gaveUp.empty()) {
                    std::string list;
                    for (const std::string& text : gaveUp) list += "\n  " + text;
                    failure = "autoplay reached the credits, but gave up on " + std::to_string(gaveUp.size()) +
                              " milestones on the way:" + list;
                    Note(failure);
                }
            }
        }
        if (finished) return;
        // During a fade no input is given, but the clock goes on: waits and time limits keep
        // running.
        if (auto* fader = sight.GetScene().FindObjectOfType<SceneFader>(); fader && fader->InProgress()) {
            controls.Release();
            return;
        }
        if (Now() > settings.maxSeconds) {
            Fail("the run took longer than " + Seconds(settings.maxSeconds) + " s of game time");
            return;
        }
        const double shown = Now() - sceneSince;
        if (scene == "MainMenuScene") {
            if (shown < 0.6) return;
            // A new game from an empty store; after the credits the run is over.
            if (!newGameStarted && controls.Press("NewGameButton")) {
                newGameStarted = true;
                Note("new game");
            } else if (newGameStarted && shown > 3) {
                // The menu has been up for over 3 s and a new game was already asked for: go on
                // with that one instead of starting another.
                controls.Press("ContinueButton");
            }
        } else if (scene == "ComixScene") {
            // A page turns on a tap a second after it shows.
            if (shown > 1.2 && Now() - lastTap > 1.15 && controls.Tap(0.5f, 0.5f)) lastTap = Now();
        } else if (scene == "GameOverScene") {
            if (shown > 1.0) controls.Press("ContinueButton");
        } else if (scene == "GameScene") {
            RoomFrame();
        }
    }

    // ---------------------------------------------------------------- rooms

    void EnterRoom(int number) {
        const int previous = room;
        if (rangeActive) {
            ++rangeLeft;
            rangeActive = false;
        }
        room = number;
        auto it = levels.find(number);
        if (it == levels.end()) {
            Fail("room " + std::to_string(number) + " has no level file");
            return;
        }
        // Starts from the level data alone; surveyIn = 0 makes RoomFrame survey the real room as
        // soon as the hero is there.
        map = std::make_unique<RoomMap>(it->second);
        surveyIn = 0;
        walker.Reset();
        fighter.Reset();
        task = Task{};
        task.since = Now();
        roomSince = Now();
        bossesSeen.clear();
        legs.reset();
        // The two tests cannot both act in one call: the first needs number to differ from the
        // room that was left, the second needs it to be that room.
        if (bounceFrom != 0 && number != bounceFrom) bounceFrom = -bounceFrom;  // left: now back
        if (bounceFrom < 0 && number == -bounceFrom) bounceFrom = 0;
        Note("room " + std::to_string(number) + (previous ? " (from " + std::to_string(previous) + ")" : ""));
        NoteGains();
    }

    // Compares gear and items with what was noted last and logs what grew. It runs on entering a
    // room and when a goal or errand is done, so a gain is noted then and not when it happens.
    void NoteGains() {
        const PlayerData player = GameData::GetPlayer();
        if (player.SwordType != lastPlayer.SwordType) Note("gained sword " + std::to_string(player.SwordType));
        if (player.PistolType != lastPlayer.PistolType) Note("gained pistol " + std::to_string(player.PistolType));
        if (player.BombsType != lastPlayer.BombsType) Note("gained bombs");
        if (player.MaxHealth > lastPlayer.MaxHealth) Note("gained a heart: " + std::to_string(player.MaxHealth) + " health");
        lastPlayer = player;
        const Inventory& inventory = Inventory::GetInstance();
        for (LevelObjectType type : {SilverKey, GoldKey, ChestRocketBoots, ChestPersonalMap, ChestPersonalTeleportRecipe,
                                     ChestBackpackRecipe, PersonalTeleport, Backpack, MedicalKit}) {
            const int count = inventory.ItemCount(type);
            const int before = lastItems[static_cast<int>(type)];
            if (count > before) Note("gained " + LevelObjectTypeName(type));
            // Stored even when it fell, so a key spent and found again counts as a gain: 1, 0, 1.
            lastItems[static_cast<int>(type)] = count;
        }
    }

    // One frame in a room, in order of priority: panels, the shooting range, foes, dodging,
    // healing, the goal. The first that takes the frame returns, so the input of two handlers does
    // not mix.
    void RoomFrame() {
        const int number = GameData::GetCurrentRoomNumber();
        GameObject* hero = sight.Hero();
        if (number != room || !map) EnterRoom(number);
        if (!failure.empty()) return;
        // Before anything of the hero: a boss may fall in the moment the hero does.
        WatchBosses(sight.Foes());
        if (!hero) {
            controls.Release();
            return;
        }
        if (hero != heroSeen) heroSeen = hero;
        if (HandlePanels()) return;
        WatchHero();
        if (--surveyIn <= 0) {
            if (auto* physics = runtime.FindService<PhysicsWorld>()) map->Survey(*physics, hero);
            surveyIn = 10;
        }
        if (!sight.HeroFree()) {
            auto* range = sight.GetScene().FindObjectOfType<ShootingRangeController>();
            if (range && range->ShootingActive()) {
                // Counted on the change only, so one paid attempt is one, however many frames it
                // lasts.
                if (!rangeActive) ++rangeAttempts;
                rangeActive = true;
                RangeAttempt();
            } else {
                controls.Release();
            }
            return;
        }
        if (rangeActive) {
            rangeActive = false;
        }
        if (!Plan()) return;
        // goalSince runs on through travel, fights and errands, so the limit covers all of them.
        if (Now() - goalSince > settings.maxSecondsPerMilestone) {
            GiveUp("it took longer than " + Seconds(settings.maxSecondsPerMilestone) + " s" + (trouble.empty() ? "" : "; " + trouble));
            return;
        }
        Hands hands = MakeHands();
        if (settings.trace) Trace();
        const std::vector<Foe> foes = FoesToFight();
        if (!foes.empty()) {
            fighter.Fight(hands, walker, foes);
            return;
        }
        if (fighter.Dodge(hands, walker, nullptr)) return;
        if (Heal(hands)) return;
        Pursue(hands);
    }

    // Twice a second: where the hero is, what he pushes the stick to, who is about, and what
    // stands in the cells (on entering a room).
    void Trace() {
        const double dt = runtime.GetClock().unscaledDeltaTime;
        // Prints when the count of half seconds changes: 3.49 to 3.51 goes from 6 to 7 and prints,
        // 3.51 to 3.53 stays at 7.
        if (static_cast<long>(Now() * 2) == static_cast<long>((Now() - dt) * 2)) return;
        char line[256];
        const Vec3 p = sight.HeroPosition();
        std::snprintf(line, sizeof line, "%7.2f room %d hero (%.2f %.2f %.2f) cell %d,%d stick (%.2f %.2f) health %.0f%s%s",
                      Now(), room, p.x, p.y, p.z, map->CellOf(p).x, map->CellOf(p).y, controls.StickDirection().x,
                      controls.StickDirection().z, sight.Health(), trouble.empty() ? "" : "; ", trouble.c_str());
        settings.trace(line);
        for (const Foe& f : sight.Foes()) {
            std::snprintf(line, sizeof line, "          %s (%.2f %.2f %.2f) health %.0f", f.object->Name().c_str(),
                          f.position.x, f.position.y, f.position.z, f.health);
            settings.trace(line);
        }
        if (Now() - roomSince < 0.6) {
            // Largest z first, so the printed grid has z growing upwards. A dot is free, b
            // breakable, x a hole, # the rest.
            for (int z = map->Height() - 1; z >= 0; --z) {
                std::string row = "          ";
                for (int x = 0; x < map->Width(); ++x) row += ".bx#"[map->At({x, z}) == Ground::Free ? 0 : map->At({x, z}) == Ground::Breakable ? 1 : map->At({x, z}) == Ground::Hole ? 2 : 3];
                settings.trace(row);
            }
        }
    }

    // Messages hold the game until closed; menus the bot did not open are closed.
    bool HandlePanels() {
        // True from here means a panel took this frame and RoomFrame does nothing else in it.
        if (controls.Visible("HideMediumMessageButton") || controls.Visible("CloseBigMessageButton")) {
            controls.Release();
            controls.Key("Return");
            return true;
        }
        if (controls.Visible("ResumeButton")) {
            controls.Press("ResumeButton");
            return true;
        }
        // A map the bot did not open for a teleport, and menus of errands it is not on.
        const bool teleporting = (goal && goal->kind == Goal::Kind::Teleport) || (legs && !legs->empty() && legs->front().kind == Leg::Kind::Teleport);
        if (!teleporting && controls.Visible("OpenMapButton")) {
            controls.Press("OpenMapButton");
            return true;
        }
        const auto kind = errand ? errand->kind : goal ? goal->kind : Goal::Kind::OpenChest;
        const bool crafting = kind == Goal::Kind::CraftTeleport || kind == Goal::Kind::CraftSword || kind == Goal::Kind::CraftPistol;
        // A menu is left open only while the goal or errand needs it; the two marked false are
        // closed whenever they show.
        for (auto [close, wanted] : {std::pair{"CloseCraftingMenuButton", crafting},
                                     std::pair{"CloseFishFeedMenuButton", kind == Goal::Kind::FeedFish},
                                     std::pair{"CloseRateUsMenuButton", false}, std::pair{"OpenInventoryButton", false}}) {
            if (!wanted && controls.Visible(close)) {
                controls.Press(close);
                return true;
            }
        }
        return false;
    }

    void WatchHero() {
        const float health = sight.Health();
        // heroDown turns many frames at zero health into one event. A kit in the inventory at that
        // moment is taken as the one being used, and noted.
        if (health <= 0 && !heroDown) {
            heroDown = true;
            if (Inventory::GetInstance().HasItem(MedicalKit)) Note("used a medical kit in room " + std::to_string(room));
        } else if (health > 0) {
            heroDown = false;
        }
    }

    // A boss counts beaten once it is gone from a room that is cleared (one that only hides for
    // a while comes back); each once a run.
    void WatchBosses(const std::vector<Foe>& foes) {
        std::set<std::string> now;
        for (const Foe& foe : foes)
            if (foe.boss) now.insert(foe.object->Name());
        // Kept over the whole visit, so a boss that is missing now can be told from one that was
        // not met.
        bossesSeen.insert(now.begin(), now.end());
        const auto& activated = WorldData::GetWorld().activatedRooms;
        if (std::count(activated.begin(), activated.end(), room) == 0) return;
        for (auto it = bossesSeen.begin(); it != bossesSeen.end();) {
            if (now.count(*it)) {
                ++it;
                continue;
            }
            if (bossesBeaten.insert(std::to_string(room) + ":" + *it).second) Note("beat " + *it + " in room " + std::to_string(room));
            it = bossesSeen.erase(it);
        }
    }

    // Fighters the hero can get at: a path to them, or a clear shot.
    std::vector<Foe> FoesToFight() {
        std::vector<Foe> foes = sight.Foes();
        const Vec3 at = sight.HeroPosition();
        const GridPoint here = map->CellOf(at);
        const bool pistol = sight.Pistol() != nullptr;
        const bool boots = Inventory::GetInstance().HasItem(ChestRocketBoots);
        // True drops the foe. The tests go from cheap to dear: height, distance, a clear shot, and
        // a path search last.
        std::erase_if(foes, [&](const Foe& foe) {
            // One that fell into a pit is out of reach of strikes and shots, and harmless.
            if (foe.position.y < -0.6f) return true;
            if (Distance(foe.position, at) < 2.5f) return false;
            if (pistol && map->ClearShot(at, Level(foe.position))) return false;
            const GridPoint cell = map->CellOf(foe.position);
            // A path need not end on the foe: a cell whose centre is within 1.5 of it will do.
            auto path = map->Path(here, [&](GridPoint c) {
                return c == cell || Distance(map->CenterOf(c), foe.position) <= 1.5f;
            }, boots, true);
            return !path;
        });
        return foes;
    }

    bool Heal(Hands& hands) {
        // With a maximum of 10 the line is at 4: health 3 looks for a heal, 5 does not.
        if (sight.Health() > sight.MaxHealth() * 0.4f) return false;
        auto heals = sight.Usables(LevelObjectType::Heal);
        if (heals.empty()) return false;
        // True also while walking there, which holds back the goal until health is above the line
        // again or the room has no heal left.
        return UseAt(hands, heals.front().position) != Done::Failed;
    }

    // ---------------------------------------------------------------- the plan

    // A goal in hand, the next milestone of the graph's way through when the last is done.
    bool Plan() {
        // Keeps the goal until GoalDone finds it done; what the handlers pressed proves nothing.
        // False means there is nothing to pursue this frame.
        if (goal && !GoalDone(*goal)) return true;
        // After the final computer no new plan is made; the goal is kept and the bot waits for the
        // credits.
        if (goal && goal->kind == Goal::Kind::SwitchOffComputer) return false;
        if (goal) {
            Note("done: " + goal->text + " (room " + std::to_string(goal->room) + ", " + Seconds(Now() - goalSince) + " s)");
            NoteGains();
        }
        // All that belonged to the old goal goes with it, errands given up included: the next goal
        // may try those again.
        goal.reset();
        errand.reset();
        errandsGivenUp.clear();
        task = Task{};
        task.since = Now();
        trouble.clear();
        bounceFrom = 0;
        legs.reset();
        rangeAttempts = rangeFalls = rangeLeft = 0;
        // A list given in the settings replaces the graph. It is read from the top each time,
        // passing over what is done or skipped.
        if (!settings.milestones.empty()) {
            for (const auto& [where, what] : settings.milestones) {
                std::string error;
                auto next = ReadMilestone(where, what, error);
                if (!next) {
                    Fail(error);
                    return false;
                }
                if (GoalDone(*next) || skipped.count(std::to_string(next->room) + ":" + next->text)) continue;
                goal = next;
                goalSince = Now();
                Note("next: " + goal->text + " (room " + std::to_string(goal->room) + ")");
                return true;
            }
            finished = true;
            Note("did every milestone asked for after " + Seconds(Now()) + " s of game time");
            if (!gaveUp.empty()) {
                failure = "autoplay gave up on " + std::to_string(gaveUp.size()) + " of the milestones asked for:";
                for (const std::string& text : gaveUp) failure += "\n  " + text;
                Note(failure);
            }
            return false;
        }
        WorldGraph graph(
            [this](int number) -> std::optional<LevelData> {
                auto it = levels.find(number);
                if (it == levels.end()) return std::nullopt;
                return it->second;
            },
            WorldData::GetWorld().specialDoors);
        // Searched afresh from the saved state for every new goal, so doors opened and items
        // gained since the last one count.
        const WorldGraph::Result result = graph.Search(WorldGraph::Standing::FromSave());
        std::vector<Goal> open;
        for (const WorldGraph::Milestone& milestone : result.route) {
            std::string error;
            auto next = ReadMilestone(milestone.room, milestone.what, error);
            if (!next) {
                Fail(error);
                return false;
            }
            if (GoalDone(*next) || skipped.count(std::to_string(next->room) + ":" + next->text)) continue;
            // A chest under a hatch that opens only with what was given up in its room.
            if (HiddenBehindGivenUp(*next)) {
                skipped.insert(std::to_string(next->room) + ":" + next->text);
                gaveUp.push_back("room " + std::to_string(next->room) + ": " + next->text +
                                 ": its hatch opens only when the room is won, and that was given up");
                Note("gave up on " + gaveUp.back());
                continue;
            }
            open.push_back(*next);
        }
        if (!open.empty()) {
            // The first that can be done now, in the graph's order; a boss that beat the hero
            // waits while there is anything else: a player comes back stronger, and richer.
            size_t pick = 0;
            bool found = false;
            for (size_t i = 0; i < open.size() && !found; ++i)
                if (Available(open[i]) && !(IsBossFight(open[i]) && deathsIn[open[i].room] > 0)) {
                    pick = i;
                    found = true;
                }
            // Second pass: the lost boss fights count too. If this finds nothing either, pick
            // stays 0 and the first open milestone is tried as it is.
            for (size_t i = 0; i < open.size() && !found; ++i)
                if (Available(open[i])) {
                    pick = i;
                    found = true;
                }
            goal = open[pick];
            goalSince = Now();
            Note("next: " + goal->text + " (room " + std::to_string(goal->room) + ")" +
                 (pick > 0 ? ", before " + open[0].text : ""));
            return true;
        }
        std::string why = "the world's graph finds no way on to the final boss's computer from here";
        for (const WorldProblem& problem : result.problems) {
            why += "; room " + std::to_string(problem.room) + ": " + problem.text;
            break;
        }
        Fail(why);
        return false;
    }

    bool HiddenBehindGivenUp(const Goal& g) const {
        if (g.kind != Goal::Kind::OpenChest) return false;
        const RoomReach* reach = world.Room(g.room);
        const auto& activated = WorldData::GetWorld().activatedRooms;
        if (!reach || !reach->Level().hideActiveObjects || std::count(activated.begin(), activated.end(), g.room) > 0)
            return false;
        // The colon keeps room 1 from matching room 12: "1:" is no prefix of "12:".
        const std::string prefix = std::to_string(g.room) + ":";
        return std::any_of(skipped.begin(), skipped.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    }

    static bool IsBossFight(const Goal& g) {
        return g.kind == Goal::Kind::BeatEnemies && (KnownRooms::IsBossRoom(g.room) || g.room == KnownRooms::FinalBossRoom);
    }

    // Whether a milestone can be done now: its room can be reached and what it takes is at hand.
    bool Available(const Goal& g) {
        using K = Goal::Kind;
        const Inventory& inventory = Inventory::GetInstance();
        // First what the goal takes, which is cheap to look up; the route search comes last and
        // only when the rest is at hand.
        switch (g.kind) {
            case K::SpendKey:
                if (inventory.ItemCount(g.item) <= 0) return false;
                break;
            case K::BlowRubble:
                if (GameData::GetPlayer().BombsType <= 0) return false;
                break;
            case K::OpenChest: {
                const RoomReach* reach = world.Room(g.room);
                const bool activated = std::count(WorldData::GetWorld().activatedRooms.begin(),
                                                  WorldData::GetWorld().activatedRooms.end(), g.room) > 0;
                if (reach && reach->Level().hideActiveObjects && !activated) return false;
                break;
            }
            case K::CraftTeleport:
                // EarnCoins could collect the rest, but a goal that costs coins lets others go
                // first until the purse holds the price.
                if (GameData::GetData(DataKey::Coins) < TeleportRecipePrice) return false;
                break;
            case K::BuyBombs:
                if (GameData::GetData(DataKey::Coins) < BombShopPrice) return false;
                break;
            case K::ShootingRange:
                if (GameData::GetData(DataKey::Coins) < RangePrice) return false;
                break;
            // These do not count as available, so the graph's plan takes them only when they stand
            // first and nothing else can be done.
            case K::Teleport:
            case K::GoThrough:
            case K::SwitchOffComputer: return false;
            default: break;
        }
        if (g.room == room) return true;
        Hands h = MakeHands();
        // HereNow asks what the hero can walk to at this moment, so a door behind an obstacle does
        // not count as a way out.
        return world.Route(room, HereNow(h), g.room, Standing::FromSave()).has_value();
    }

    // ---------------------------------------------------------------- doing it

    void Pursue(Hands& h) {
        if (errand && GoalDone(*errand)) {
            Note("errand done: " + errand->text + " (" + Seconds(Now() - errandSince) + " s)");
            NoteGains();
            errand.reset();
            // task is shared by goal and errand, so it is cleared whenever one hands over to the
            // other.
            task = Task{};
            legs.reset();
        }
        // After 240 s this kind of errand is off for the goal in hand; Plan allows it again with
        // the next goal.
        if (errand && Now() - errandSince > 240) {
            Note("errand given up: " + errand->text + (trouble.empty() ? "" : "; " + trouble));
            errandsGivenUp.insert(static_cast<int>(errand->kind));
            errand.reset();
            task = Task{};
            legs.reset();
        }
        if (!errand) PickErrand();
        const Goal& g = errand ? *errand : *goal;
        using K = Goal::Kind;
        if (bounceFrom > 0) {
            if (room == bounceFrom) {
                LeaveRoom(h);
                return;
            }
        }
        // A teleport goal is carried out from whatever room the hero is in; the others first need
        // the hero in theirs. A negative bounceFrom goes before both, as that room has to be
        // entered again.
        if (bounceFrom < 0 || (g.kind != K::Teleport && room != g.room)) {
            TravelTo(h, bounceFrom < 0 ? -bounceFrom : g.room);
            return;
        }
        switch (g.kind) {
            case K::OpenChest: {
                auto chests = sight.Usables(g.item);
                if (chests.empty()) {
                    Trouble("no " + LevelObjectTypeName(g.item) + " to open in the room");
                    // A chest may still come up for a while; after 20 s in the room it is left and
                    // entered anew.
                    if (Now() - roomSince > 20) bounceFrom = room;
                    return;
                }
                UseAt(h, chests.front().position);
                return;
            }
            case K::StrikeButton: StrikeButtons(h); return;
            case K::BeatEnemies:
                // Nobody left, yet the room is not cleared: they come back on the next visit.
                if (Now() - roomSince > 3) bounceFrom = room;
                return;
            case K::BuyBombs: Buy(h, BombShop, BombShopPrice); return;
            case K::LogicMachine: LogicMachine(h); return;
            case K::RollBall: RollBall(h); return;
            case K::BlowRubble: BlowRubble(h); return;
            case K::SwitchOnGenerator: UseFirst(h, ElectricGenerator); return;
            case K::ShootingRange:
                // A player who pays again and again and never wins stops, and says how it went.
                if (rangeAttempts >= 5) {
                    GiveUp("paid for " + std::to_string(rangeAttempts) + " attempts and won none; the hero fell from the firing line " +
                           std::to_string(rangeFalls) + " times and was taken out of the room " + std::to_string(rangeLeft) + " times");
                    return;
                }
                Buy(h, ShootingRangeTerminal, RangePrice);
                return;
            case K::FeedFish: FeedFish(h); return;
            case K::CraftTeleport: Craft(h, 4, TeleportRecipePrice); return;
            case K::SpendKey: {
                auto side = world.SideTowards(g.room, g.other);
                if (!side) {
                    GiveUp("no door between rooms " + std::to_string(g.room) + " and " + std::to_string(g.other));
                    return;
                }
                UseDoor(h, *side);
                return;
            }
            case K::GoThrough: {
                for (Direction side : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
                    auto behind = world.Behind(g.room, side);
                    if (behind && behind->room == g.other) {
                        GoThroughDoor(h, side);
                        return;
                    }
                }
                GiveUp("no door from room " + std::to_string(g.room) + " into room " + std::to_string(g.other));
                return;
            }
            case K::Teleport: TeleportTo(h, g.other); return;
            case K::SwitchOffComputer: UseFirst(h, FinalBossComputer); return;
            case K::RefillBombs: Buy(h, BombShop, BombShopPrice); return;
            case K::CraftSword: Craft(h, 1, 100); return;
            case K::CraftPistol: Craft(h, 2, 100); return;
            case K::BuyMedicalKit: Buy(h, MedicineShop, 50); return;
        }
    }

    // The nearest room with one of these, by the legs of the way there.
    std::optional<int> NearestRoomWith(LevelObjectType type) {
        Hands h = MakeHands();
        const Standing standing = Standing::FromSave();
        std::optional<int> best;
        size_t bestLegs = 0;
        for (const auto& [number, level] : levels) {
            // levels was filled only with rooms that world.Room knows, so reach is not null.
            const RoomReach* reach = world.Room(number);
            bool has = false;
            for (int x = 0; x < reach->Width() && !has; ++x)
                for (int z = 0; z < reach->Height() && !has; ++z) has = reach->TypeAt({x, z}) == type;
            if (!has) continue;
            auto way = world.Route(room, HereNow(h), number, standing);
            // Near means few legs, not a short walk. Equal ways go to the lower room number, since
            // the map is in order and only a shorter way replaces the best.
            if (way && (!best || way->size() < bestLegs)) {
                best = number;
                bestLegs = way->size();
            }
        }
        return best;
    }

    // What a player fetches first: bombs for rubble, and before a boss fight bombs, the
    // workbench's sharper sword and pistol and a medical kit, as far as the coins go.
    void PickErrand() {
        if (!goal) return;
        using K = Goal::Kind;
        const PlayerData player = GameData::GetPlayer();
        const Inventory& inventory = Inventory::GetInstance();
        const int coins = GameData::GetData(DataKey::Coins);
        const int bombs = inventory.ItemCount(Bomb);
        const bool fight = goal->kind == K::BeatEnemies &&
                           (KnownRooms::IsBossRoom(goal->room) || goal->room == KnownRooms::FinalBossRoom);
        // Sets the errand and answers true only if the kind was not given up, a reachable room has
        // the place and the errand is not done already. A false lets the next wish be tried.
        auto pick = [&](K kind, LevelObjectType at, const std::string& text) {
            if (errandsGivenUp.count(static_cast<int>(kind))) return false;
            auto where = NearestRoomWith(at);
            if (!where) return false;
            Goal e;
            e.kind = kind;
            e.room = *where;
            e.text = text;
            if (GoalDone(e)) return false;
            errand = e;
            errandSince = Now();
            task = Task{};
            legs.reset();
            Note("errand: " + text + " (room " + std::to_string(*where) + ")");
            return true;
        };
        // With no bombs at all the coins are not asked about, as Buy earns what is lacking.
        if (player.BombsType > 0 && bombs <= 0 && (goal->kind == K::BlowRubble || fight))
            if (pick(K::RefillBombs, BombShop, "buy bombs")) return;
        if (!fight) return;
        // From here on the purse decides. One errand is set per call, and Pursue asks again once
        // it is done, so bombs, sword, pistol and kit follow one another while the coins last.
        if (player.BombsType > 0 && bombs < 5 && coins >= BombShopPrice && pick(K::RefillBombs, BombShop, "buy bombs"))
            return;
        if (player.SwordType == 1 && coins >= 100 && pick(K::CraftSword, Workbench, "craft the sharper sword")) return;
        if (player.PistolType == 1 && coins >= 100 && pick(K::CraftPistol, Workbench, "craft the better pistol")) return;
        if (!inventory.HasItem(MedicalKit) && coins >= 50 && pick(K::BuyMedicalKit, MedicineShop, "buy a medical kit"))
            return;
    }

    void Trouble(const std::string& text) { trouble = text; }

    void TravelTo(Hands& h, int target) {
        if (!legs || legsRoom != room) {
            legs = world.Route(room, HereNow(h), target, Standing::FromSave());
            legsRoom = room;
            if (!legs) {
                GiveUp("no way from room " + std::to_string(room) + " to room " + std::to_string(target) +
                     " through the doors and teleports open now");
                return;
            }
        }
        if (legs->empty()) return;
        const Leg& leg = legs->front();
        if (leg.kind == Leg::Kind::Door)
            GoThroughDoor(h, leg.side);
        else
            TeleportTo(h, leg.to);
    }

    // What the hero can walk to in this room as it stands now.
    bool CanWalkTo(Hands& h, const std::function<bool(GridPoint)>& goal) {
        const GridPoint here = map->CellOf(sight.HeroPosition());
        return goal(here) || map->Path(here, goal, h.boots, true).has_value();
    }
    // The callbacks refer to h, so the result must not outlive it; the callers use it within the
    // same call.
    WorldMap::Here HereNow(Hands& h) {
        WorldMap::Here here;
        here.door = [this, &h](Direction side) {
            auto cell = map->DoorCell(side);
            return cell && CanWalkTo(h, [&](GridPoint c) { return c == *cell; });
        };
        here.teleport = [this, &h]() {
            for (const Thing& thing : sight.Usables(LevelObjectType::Teleport)) {
                const Vec3 p = thing.position;
                // Keep in step with beside in UseAt, which also stops within 1.2 of the thing.
                if (CanWalkTo(h, [&](GridPoint c) { return map->Walkable(c) && Distance(map->CenterOf(c), p) <= 1.2f; }))
                    return true;
            }
            return false;
        };
        return here;
    }

    void LeaveRoom(Hands& h) {
        const Standing standing = Standing::FromSave();
        const GridPoint here = map->CellOf(sight.HeroPosition());
        std::optional<Direction> best;
        size_t bestLength = 0;
        for (Direction side : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
            auto cell = map->DoorCell(side);
            if (!cell || !world.DoorOpen(room, side, standing) || !world.Behind(room, side)) continue;
            auto path = map->Path(here, [&](GridPoint c) { return c == *cell; }, h.boots, true);
            if (path && (!best || path->size() < bestLength)) {
                best = side;
                bestLength = path->size();
            }
        }
        if (!best) {
            GiveUp("it needs to leave the room and come back, but no open door can be reached");
            return;
        }
        GoThroughDoor(h, *best);
    }

    void GoThroughDoor(Hands& h, Direction side) {
        auto cell = map->DoorCell(side);
        if (!cell) {
            GiveUp("the room has no door on that side");
            return;
        }
        auto result = walker.Go(h, [&](GridPoint c) { return c == *cell; }, 0.35f);
        if (result == Walker::Result::NoWay) {
            Trouble("no way to the door");
            walker.Steer(h, SideVector(side));
            // What stands in the room now (a chest risen from its hatch) may close the way the
            // plan took on entering: plan again from what the hero can walk to.
            if (noWaySince < 0) noWaySince = Now();
            // After 1.5 s in a row without a way the route is dropped, and the next TravelTo plans
            // from what can be reached now.
            if (Now() - noWaySince > 1.5) {
                legs.reset();
                noWaySince = -1;
            }
            return;
        }
        noWaySince = -1;
        if (result == Walker::Result::There) {
            // Into the doorway: the door's trigger takes the hero through once it is open.
            h.controls.Stick(SideVector(side), 1.0f);
            // The first frame at the door starts an allowance of 3 s. If the hero is still here
            // after it, the route is planned again and the allowance starts over.
            if (task.phase != 90) {
                task.phase = 90;
                task.waitUntil = Now() + 3;
            } else if (Now() > task.waitUntil) {
                Trouble("the door does not let the hero through");
                legs.reset();
                task.phase = 0;
            }
        }
    }

    void TeleportTo(Hands& h, int target) {
        auto coords = world.CoordinatesOf(target);
        if (!coords) {
            GiveUp("no room " + std::to_string(target) + " to teleport to");
            return;
        }
        // Works backwards from the last step: the room's cell is pressed if the map shows it, else
        // the button of the personal teleport, else the hero walks to a teleport. Each frame takes
        // the furthest step that can be done. Coordinates (3, 5) give MapCell_3_5.
        const std::string cell = "MapCell_" + std::to_string(coords->x) + "_" + std::to_string(coords->y);
        if (h.controls.Visible(cell)) {
            h.controls.Release();
            if (Now() > task.waitUntil && h.controls.Press(cell)) task.waitUntil = Now() + 1;
            return;
        }
        if (Inventory::GetInstance().HasItem(PersonalTeleport) && h.controls.Visible("TeleportButton")) {
            if (Now() > task.waitUntil && h.controls.Press("TeleportButton")) task.waitUntil = Now() + 0.5;
            return;
        }
        UseFirst(h, LevelObjectType::Teleport);
    }

    // Walks up to what stands at `position`, faces it and presses E once the Use (or Buy)
    // button shows. Yes once pressed.
    Done UseAt(Hands& h, const Vec3& position) {
        if (Now() < task.waitUntil) {
            h.controls.Release();
            return Done::No;
        }
        // Beside it, not on it: a chest that rises from a hatch may lift the hero on top.
        const GridPoint own = h.map.CellOf(position);
        auto beside = [&](GridPoint c) {
            return !(c == own) && h.map.Walkable(c) && Distance(h.map.CenterOf(c), position) <= 1.2f;
        };
        const Vec3 at = sight.HeroPosition();
        // Cell and distance are both asked for: the hero may be near the thing yet stand in its
        // own cell, which beside refuses.
        const bool close = beside(h.map.CellOf(at)) && Distance(at, position) <= 1.3f;
        if (!close) {
            auto result = walker.Go(h, beside, 0.3f);
            if (result == Walker::Result::NoWay) {
                Trouble("no way to the " + ThingName(position));
                // Frames without a way, not seconds: after 600 the room is left and entered again.
                // The count lasts until task is reset.
                if (++task.tries > 600) bounceFrom = room;
                return Done::No;
            }
            if (result == Walker::Result::Walking) return Done::No;
        }
        if (h.controls.Visible("UseButton") || h.controls.Visible("BuyButton")) {
            h.controls.Release();
            if (h.controls.Key("E")) {
                task.waitUntil = Now() + 0.8;
                // Yes says that the key was pressed, not that the thing was used; GoalDone judges
                // that.
                return Done::Yes;
            }
            return Done::No;
        }
        // Up against it, facing it: the look-ahead finds it.
        h.controls.Stick(position - at, 0.55f);
        if (++task.tries % 240 == 0) walker.Reset();
        return Done::No;
    }

    std::string ThingName(const Vec3& position) {
        for (const Thing& thing : sight.Usables())
            if (Distance(thing.position, position) < 0.1f) return LevelObjectTypeName(thing.type);
        return "object";
    }

    void UseFirst(Hands& h, LevelObjectType type) {
        auto things = sight.Usables(type);
        if (things.empty()) {
            Trouble("nothing of type " + LevelObjectTypeName(type) + " to use in the room");
            return;
        }
        const Vec3 at = sight.HeroPosition();
        std::sort(things.begin(), things.end(),
                  [&](const Thing& a, const Thing& b) { return Distance(a.position, at) < Distance(b.position, at); });
        UseAt(h, things.front().position);
    }

    // Coins for a price: boxes broken, coins picked up; a room without boxes is left and
    // entered again, which brings its boxes back. True once there are enough.
    bool EarnCoins(Hands& h, int price) {
        // Does one thing a frame, in this order: fetch the nearest drop, break the nearest box
        // that can be struck, or leave the room and come back.
        if (GameData::GetData(DataKey::Coins) >= price) return true;
        Trouble("earning coins: " + std::to_string(GameData::GetData(DataKey::Coins)) + " of " + std::to_string(price));
        const Vec3 at = sight.HeroPosition();
        GameObject* best = nullptr;
        for (GameObject* drop : sight.GetScene().FindGameObjectsWithTag("Drop"))
            if (!best || Distance(drop->transform().Position(), at) < Distance(best->transform().Position(), at)) best = drop;
        if (best) {
            const GridPoint cell = map->CellOf(best->transform().Position());
            if (walker.Go(h, [&](GridPoint c) { return c == cell; }, 0.4f) != Walker::Result::NoWay) return false;
        }
        std::vector<GameObject*> boxes;
        for (const char* name : {"Box", "BoxWithHealth"})
            for (GameObject* box : sight.Named(name))
                if (box->GetComponent<DamageableObject>()) boxes.push_back(box);
        std::sort(boxes.begin(), boxes.end(), [&](GameObject* a, GameObject* b) {
            return Distance(a->transform().Position(), at) < Distance(b->transform().Position(), at);
        });
        for (GameObject* box : boxes) {
            // Failed means this box cannot be struck from where the hero can get to, so the next
            // one is tried; another answer has used the frame.
            if (StrikeAt(h, box->transform().Position(), false) != Done::Failed) return false;
        }
        bounceFrom = room;
        return false;
    }

    void Buy(Hands& h, LevelObjectType shop, int price) {
        if (!EarnCoins(h, price)) return;
        UseFirst(h, shop);
    }

    // A strike at what stands at `position` with the sword from beside it, or a shot with the
    // pistol from along its row or column (always for what stands high).
    Done StrikeAt(Hands& h, const Vec3& position, bool high) {
        AttackAbility* sword = sight.Sword();
        AttackAbility* pistol = sight.Pistol();
        const Vec3 at = sight.HeroPosition();
        const GridPoint target = map->CellOf(position);
        // The sword comes first unless the thing stands high. With no way to its side the pistol
        // takes over below, and without a pistol the strike has failed.
        if (!high && sword) {
            auto beside = [&](GridPoint c) {
                return h.map.Walkable(c) && Distance(h.map.CenterOf(c), position) <= 1.05f;
            };
            if (Distance(at, position) > 1.15f || !beside(map->CellOf(at))) {
                auto result = walker.Go(h, beside, 0.25f);
                if (result == Walker::Result::NoWay) {
                    if (!pistol) return Done::Failed;
                } else {
                    // Also when the walk has just ended: the strike itself begins next frame, in
                    // the branch below.
                    return Done::No;
                }
            } else {
                if (!walker.Face(h, position - at, 6.0f)) return Done::No;
                if (sword->IsReady() && h.controls.Press("MeleeButton")) return Done::Yes;
                return Done::No;
            }
        }
        if (!pistol) return Done::Failed;
        // Along a row or column, nothing solid between.
        auto inLine = [&](GridPoint c) {
            // Sharing a row or column and not being the target is what makes the walk along step
            // end.
            if (!h.map.Walkable(c) || (c.x != target.x && c.y != target.y) || c == target) return false;
            // From (2, 5) to (6, 5) step is (1, 0) and the loop passes (3, 5), (4, 5) and (5, 5):
            // 3 cells, under the limit of 7. Holes do not stop a shot.
            const GridPoint step{c.x == target.x ? 0 : (target.x > c.x ? 1 : -1), c.y == target.y ? 0 : (target.y > c.y ? 1 : -1)};
            int cells = 0;
            for (GridPoint p = c + step; !(p == target); p = p + step, ++cells)
                if (h.map.At(p) == Ground::Blocked || h.map.At(p) == Ground::Breakable) return false;
            return cells < 7;
        };
        const GridPoint here = map->CellOf(at);
        // The shot is aimed along the axis, so the hero must stand near the middle of the cell.
        // The walk aims for 0.15, tighter than the 0.2 asked for here, so that arriving is enough.
        if (!inLine(here) || Distance(at, map->CenterOf(here)) > 0.2f) {
            auto result = walker.Go(h, inLine, 0.15f);
            if (result == Walker::Result::NoWay) return Done::Failed;
            if (result == Walker::Result::Walking) return Done::No;
        }
        // From centre to centre rather than from the hero, which keeps the shot parallel to the
        // row or column.
        const Vec3 axis = Level(map->CenterOf(target) - map->CenterOf(here));
        if (!walker.Face(h, axis, 3.0f)) return Done::No;
        if (pistol->IsReady() && h.controls.Press("ShootButton")) return Done::Yes;
        return Done::No;
    }

    // The shot buttons of the room (not the columns' button), in build order.
    std::vector<GameObject*> ShotButtons() {
        std::vector<GameObject*> buttons;
        // The columns' button is a class derived from this one, so the search finds it too and the
        // cast sorts it out.
        for (BigLevelButtonController* button : sight.GetScene().FindObjectsOfType<BigLevelButtonController>())
            if (!dynamic_cast<PuzzleBigLevelButtonController*>(button)) buttons.push_back(&button->gameObject());
        return buttons;
    }

    static bool High(const GameObject& button) {
        const Transform* root = button.transform().Root();
        return root->gameObject().Name() == LevelObjectTypeName(LevelButtonOnHighBlock) || button.transform().Position().y > 0.9f;
    }

    void StrikeButtons(Hands& h) {
        if (Now() < task.waitUntil) {
            h.controls.Release();
            return;
        }
        auto buttons = ShotButtons();
        if (buttons.empty()) {
            Trouble("no button to strike in the room");
            return;
        }
        // candidate only grows, and the remainder turns it into a round over the buttons: with 3
        // of them, candidate 3 strikes the first again. It grows after a failure too, so a button
        // out of reach does not hold up the rest.
        GameObject* button = buttons[static_cast<size_t>(task.candidate) % buttons.size()];
        const Done done = StrikeAt(h, button->transform().Position(), High(*button));
        if (done == Done::Yes) {
            task.waitUntil = Now() + 1.5;
            ++task.candidate;
        } else if (done == Done::Failed) {
            Trouble("cannot strike the button at " + std::to_string(map->CellOf(button->transform().Position()).x) + ", " +
                    std::to_string(map->CellOf(button->transform().Position()).y));
            ++task.candidate;
        }
    }

    // A sequence lock found the way a player finds it: each button tried in turn, the lamp
    // (its log line) telling a right step from a wrong one, the right ones kept.
    void LogicMachine(Hands& h) {
        // Two halves: while the wait lasts the log is read for the answer, after it the next
        // button is pressed. Take buttons 0, 1, 2 and the lock 1, 0. Button 0 is wrong, so
        // candidate becomes 1; 1 is right, so its cell joins prefix and candidate goes back to 0;
        // 0 is right and joins as well. Had it been wrong, entering would press the prefix again
        // before candidate 1 gets its turn.
        if (Now() < task.waitUntil) {
            h.controls.Release();
            if (!task.expect.empty()) {
                if (HeardLine("Right step!")) {
                    task.expect.clear();
                    task.waitUntil = Now() + 0.3;
                    if (task.entering) {
                        if (++task.entered >= task.prefix.size()) task.entering = false;
                    } else {
                        task.prefix.push_back(CellOfButton(task.candidate));
                        task.candidate = 0;
                    }
                } else if (HeardLine("Wrong step!")) {
                    task.expect.clear();
                    task.waitUntil = Now() + 0.3;
                    // A wrong answer while repeating the prefix says nothing about the candidate,
                    // so it stays.
                    if (!task.entering) ++task.candidate;
                    task.entering = !task.prefix.empty();
                    task.entered = 0;
                }
            }
            return;
        }
        if (!task.expect.empty()) {
            // No answer: the press did not land. Try again.
            task.expect.clear();
        }
        auto buttons = ShotButtons();
        if (buttons.empty()) {
            Trouble("no buttons for the logic machine");
            return;
        }
        // Sorted by cell so that candidate means the same button in every frame; prefix holds
        // cells, which do not depend on the order.
        std::sort(buttons.begin(), buttons.end(), [&](GameObject* a, GameObject* b) {
            const GridPoint ca = map->CellOf(a->transform().Position()), cb = map->CellOf(b->transform().Position());
            return ca.x != cb.x ? ca.x < cb.x : ca.y < cb.y;
        });
        // Kept for CellOfButton, which is asked when the answer comes, in a frame that returns
        // before this list is made.
        _buttons = buttons;
        GameObject* press = nullptr;
        if (task.entering && task.entered < task.prefix.size()) {
            for (GameObject* b : buttons)
                if (map->CellOf(b->transform().Position()) == task.prefix[task.entered]) press = b;
        } else {
            task.entering = false;
            if (task.candidate >= buttons.size()) {
                // Every button was wrong after this prefix: start again from nothing.
                task.prefix.clear();
                task.candidate = 0;
            }
            press = buttons[task.candidate];
        }
        if (!press) {
            task.entering = false;
            return;
        }
        if (StrikeAt(h, press->transform().Position(), High(*press)) == Done::Yes) {
            // A text here starts the listening above; the lamp has 1.2 s to answer before the
            // press counts as missed.
            task.expect = "step";
            task.waitUntil = Now() + 1.2;
        }
    }
    std::vector<GameObject*> _buttons;
    GridPoint CellOfButton(size_t index) const {
        return index < _buttons.size() ? map->CellOf(_buttons[index]->transform().Position()) : GridPoint{};
    }

    void RollBall(Hands& h) {
        if (Now() < task.waitUntil) {
            h.controls.Release();
            return;
        }
        auto* ball = sight.GetScene().FindObjectOfType<PuzzleBallController>();
        if (!ball) {
            Trouble("no ball to roll");
            return;
        }
        // A move is planned from the cell the ball lies in, so the bot waits until it has stopped.
        if (ball->Moving()) {
            h.controls.Release();
            return;
        }
        // Built anew for every move from the room as it is, so a ball that stopped somewhere
        // unexpected is simply planned for again.
        BallBoard board;
        board.width = map->Width();
        board.height = map->Height();
        board.ground.resize(static_cast<size_t>(board.width * board.height));
        // Column by column: cell (x, z) is at x * height + z, so with a height of 9 cell (2, 3) is
        // at 21.
        for (int x = 0; x < board.width; ++x)
            for (int z = 0; z < board.height; ++z) board.ground[static_cast<size_t>(x * board.height + z)] = map->At({x, z});
        board.ball = map->CellOf(ball->transform().Position());
        // The ball is kept in board.ball, so its cell must not count as an obstacle as well.
        board.ground[static_cast<size_t>(board.ball.x * board.height + board.ball.y)] = Ground::Free;
        for (FloorButtonController* button : sight.GetScene().FindObjectsOfType<FloorButtonController>())
            board.buttons.push_back(map->CellOf(button->transform().Position()));
        for (auto* column : sight.GetScene().FindObjectsOfType<PuzzleActivatableColumnController>()) {
            const GridPoint cell = map->CellOf(column->transform().Position());
            board.columns.push_back({cell, column->IsActive()});
            // The same for columns: whether one is up is told by its active flag, not by the
            // ground.
            board.ground[static_cast<size_t>(cell.x * board.height + cell.y)] = Ground::Free;
        }
        if (auto* toggle = sight.GetScene().FindObjectOfType<PuzzleBigLevelButtonController>())
            board.columnButton = map->CellOf(toggle->transform().Position());
        board.hero = map->CellOf(sight.HeroPosition());
        board.sword = sight.Sword() != nullptr;
        board.pistol = sight.Pistol() != nullptr;
        auto move = NextBallMove(board);
        if (!move) {
            Trouble("no roll brings the ball onto the floor button from here");
            if (Now() - roomSince > 30) bounceFrom = room;  // the ball is back where it began next visit
            return;
        }
        const GridPoint stand = move->stand;
        const Vec3 at = sight.HeroPosition();
        if (!(map->CellOf(at) == stand) || Distance(at, map->CenterOf(stand)) > 0.15f) {
            if (walker.Go(h, [&](GridPoint c) { return c == stand; }, 0.12f) == Walker::Result::NoWay) Trouble("cannot reach the ball");
            return;
        }
        const Vec3 axis = Level(map->CenterOf(move->target) - map->CenterOf(stand));
        if (!walker.Face(h, axis, 3.0f)) return;
        const bool adjacent = axis.Length() < 1.1f;
        AttackAbility* sword = sight.Sword();
        AttackAbility* pistol = sight.Pistol();
        // Next to the target the sword does it; further off, or while the sword is not ready, the
        // pistol.
        if (adjacent && sword && sword->IsReady()) {
            if (h.controls.Press("MeleeButton")) task.waitUntil = Now() + 0.8;
        } else if (pistol && pistol->IsReady()) {
            if (h.controls.Press("ShootButton")) task.waitUntil = Now() + 0.8;
        }
    }

    void BlowRubble(Hands& h) {
        if (Inventory::GetInstance().ItemCount(Bomb) <= 0) {
            Trouble("no bombs left to blow up the rubble");
            Buy(h, BombShop, BombShopPrice);
            return;
        }
        const Vec3 at = sight.HeroPosition();
        // Phase 0 throws, phase 1 keeps away until the bomb is gone. If the goal is still not done
        // after that, phase 0 throws the next one.
        if (task.phase == 1) {
            // Away from the bomb until it has gone off.
            auto bombs = sight.Named("Bomb");
            // The 3 s cover the time between the press and the bomb showing in the scene, when the
            // list is empty too.
            if (bombs.empty() && Now() > task.waitUntil) {
                task.phase = 0;
                return;
            }
            const Vec3 bomb = bombs.empty() ? at : bombs.front()->transform().Position();
            if (Distance(at, bomb) < 3.2f) walker.Steer(h, at - bomb);
            else h.controls.Release();
            return;
        }
        // A throw into open floor: three free cells ahead.
        const GridPoint here = map->CellOf(at);
        // The first of four directions with three walkable cells in a row is used; the rest are
        // not weighed against it.
        for (GridPoint d : {GridPoint{1, 0}, GridPoint{-1, 0}, GridPoint{0, 1}, GridPoint{0, -1}}) {
            bool open = true;
            for (int k = 1; k <= 3 && open; ++k) open = map->Walkable(here + GridPoint{d.x * k, d.y * k});
            if (!open) continue;
            const Vec3 way{static_cast<float>(d.x), 0, static_cast<float>(d.y)};
            if (!walker.Face(h, way, 5.0f)) return;
            AttackAbility* thrower = sight.BombThrower();
            if (thrower && thrower->IsReady() && h.controls.Press("BombButton")) {
                task.phase = 1;
                task.waitUntil = Now() + 3;
            }
            return;
        }
        // Nowhere to throw from here: to the middle of the room.
        walker.Go(h, [&](GridPoint c) {
            for (GridPoint d : {GridPoint{1, 0}, GridPoint{-1, 0}, GridPoint{0, 1}, GridPoint{0, -1}}) {
                // The cell itself must be walkable too, then the same three ahead as above: a cell
                // that passes is one to throw from.
                bool open = map->Walkable(c);
                for (int k = 1; k <= 3 && open; ++k) open = map->Walkable(c + GridPoint{d.x * k, d.y * k});
                if (open) return true;
            }
            return false;
        });
    }

    void FeedFish(Hands& h) {
        // Read from the bottom up: walk to the aquarium with feed in hand, else walk to the shop;
        // once its menu shows, buy feed, then close the menu.
        if (h.controls.Visible("FishFeedButton3")) {
            h.controls.Release();
            if (Inventory::GetInstance().ItemCount(FishFeedPremium) <= 0)
                h.controls.Press("FishFeedButton3");
            else
                h.controls.Press("CloseFishFeedMenuButton");
            return;
        }
        if (Inventory::GetInstance().ItemCount(FishFeedPremium) <= 0) {
            UseFirst(h, FishFeedShop);
            return;
        }
        UseFirst(h, Aquarium);
    }

    // At a workbench: the recipe's button once, then the panel closed.
    void Craft(Hands& h, int recipe, int price) {
        // The recipe number is part of the button's name: 4 gives CraftingButton4.
        const std::string button = "CraftingButton" + std::to_string(recipe);
        if (h.controls.Visible(button)) {
            h.controls.Release();
            // Phase 1 marks the recipe as pressed, so it is not pressed twice; the next frames
            // only close the panel.
            if (task.phase == 0) {
                if (h.controls.Press(button)) task.phase = 1;
            } else {
                h.controls.Press("CloseCraftingMenuButton");
            }
            return;
        }
        if (!EarnCoins(h, price)) return;
        // The panel is shut, so a recipe that did not take may be pressed again next time.
        task.phase = 0;
        UseFirst(h, Workbench);
    }

    void UseDoor(Hands& h, Direction side) {
        // For a door that takes a key. Unlike GoThroughDoor it leans on the door gently, 0.55
        // against a full push, until the Use button shows, and then presses E.
        auto cell = map->DoorCell(side);
        if (!cell) return;
        if (walker.Go(h, [&](GridPoint c) { return c == *cell; }, 0.3f) != Walker::Result::There) return;
        if (h.controls.Visible("UseButton")) {
            h.controls.Release();
            h.controls.Key("E");
            return;
        }
        h.controls.Stick(SideVector(side), 0.55f);
    }

    // ---------------------------------------------------------------- the shooting range

    Vec3 lastTarget;
    // Tells whether lastTarget is a place of the same target; only the address is compared, it is
    // not followed.
    const GameObject* lastTargetObject = nullptr;
    double shotAt = -10;

    void RangeAttempt() {
        // The hero stands still and waits for a target to cross the line of fire. Places are split
        // into a part along the aim and a part across it, at right angles on the floor.
        controls.Release();
        const Vec3 hero = sight.HeroPosition();
        const Vec3 aim = sight.Facing();
        const Vec3 across{-aim.z, 0, aim.x};
        const float speed = ShotSpeed(GameData::GetPlayer().PistolType);
        // The lower bound of a millisecond keeps the division below from blowing up when no game
        // time passed.
        const float dt = std::max(runtime.GetClock().deltaTime, 1e-3f);
        for (ShootingRangeTargetController* target : sight.GetScene().FindObjectsOfType<ShootingRangeTargetController>()) {
            const Vec3 p = Level(target->transform().Position());
            // Speed from two frames; a target seen for the first time has only its heading, taken
            // as one unit a second.
            const Vec3 v = &target->gameObject() == lastTargetObject ? (p - lastTarget) / dt : Level(-target->transform().Right());
            lastTarget = p;
            lastTargetObject = &target->gameObject();
            const float side = Vec3::Dot(p - Level(hero), across);
            const float closing = Vec3::Dot(v, across);
            // Moving along the line of fire, it would not cross it, and the division would blow
            // up.
            if (std::fabs(closing) < 1e-3f) continue;
            const float cross = -side / closing;  // when it crosses the line of fire
            const float along = Vec3::Dot(p - Level(hero), aim);
            // At speed 10 a target 7 away with dt 0.02 gives 0.7 + 0.05 + 0.04 = 0.79. With side
            // -1.6 and closing 2 it crosses in 0.8 s, which is within 0.79 + 0.02, so the shot
            // goes off now.
            const float flight = along / speed + 0.05f + 2 * dt;
            if (cross >= 0 && cross <= flight + dt && Now() - shotAt > 0.4) {
                if (controls.Key("Q")) shotAt = Now();
            }
            // One target is judged per frame: the first that is crossing at all.
            break;
        }
    }
};

AutoplayBot::AutoplayBot(Runtime& runtime, AutoplaySettings settings) : _impl(std::make_unique<Impl>(runtime, settings)) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::BeforeFrame(ScriptTarget& input) {
    if (!_impl->failure.empty()) return;
    _impl->Frame(input);
}

void AutoplayBot::AfterFrame() {}
// True for a failure as well, so a caller has to look at Failure to learn how the run went.
bool AutoplayBot::Finished() const { return _impl->finished || !_impl->failure.empty(); }
const std::string& AutoplayBot::Failure() const { return _impl->failure; }

}  // namespace hw::autoplay
