/*
 * Builds the main menu, the game over screen and the credits, and registers each builder under its
 * scene name. A builder creates the controllers first, then the widgets, whose callbacks hold Refs
 * to those controllers, and last hands the finished panels and buttons back through setters. Two
 * small components add behaviour of their own: one steps back through the menu on Escape, the
 * other scrolls the credits. Panels that open later are built at once and left inactive.
 */
#include "game/scenes/MenuScenes.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/content/MenuScenery.h"
#include "game/presentation/SoundVolumeController.h"
#include "game/scenes/CreditsController.h"
#include "game/scenes/MainMenuController.h"
#include "game/scenes/MenuStyle.h"
#include "game/scenes/RestartMenuController.h"
#include "game/scenes/RunObjects.h"
#include "game/scenes/SettingsPanel.h"
#include "game/scenes/VersionTextController.h"

namespace hw {

namespace {
using MenuStyle::ButtonKind;

// Escape steps back out of the main menu's panels.
class MainMenuKeys : public Component {
public:
    // All three are filled in by BuildMainMenu. An empty Menu turns the key off, and an empty
    // panel counts as closed.
    Ref<MainMenuController> Menu;
    Ref<GameObject> AdditionalMenu;
    Ref<GameObject> ResetConfirmation;

protected:
    void Update() override {
        MainMenuController* menu = Menu.Get();
        if (!menu || !Input::GetKeyDown("Escape")) return;
        // The confirmation is checked first and only one branch runs, so each press goes back one
        // step: from the confirmation to the additional menu, then to the first screen. There
        // Escape does nothing.
        if (ResetConfirmation && ResetConfirmation->ActiveSelf()) menu->CancelResetButtonClicked();
        else if (AdditionalMenu && AdditionalMenu->ActiveSelf()) menu->CloseAdditionalMenuButtonClicked();
    }
};

void BuildMainMenu(Scene& scene) {
    EnsureRunObjects();
    BuildMenuScenery(scene, MenuMood::Ready);
    GameObject* controllers = scene.CreateObject("MainMenu");
    auto* menu = controllers->AddComponent<MainMenuController>();
    auto* restart = controllers->AddComponent<RestartMenuController>();
    auto* volume = controllers->AddComponent<SoundVolumeController>();
    // The button callbacks capture these Refs by value and test them when pressed, as the local
    // pointers end with this function.
    Ref<MainMenuController> m(menu);
    Ref<RestartMenuController> r(restart);

    GameObject* canvas = MenuStyle::Canvas("Canvas");
    // With no term the label gets no LocalizedText, which leaves its text to the
    // VersionTextController added below.
    Text* version = MenuStyle::Label(canvas, "VersionText", "", {0.9f, 0.04f}, {320, 50}, 34, MenuStyle::MutedTextColor);
    version->HorizontalAlign = HorizontalAlignment::Right;
    version->gameObject().AddComponent<VersionTextController>();

    // A full-size parent for the first screen, so the menu can hide the title and buttons together
    // while the version text, a child of the canvas, stays.
    GameObject* main = UI::CreateWidget("MainPanel", canvas);
    RectTransform::Of(*main).Stretch();
    menu->SetMainPanel(main);
    MenuStyle::TitleArt(main, "Title", "GameTitle", {0.5f, 0.8f}, 170);
    // Continue and New Game share one place on the screen. That works because ShowEntryButtons
    // shows exactly one of them.
    menu->SetContinueButton(MenuStyle::Button(main, "ContinueButton", "Continue", {0.5f, 0.52f}, [r] {
        if (r) r->Continue();
    }));
    menu->SetNewGameButton(MenuStyle::Button(main, "NewGameButton", "NewGame", {0.5f, 0.52f}, [r] {
        if (r) r->NewGame();
    }));
    MenuStyle::Button(main, "CreditsButton", "Credits", {0.5f, 0.38f}, [m] {
        if (m) m->CreditsButtonClicked();
    }, ButtonKind::Secondary);
    MenuStyle::Button(main, "AdditionalMenuButton", "AdditionalMenu", {0.5f, 0.24f}, [m] {
        if (m) m->AdditionalMenuButtonClicked();
    }, ButtonKind::Secondary);

    // A sibling of the main panel, not its child; otherwise hiding the main panel to open this one
    // would hide both.
    GameObject* more = MenuStyle::Panel(canvas, "AdditionalMenu", {0.5f, 0.46f}, {1640, 860});
    menu->SetAdditionalMenu(more);
    MenuStyle::Label(more, "AdditionalMenuTitle", "AdditionalMenu", {0.5f, 0.92f}, {1200, 100}, 72, MenuStyle::TitleColor);
    BuildSettings(more, {0.5f, 0.6f}, {1500, 400}, *volume);
    const Vec2 small = MenuStyle::SmallButtonSize;
    MenuStyle::Button(more, "ResetButton", "Reset", {0.14f, 0.25f}, [m] {
        if (m) m->ResetButtonClicked();
    }, ButtonKind::Danger, small);
    MenuStyle::Button(more, "RateUsButton", "RateUs", {0.38f, 0.25f}, [m] {
        if (m) m->RateUsButtonClicked();
    }, ButtonKind::Secondary, small);
    MenuStyle::Button(more, "InstagramButton", "Instagram", {0.62f, 0.25f}, [m] {
        if (m) m->InstagramButtonClicked();
    }, ButtonKind::Secondary, small);
    // The menu keeps this button so that ShowEntryButtons can show or hide it. The other links in
    // this row are always there and need no setter.
    menu->SetVkButton(MenuStyle::Button(more, "VkButton", "VK", {0.86f, 0.25f}, [m] {
        if (m) m->VKButtonClicked();
    }, ButtonKind::Secondary, small));
    MenuStyle::Button(more, "CloseAdditionalMenuButton", "Back", {0.5f, 0.09f}, [m] {
        if (m) m->CloseAdditionalMenuButtonClicked();
    }, ButtonKind::Primary, small);
    more->SetActive(false);

    // Centred on the same spot as the additional menu, which ResetButtonClicked hides before
    // showing this panel.
    GameObject* confirm = MenuStyle::Panel(canvas, "ResetConfirmationMenu", {0.5f, 0.46f}, {1240, 560});
    menu->SetResetConfirmationMenu(confirm);
    Text* question = MenuStyle::Label(confirm, "ResetQuestion", "ResetQuestion", {0.5f, 0.66f}, {1100, 260}, 56);
    question->Wrap = true;
    MenuStyle::Button(confirm, "AcceptResetButton", "AcceptReset", {0.28f, 0.2f}, [m] {
        if (m) m->AcceptResetButtonClicked();
    }, ButtonKind::Danger, small);
    MenuStyle::Button(confirm, "CancelResetButton", "CancelReset", {0.72f, 0.2f}, [m] {
        if (m) m->CancelResetButtonClicked();
    }, ButtonKind::Primary, small);
    confirm->SetActive(false);

    // Must follow the setters above: a button not yet handed to the menu would be skipped and keep
    // its current state.
    menu->ShowEntryButtons();

    // Sits on the controllers' object, so it goes on running while the panels are switched on and
    // off. It is added last because it needs both finished panels.
    auto* keys = controllers->AddComponent<MainMenuKeys>();
    keys->Menu = m;
    keys->AdditionalMenu.Reset(more);
    keys->ResetConfirmation.Reset(confirm);
}

void BuildGameOver(Scene& scene) {
    EnsureRunObjects();
    BuildMenuScenery(scene, MenuMood::Fallen);
    // This scene needs no controller of its own: both buttons call the RestartMenuController
    // directly.
    Ref<RestartMenuController> r(scene.CreateObject("GameOver")->AddComponent<RestartMenuController>());
    GameObject* canvas = MenuStyle::Canvas("Canvas");
    MenuStyle::Title(canvas, "Title", "GameOver", {0.5f, 0.72f}, 140);
    MenuStyle::Button(canvas, "ContinueButton", "Continue", {0.5f, 0.45f}, [r] {
        if (r) r->Continue();
    });
    MenuStyle::Button(canvas, "MainMenuButton", "MainMenu", {0.5f, 0.31f}, [r] {
        if (r) r->MainMenu();
    }, ButtonKind::Secondary);
}

// ---------------------------------------------------------------------------------------
// The credits: a roll of who made the game and what it is made with.

struct CreditLine {
    // Heading and Term hold a term to be translated, Plain holds text shown exactly as written,
    // and Gap shows nothing and only adds space.
    enum class Kind { Heading, Term, Plain, Gap } kind;
    const char* text;
};

// The order here is the order on screen, top to bottom. BuildCredits works out the positions and
// the total height from the kinds, so a line can be added or removed without touching any numbers.
const CreditLine c_Credits[] = {
    {CreditLine::Kind::Heading, "GameTitle"},
    {CreditLine::Kind::Gap, ""},
    {CreditLine::Kind::Heading, "CreditsMadeBy"},
    {CreditLine::Kind::Term, "CreditsTeam"},
    {CreditLine::Kind::Gap, ""},
    {CreditLine::Kind::Heading, "CreditsMusic"},
    {CreditLine::Kind::Term, "CreditsMusicText"},
    {CreditLine::Kind::Gap, ""},
    {CreditLine::Kind::Heading, "CreditsArt"},
    {CreditLine::Kind::Term, "CreditsArtText"},
    {CreditLine::Kind::Gap, ""},
    {CreditLine::Kind::Heading, "CreditsLibraries"},
    {CreditLine::Kind::Plain, "SDL2 \xe2\x80\x94 zlib License"},
    {CreditLine::Kind::Plain, "SDL2_mixer \xe2\x80\x94 zlib License"},
    {CreditLine::Kind::Plain, "libepoxy \xe2\x80\x94 MIT License"},
    {CreditLine::Kind::Plain, "Bullet Physics \xe2\x80\x94 zlib License"},
    {CreditLine::Kind::Plain, "SQLite \xe2\x80\x94 Public Domain"},
    {CreditLine::Kind::Plain, "JSON for Modern C++ (nlohmann/json) \xe2\x80\x94 MIT License"},
    {CreditLine::Kind::Plain, "stb_truetype, stb_image_write \xe2\x80\x94 MIT License or Public Domain"},
    {CreditLine::Kind::Plain, "DejaVu Fonts \xe2\x80\x94 Bitstream Vera Fonts License"},
    {CreditLine::Kind::Gap, ""},
    {CreditLine::Kind::Heading, "CreditsThanks"},
};

// Rolls its content up the screen and round again: once its last line has left at the top, its
// first comes in at the bottom, however tall the screen, so the roll never stands empty.
class CreditsRoll : public Component {
public:
    float Speed = 55;  // reference units a second
    // Set by BuildCredits after it has laid out the lines. It decides when the roll starts again.
    float Height = 0;  // of the content

protected:
    void Update() override {
        RectTransform& rect = RectTransform::Of(gameObject());
        // The roll hangs from the top edge of the screen by its own top edge. At 0 its first line
        // touches the top of the screen, at Height its last line has just gone past it, and
        // negative values lie lower down.
        float y = rect.AnchoredPosition.y + Speed * Time::DeltaTime();
        if (y > Height) {
            const Canvas* canvas = rect.GetCanvas();
            // Minus the canvas height puts the roll's top at the bottom edge of the screen. The
            // size is read anew at each wrap, so a resized window is taken into account; 1080
            // stands in when there is no canvas.
            y = -(canvas ? canvas->CanvasSize().y : 1080.0f);
        }
        rect.AnchoredPosition.y = y;
    }
};

void BuildCredits(Scene& scene) {
    EnsureRunObjects();
    MenuStyle::Backdrop(scene, MenuStyle::Background);
    GameObject* canvas = MenuStyle::Canvas("Canvas");
    auto* credits = scene.CreateObject("Credits")->AddComponent<CreditsController>();

    GameObject* roll = UI::CreateWidget("CreditsRoll", canvas);
    RectTransform& rollRect = RectTransform::Of(*roll);
    rollRect.AnchorMin = rollRect.AnchorMax = {0.5f, 1};
    rollRect.Pivot = {0.5f, 1};
    // The height can stay 0 because the lines are placed by offsets from the top edge and simply
    // hang below it.
    rollRect.SizeDelta = {1600, 0};
    float y = 0;
    int index = 0;
    for (const CreditLine& line : c_Credits) {
        const bool heading = line.kind == CreditLine::Kind::Heading;
        // The present list has 6 headings, 11 text lines and 5 gaps: 660 + 880 + 300 = 1840 units.
        // From the start at -260, at 55 units a second, the first wrap comes after about 38
        // seconds.
        const float height = line.kind == CreditLine::Kind::Gap ? 60.0f : heading ? 110.0f : 80.0f;
        if (line.kind != CreditLine::Kind::Gap) {
            const std::string name = "CreditsLine" + std::to_string(++index);
            // A plain line is passed without a term, so no LocalizedText is attached that would
            // treat its text as a term. The text itself is set below.
            Text* text = MenuStyle::Label(roll, name, line.kind == CreditLine::Kind::Plain ? "" : line.text, {0.5f, 1},
                                          {1600, height}, heading ? 76.0f : 50.0f,
                                          heading ? MenuStyle::TitleColor : MenuStyle::TextColor);
            // The offset is to the middle of the line, hence the half height. The first heading
            // sits at -55; after it and a gap y is 170, so the second heading sits at -225.
            RectTransform::Of(text->gameObject()).AnchoredPosition = {0, -y - height / 2};
            if (line.kind == CreditLine::Kind::Plain) text->SetText(line.text);
        }
        y += height;
    }
    auto* rolling = roll->AddComponent<CreditsRoll>();
    rolling->Height = y;
    // The roll starts with its first lines already on screen.
    rollRect.AnchoredPosition = {0, -260};

    Ref<CreditsController> c(credits);
    // Created after the roll on the same canvas, so it lies above the lines passing behind it.
    GameObject* close = MenuStyle::Button(canvas, "CloseButton", "Close", {0.5f, 0.09f}, [c] {
        if (c) c->GoMainMenu();
    }, ButtonKind::Primary, MenuStyle::SmallButtonSize);
    // Grows from a fifth of full size in 0.2 seconds; "ScaleOut" takes the same time to shrink to
    // nothing. Both leave z at 1.
    auto scaleIn = std::make_shared<AnimationClip>("ScaleIn");
    scaleIn->Scale("", {{0, Vec3(0.2f, 0.2f, 1)}, {0.2f, Vec3(1, 1, 1)}});
    auto scaleOut = std::make_shared<AnimationClip>("ScaleOut");
    scaleOut->Scale("", {{0, Vec3(1, 1, 1)}, {0.2f, Vec3(0, 0, 1)}});
    // A single key holds the scale at zero, which is also where "ScaleOut" ends.
    auto hidden = std::make_shared<AnimationClip>("Hidden");
    hidden->Scale("", {{0, Vec3(0, 0, 1)}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Hidden", hidden).AddState("ScaleIn", scaleIn).AddState("ScaleOut", scaleOut);
    close->AddComponent<Animator>()->SetController(controller);
    // Inactive from the first frame, so the credits open without a button until the controller
    // shows it.
    close->SetActive(false);
    credits->SetCloseButton(close);
}
}  // namespace

// Scenes are loaded by these names, as MainMenuController does with "CreditsScene", so a name
// changed here must change there too.
void RegisterMenuScenes(Runtime& runtime) {
    runtime.RegisterScene("MainMenuScene", BuildMainMenu);
    runtime.RegisterScene("GameOverScene", BuildGameOver);
    runtime.RegisterScene("CreditsScene", BuildCredits);
}

}  // namespace hw
