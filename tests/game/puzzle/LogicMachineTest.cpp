// The logic machine as its templates build it: steps, restarts, its light and sounds, and the
// silent solved look a cleared room shows again.

#include <string>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/SoundController.h"
#include "game/puzzle/LogicMachineController.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace hw::test {
namespace {

// Each test starts with a fresh machine at the origin, and reads its state through the lamp, the
// light, the sound counters, the log and the room's count of activations.
class LogicMachineTest : public PuzzleFixture {
protected:
    LogicMachineTest() { machine = Build(LevelObjectType::LogicMachine1, Vec3::Zero())->GetComponent<LogicMachineController>(); }
    void Press(const std::string& digits) {
        // Turns the character into its number, so '3' activates the machine with 3.
        for (char digit : digits) machine->Activate(digit - '0');
    }
    Color Lamp() const { return machine->gameObject().transform().Find("Lamp")->gameObject().GetComponent<MeshRenderer>()->Material()->Color; }
    Color LightColor() const { return machine->gameObject().GetComponentInChildren<Light>()->Color; }
    static int Played(SoundEffect effect) { return SoundController::Instance().PlayedCount(effect); }

    LogicMachineController* machine = nullptr;
};

TEST_F(LogicMachineTest, TheRightDigitsInOrderSolveItAndAWrongOneStartsOver) {
    ASSERT_EQ(machine->SuccessCombination, "123");
    // The digit that solves the machine is not logged as a right step, so "123" gives 2. In "3123"
    // the first 3 is wrong, 1 and 2 are right and the last 3 solves it; in "1312" the 3 clears the
    // entry and 1, 2 begin it anew.
    struct Case {
        const char* presses;
        bool solved;
        const char* entered;
        int right;
        int wrong;
    };
    // After 1, 3 the entry is empty again, so a following 2 is wrong too.
    const std::vector<Case> cases{{"123", true, "123", 2, 0}, {"13", false, "", 1, 1},  {"132", false, "", 1, 2},
                                  {"1312", false, "12", 3, 1}, {"3123", true, "123", 2, 1}, {"1", false, "1", 1, 0}};
    for (const Case& c : cases) {
        // A new machine for each case, as a solved one takes no more presses. The room and the log
        // are shared by the cases, so they are cleared as well.
        machine = Build(LevelObjectType::LogicMachine1, Vec3::Zero())->GetComponent<LogicMachineController>();
        room->Activations = 0;
        log.Clear();
        Press(c.presses);
        EXPECT_EQ(machine->IsActivated(), c.solved) << c.presses;
        EXPECT_EQ(room->Activations, c.solved ? 1 : 0) << c.presses;
        EXPECT_EQ(machine->CurrentCombination(), c.entered) << c.presses;
        EXPECT_EQ(log.Count("Right step!"), c.right) << c.presses;
        EXPECT_EQ(log.Count("Wrong step! Start again"), c.wrong) << c.presses;
    }
}

TEST_F(LogicMachineTest, AStepFlashesTheLampForAFifthOfASecond) {
    const Color idle = Lamp();
    Press("1");
    EXPECT_EQ(Played(SoundEffect::Success), 1);
    EXPECT_NE(Lamp(), idle);
    const Color right = Lamp();
    EXPECT_EQ(LightColor(), right) << "the light shines in the lamp's colour";
    // Eight frames, 0.16 s, are still inside the flash; four more make 0.24 s and pass its end.
    Advance(0.16f);
    EXPECT_EQ(Lamp(), right);
    Advance(0.08f);
    EXPECT_EQ(Lamp(), idle) << "back to default 0.2 s later";

    // After the 1 above the machine expects a 2, so this is a wrong step, with a colour of its
    // own.
    Press("3");
    EXPECT_EQ(Played(SoundEffect::Error), 1);
    EXPECT_NE(Lamp(), idle);
    EXPECT_NE(Lamp(), right);
    Advance(0.24f);
    EXPECT_EQ(Lamp(), idle);
}

TEST_F(LogicMachineTest, SolvedItStaysLitAndIgnoresPresses) {
    // The second step's flash would end 0.2 s from here. The solving press comes at 0.1 s, and the
    // 0.5 s after it run well past that end.
    Press("12");
    Advance(0.1f);
    Press("3");  // while the second step's flash is still due
    EXPECT_EQ(Played(SoundEffect::SuccessBig), 1);
    const Color solved = Lamp();
    Advance(0.5f);
    EXPECT_EQ(Lamp(), solved) << "the flash of the step before does not put the solved lamp out";

    // Without an argument the count covers every effect, so a press that made any sound at all
    // would show.
    const int sounds = SoundController::Instance().PlayedCount();
    Press("21");
    Advance(0.5f);
    EXPECT_EQ(SoundController::Instance().PlayedCount(), sounds);
    EXPECT_EQ(machine->CurrentCombination(), "123");
    EXPECT_EQ(room->Activations, 1);
}

TEST_F(LogicMachineTest, ARestoredMachineShowsItsSuccessSilently) {
    Press("1");
    // The restored machine has to show this same colour, so it is kept from a real right step,
    // whose flash then ends before the restore.
    const Color right = Lamp();
    Advance(0.3f);
    const int sounds = SoundController::Instance().PlayedCount();
    machine->FullyActivate(false);
    EXPECT_EQ(SoundController::Instance().PlayedCount(), sounds);
    EXPECT_EQ(Lamp(), right);
    EXPECT_TRUE(machine->IsActivated());
    EXPECT_EQ(room->Activations, 1) << "and the room is saved again";
}

}  // namespace
}  // namespace hw::test
