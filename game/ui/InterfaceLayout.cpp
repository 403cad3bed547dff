/*
 * Builds the HUD's widgets in code and hands them to the controllers that run them. BuildInterface
 * makes the elements that stand on the screen, has BuildMenus prepare the menus, and passes the
 * results to InterfaceController; BuildMessages does the same for the message panels and
 * UIMessageSystem. Menus and the two larger messages come in two steps: an empty, inactive root at
 * once, and its contents from a callback when it is first needed. Callbacks that build later hold
 * a Ref to their owner and do nothing once it is gone. Children are added from back to front, so
 * the order of the calls is also the drawing order.
 */
#include "game/ui/InterfaceLayout.h"

#include <array>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/display/ModalPanel.h"
#include "game/display/PartsCounter.h"
#include "game/display/UIMessageSystem.h"
#include "game/platform/Localizer.h"
#include "game/presentation/SoundController.h"
#include "game/puzzle/FishFeedMenuController.h"
#include "game/ui/CombatHud.h"
#include "game/ui/CraftingMenuController.h"
#include "game/ui/HudStyle.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/InterfaceController.h"
#include "game/ui/InventoryMenuController.h"
#include "game/ui/MapCellController.h"
#include "game/ui/MapMenuController.h"

namespace hw {

namespace {
namespace S = HudStyle;

// Taps are off unless asked for, so a decorative image laid over a button does not swallow its
// taps. Buttons and panel backdrops pass true.
UiImage* AddImage(GameObject* widget, Color color, SpriteShape shape = SpriteShape::Solid, bool takesTaps = false) {
    auto* image = widget->AddComponent<UiImage>();
    image->Color = color;
    image->Sprite = shape;
    image->RaycastTarget = takesTaps;
    return image;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Color color = S::TextLight) {
    Text* label = UI::CreateLabel(name, parent, text, size);
    label->Color = color;
    return label;
}

// `anchor` is a point in the parent given as fractions, x from the left and y from the bottom:
// {0.5, 0.76} is the middle of the width at 76% of the height. `size` is in canvas units and is
// not a share of the parent.
GameObject* Widget(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size) {
    GameObject* widget = UI::CreateWidget(name, parent);
    RectTransform::Of(*widget).SetAnchor(anchor, size);
    return widget;
}

// A button with a caption; presses click (the interface's own sound) and run `press`.
GameObject* MakeButton(GameObject* parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 size,
                       Color color, std::function<void()> press = {}) {
    GameObject* button = Widget(name, parent, anchor, size);
    AddImage(button, color, SpriteShape::RoundedRect, true);
    auto* widget = button->AddComponent<Button>();
    // The sound has its own listener, so a button made without `press` still clicks.
    widget->AddListener([] { SoundController::Instance().ButtonClick(); });
    // An empty std::function is left out, because calling one throws std::bad_function_call.
    if (press) widget->AddListener(std::move(press));
    Label(button, name + "Label", caption, S::LabelSize);
    return button;
}

// A button with an icon beside its caption; presses click and run `press`.
GameObject* IconButton(GameObject* parent, const std::string& name, HudIcon icon, const std::string& caption, Vec2 anchor,
                       Vec2 size, Color color, Color captionColor = S::TextLight, bool hidden = false) {
    // No action is given here: Use, Buy and Take get theirs when InterfaceController::Start binds
    // them. The next line relies on IconCaptionButton having put a Button on the object it
    // returns.
    GameObject* button = HudWidgets::IconCaptionButton(parent, name, icon, caption, anchor, size, color, captionColor, hidden);
    button->GetComponent<Button>()->AddListener([] { SoundController::Instance().ButtonClick(); });
    return button;
}

// "ScaleIn" grows an icon from nothing when it is gained; "Blinking" breathes a map icon.
std::shared_ptr<const AnimatorController> ScaleIn() {
    // Built on the first call and shared by each widget that asks later; it is const, so one
    // widget cannot change the clip for the others.
    static std::shared_ptr<const AnimatorController> s_controller = [] {
        auto grow = std::make_shared<AnimationClip>(InterfaceController::ScaleInState);
        // Starts at a tenth of full size, overshoots to 1.2 at 0.25 and settles at 1 by 0.35. The
        // last key has to be the resting size, or the icon would stay enlarged.
        grow->Scale("", {{0.0f, Vec3(0.1f, 0.1f, 1.0f)}, {0.25f, Vec3(1.2f, 1.2f, 1.0f)}, {0.35f, Vec3::One()}});
        auto controller = std::make_shared<AnimatorController>();
        // "Shown" has no clip, so nothing moves the widget in that state. The other name is the
        // constant that SetIconActive plays, which keeps the two in step.
        controller->AddState("Shown", nullptr).AddState(InterfaceController::ScaleInState, grow);
        return controller;
    }();
    return s_controller;
}

std::shared_ptr<const AnimatorController> Blinking() {
    static std::shared_ptr<const AnimatorController> s_controller = [] {
        auto blink = std::make_shared<AnimationClip>(MapMenuController::BlinkingState, true);
        // The last key equals the first, so one breath runs into the next without a jump: full
        // size, 0.55 at 0.35, full size again at 0.7.
        blink->Scale("", {{0.0f, Vec3::One()}, {0.35f, Vec3(0.55f, 0.55f, 1.0f)}, {0.7f, Vec3::One()}});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Still", nullptr).AddState(MapMenuController::BlinkingState, blink);
        return controller;
    }();
    return s_controller;
}

// "HorizontalOpening" unfolds a message from a line.
std::shared_ptr<const AnimatorController> Opening() {
    static std::shared_ptr<const AnimatorController> s_controller = [] {
        auto open = std::make_shared<AnimationClip>(UIMessageSystem::OpeningState);
        // Only the height changes. A window 560 high starts as a line of 560 * 0.05 = 28 at full
        // width and is fully open at 0.18.
        open->Scale("", {{0.0f, Vec3(1.0f, 0.05f, 1.0f)}, {0.18f, Vec3::One()}});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Shown", nullptr).AddState(UIMessageSystem::OpeningState, open);
        return controller;
    }();
    return s_controller;
}

// "Crafted" pops a recipe's crafted look.
std::shared_ptr<const AnimatorController> CraftedPop() {
    static std::shared_ptr<const AnimatorController> s_controller = [] {
        auto pop = std::make_shared<AnimationClip>("Crafted");
        // Starts at 0.6 instead of near nothing, so the card seems to jump forward rather than to
        // appear. The state's name is a literal here, so whatever plays it must spell it the same
        // way.
        pop->Scale("", {{0.0f, Vec3(0.6f, 0.6f, 1.0f)}, {0.2f, Vec3(1.15f, 1.15f, 1.0f)}, {0.3f, Vec3::One()}});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Shown", nullptr).AddState("Crafted", pop);
        return controller;
    }();
    return s_controller;
}

// Interface animations go on while a panel pauses the game.
void Animate(GameObject* widget, std::shared_ptr<const AnimatorController> controller) {
    auto* animator = widget->AddComponent<Animator>();
    animator->UnscaledTime = true;
    animator->SetController(std::move(controller));
}

GameObject* Icon(GameObject* parent, const std::string& name, Vec2 anchor, HudIcon shape, Color color) {
    GameObject* icon = HudWidgets::IconImage(parent, name, shape, anchor, S::IconSize, color);
    Animate(icon, ScaleIn());
    // Inactive until InterfaceController finds the key in the inventory or is told of a gain, so
    // no key shows in a room entered without one.
    icon->SetActive(false);
    return icon;
}

// A panel over the game: the dimmed screen (which takes every tap meant for the HUD below)
// and a window in its middle. Hidden until opened.
struct Panel {
    // Plain pointers into the scene, not owned, for use while a panel is being filled. Menu
    // controllers go on `root`, the object that is switched on and off; titles and buttons go in
    // `window`.
    GameObject* root;
    GameObject* window;
};
GameObject* PanelRoot(GameObject* canvas, const std::string& name) {
    GameObject* root = UI::CreateWidget(name, canvas);
    // Put away before anything is added, so that the parts wake when the panel first opens and not
    // while it is being built.
    root->SetActive(false);
    RectTransform::Of(*root).Stretch();
    return root;
}
// The dimmed screen and the window on a root from PanelRoot.
Panel FillPanel(GameObject* root, Vec2 windowSize, bool modal) {
    const std::string& name = root->Name();
    // The backdrop is an image on the root itself, which fills the canvas. It must take taps, or
    // they would pass through to the HUD's buttons around the window.
    AddImage(root, S::Backdrop, SpriteShape::Solid, true);
    // InterfaceController::OnTop looks for this component. The five menus pass true; the medium
    // and big messages pass false.
    if (modal) root->AddComponent<ModalPanel>();
    // Both rectangles share one centre and this one is 8 larger each way, so a border of 4 shows
    // on each side: a window of 1100 by 560 gets an edge of 1108 by 568. It has to be added before
    // the window, which covers its middle.
    GameObject* edge = Widget(name + "Edge", root, {0.5f, 0.5f}, windowSize + Vec2{8, 8});
    AddImage(edge, S::WindowEdge);
    GameObject* window = Widget(name + "Window", root, {0.5f, 0.5f}, windowSize);
    AddImage(window, S::Window);
    return {root, window};
}

// A menu whose root stands in the canvas from the start and whose contents `fill` builds when
// the HUD first opens it (most rooms are left without opening it).
template <class Fill>
void LazyMenu(GameObject* canvas, const std::string& name, InterfaceController& hud,
              void (InterfaceController::*set)(GameObject*, LazyPanel::Fill), Fill fill) {
    // `fill` may run long after this function has returned, so the callback holds a Ref and checks
    // it. `set` is a pointer to the setter that receives the root, which lets one function serve
    // all the menus.
    Ref<InterfaceController> owner(&hud);
    (hud.*set)(PanelRoot(canvas, name), [owner, fill](GameObject& root) {
        if (owner) fill(root, *owner);
    });
}

// Makes a strip across the top of its parent. The anchors span the full width and the size is
// added to that span, so in a window 1720 wide the title is 1720 - 40 = 1680 wide. It is 100 high,
// and its top lies 20 below the window's.
Text* Title(GameObject* window, const std::string& name, const std::string& text) {
    GameObject* holder = UI::CreateWidget(name, window);
    auto& rect = RectTransform::Of(*holder);
    rect.AnchorMin = {0, 1};
    rect.AnchorMax = {1, 1};
    rect.Pivot = {0.5f, 1};
    rect.SizeDelta = {-40, 100};
    rect.AnchoredPosition = {0, -20};
    Text* title = holder->AddComponent<Text>();
    title->SetText(text);
    title->FontSize = S::TitleSize;
    title->HorizontalAlign = HorizontalAlignment::Center;
    title->VerticalAlign = VerticalAlignment::Middle;
    title->Color = S::TextLight;
    return title;
}

void CloseButton(GameObject* window, const std::string& name, std::function<void()> close) {
    GameObject* button = MakeButton(window, name, "X", {1, 1}, S::CloseButtonSize, S::CloseButton, std::move(close));
    // The button is anchored to the top right corner, where it would hang half outside the window.
    // The shift brings it 70 in from both edges: in a window of 1720 by 1000 it is centred at
    // 1650, 930.
    RectTransform::Of(*button).AnchoredPosition = {-70, -70};
}

// One map cell: the theme tint, the inner image with the exits around it, the dark look,
// and the icon with its glyph.
MapCellController* MakeMapCell(GameObject& grid) {
    // Each call makes one complete cell under `grid`. The layers are, from the back: theme colour,
    // inner field, open sides, doors, the dark cover and the icon. The icon comes after the cover
    // so that it can still be seen on a darkened cell.
    GameObject* cell = UI::CreateWidget("MapCell", &grid);
    auto* controller = cell->AddComponent<MapCellController>();
    GameObject* super = UI::CreateWidget("SuperBackground", cell);
    RectTransform::Of(*super).Stretch();
    UiImage* superImage = AddImage(super, Color::White(), SpriteShape::RoundedRect);
    GameObject* back = UI::CreateWidget("Background", cell);
    // The inset leaves a frame 12 wide in the theme colour, which reads as the room's wall.
    RectTransform::Of(*back).Stretch(12);
    UiImage* backImage = AddImage(back, S::MapCellInner, SpriteShape::RoundedRect);

    // Sides in the order Up, Right, Down, Left: where each sits and how it lies.
    const std::array<Vec2, 4> anchors{Vec2{0.5f, 1.0f}, Vec2{1.0f, 0.5f}, Vec2{0.5f, 0.0f}, Vec2{0.0f, 0.5f}};
    const std::array<const char*, 4> names{"Up", "Right", "Down", "Left"};
    std::array<GameObject*, 4> exits{};
    std::array<GameObject*, 4> open{};
    for (size_t i = 0; i < 4; ++i) {
        // Up and Down lie along a horizontal edge, so their pieces are wide and low; Right and
        // Left swap the two measures.
        const bool across = i == 0 || i == 2;
        // An open side: the inner colour reaches the edge, so no wall shows there.
        open[i] = Widget(std::string("Open") + names[i], cell, anchors[i], across ? Vec2{90, 30} : Vec2{30, 70});
        // The piece is centred on the cell's edge and 30 deep, so it reaches 15 inward and covers
        // the frame of 12 completely. Any depth under 24 would leave a strip of wall.
        AddImage(open[i], S::MapOpenSide);
        open[i]->SetActive(false);
        // A door: a bright notch across the edge.
        exits[i] = Widget(std::string("Exit") + names[i], cell, anchors[i], across ? Vec2{44, 26} : Vec2{26, 44});
        // Made after the open side at the same place, so the door is drawn over it. Its depth of
        // 26 reaches 13 inward, also past the frame.
        AddImage(exits[i], S::MapExit, SpriteShape::RoundedRect);
        exits[i]->SetActive(false);
    }
    GameObject* hidden = UI::CreateWidget("HiddenBackground", cell);
    RectTransform::Of(*hidden).Stretch();
    AddImage(hidden, S::MapCellHidden, SpriteShape::RoundedRect);
    hidden->SetActive(false);

    GameObject* icon = Widget("Icon", cell, {0.5f, 0.5f}, {56, 56});
    AddImage(icon, Color::White(), SpriteShape::Circle);
    Animate(icon, Blinking());
    // A child of the icon, so the blinking scale carries the character along with the shape.
    Text* glyph = Label(icon, "IconText", "", 76);
    glyph->gameObject().SetActive(false);
    icon->SetActive(false);

    // The arrays keep the order Up, Right, Down, Left, and the controller receives no names with
    // them, so a change of order here must be matched there.
    controller->SetBackgroundImage(backImage, exits, open);
    controller->SetSuperBackgroundImage(superImage);
    controller->SetHiddenBackground(hidden);
    return controller;
}

// Runs while the root is still inactive: Toggle gets the filled menu first and switches it on
// afterwards. The controller therefore wakes with its cell maker, caption and icons already in
// place.
void FillMapMenu(GameObject& root, InterfaceController& hud) {
    Panel panel = FillPanel(&root, {1720, 1000}, true);
    auto* map = panel.root->AddComponent<MapMenuController>();
    GameObject* caption = UI::CreateWidget("TeleportText", panel.window);
    // The title sits in a holder of its own, so the question can be shown or hidden as one object.
    // The holder is stretched over the window because Title measures from its parent's top edge.
    Title(caption, "TeleportTitle", Localizer::Get("ChooseTeleport"))->Color = S::MapQuestion;
    RectTransform::Of(*caption).Stretch();
    GameObject* grid = UI::CreateWidget("Grid", panel.root);
    RectTransform& rect = RectTransform::Of(*grid);
    // The grid hangs from the root, so the fractions are of the whole canvas, not of the window.
    // Set a little below the middle, it leaves room for the caption; (1720 - 1536) / 2 = 92 stay
    // free at each side.
    rect.SetAnchor({0.5f, 0.47f}, {1536, 816});
    // OpenMap toggles, so from inside the open map it closes it. The inventory's close button
    // works the same way.
    CloseButton(panel.window, "OpenMapButton", [&hud] { hud.OpenMap(); });

    // The function itself is passed, not a finished cell, so each call yields a separate set of
    // widgets.
    map->SetMapCellTemplate(MakeMapCell);
    map->SetTeleportText(caption);
    // Each entry gives a shape, its colour and the text for the glyph. A new kind of icon needs a
    // shape and colour that can be told from these at the size of a cell's icon, 56 by 56.
    map->_iconHome = {SpriteShape::Diamond, {0.45f, 0.95f, 0.55f, 1}, ""};
    map->_iconBombShop = {SpriteShape::Circle, {1.0f, 0.55f, 0.15f, 1}, ""};
    map->_iconPharmacy = {SpriteShape::Plus, {1.0f, 0.35f, 0.35f, 1}, ""};
    map->_iconHeal = {SpriteShape::Heart, {1.0f, 0.40f, 0.50f, 1}, ""};
    map->_iconTeleport = {SpriteShape::Ring, {0.35f, 0.85f, 1.0f, 1}, ""};
    map->_iconEvil = {SpriteShape::Star, {0, 0, 0, 1}, ""};
    map->_iconWrench = {SpriteShape::Triangle, {0.95f, 0.80f, 0.30f, 1}, ""};
    map->_iconCurrentRoom = {SpriteShape::Circle, Color::White(), ""};
    map->_iconQuestion = {SpriteShape::Circle, S::MapQuestion, "?"};
    map->_iconLocked = {SpriteShape::Cross, {0.95f, 0.35f, 0.30f, 1}, ""};
}

// An inventory entry: the type's name and, in its badge, the count.
GameObject* MakeInventoryCell(GameObject& grid) {
    GameObject* cell = UI::CreateWidget("InventoryButton", &grid);
    AddImage(cell, S::InventoryCell, SpriteShape::RoundedRect, true);
    cell->AddComponent<Button>()->AddListener([] { SoundController::Instance().ButtonClick(); });
    cell->AddComponent<InventoryButtonController>();
    Text* title = Label(cell, "TitleText", "", 34);
    title->HorizontalAlign = HorizontalAlignment::Center;
    // A long type name is drawn smaller on one line, not broken inside the word.
    title->Wrap = false;
    title->ShrinkToFit = true;
    // The badge overhangs the cell's top right corner slightly. In a cell of 330 by 130 its centre
    // is at 297, 104, so it ends at 337 and 132, that is 7 and 2 outside, well within the spacing
    // of 16.
    GameObject* badge = Widget("CountBackground", cell, {0.9f, 0.8f}, {80, 56});
    AddImage(badge, S::Coins, SpriteShape::RoundedRect);
    Label(badge, "CountText", "", 36, S::TextDark);
    return cell;
}

void FillInventoryMenu(GameObject& root, InterfaceController& hud) {
    Panel panel = FillPanel(&root, {1500, 900}, true);
    auto* inventory = panel.root->AddComponent<InventoryMenuController>();
    Title(panel.window, "InventoryTitle", Localizer::Get("Inventory"));
    GameObject* health = Widget("HealthValueText", panel.window, {0.5f, 0.83f}, {900, 70});
    Text* healthText = health->AddComponent<Text>();
    healthText->FontSize = S::BodySize;
    healthText->HorizontalAlign = HorizontalAlignment::Center;
    healthText->Color = S::TextDim;
    GameObject* grid = UI::CreateWidget("Grid", panel.root);
    RectTransform::Of(*grid).SetAnchor({0.5f, 0.43f}, {1380, 620});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    // Four cells fit in a row, 4 * 330 + 3 * 16 = 1368 of 1380, and four rows in the height, 4 *
    // 130 + 3 * 16 = 568 of 620. The grid thus has room for 16 entries; a larger cell or gap soon
    // costs a column.
    layout->CellSize = {330, 130};
    layout->Spacing = {16, 16};
    CloseButton(panel.window, "OpenInventoryButton", [&hud] { hud.OpenInventory(); });
    inventory->SetHealthValueText(healthText);
    inventory->SetCellTemplate(MakeInventoryCell);
}

void FillCraftingMenu(GameObject& root, InterfaceController& hud) {
    Panel panel = FillPanel(&root, {1600, 820}, true);
    auto* crafting = panel.root->AddComponent<CraftingMenuController>();
    Title(panel.window, "CraftingTitle", Localizer::Get("Workbench"));
    // The order is a contract: a recipe's place here, counted from 1, is the number given to
    // GetPrice and ButtonClicked. Moving a name without the rest would show one recipe at the
    // price of another.
    const std::array<const char*, 4> recipes{"RecipeSword2", "RecipePistol2", "RecipeBackpack", "RecipePersonalTeleport"};
    std::array<CraftingMenuButtonController*, 4> buttons{};
    for (int i = 0; i < 4; ++i) {
        const int number = i + 1;
        const std::string name = "CraftingButton" + std::to_string(number);
        // The centres are at 0.125, 0.375, 0.625 and 0.875 of the width. In a window of 1600 they
        // stand 400 apart, which leaves 60 between cards 340 wide.
        GameObject* button = Widget(name, panel.window, {0.125f + 0.25f * static_cast<float>(i), 0.45f}, {340, 480});
        AddImage(button, Color(1, 1, 1, 0.08f), SpriteShape::RoundedRect, true);
        // Both values are copied into the listener, since the loop's variables are gone by the
        // time of a tap. The controller sits on the root above this button.
        button->AddComponent<Button>()->AddListener([crafting, number] { crafting->ButtonClicked(number); });
        // Builds one full look of the card: background, recipe name and a footer. It captures by
        // reference and is called only within this turn of the loop.
        auto node = [&](const char* nodeName, Color color, const std::string& caption, const std::string& footer) {
            GameObject* look = UI::CreateWidget(nodeName, button);
            RectTransform::Of(*look).Stretch(8);
            AddImage(look, color, SpriteShape::RoundedRect);
            Text* text = Label(look, std::string(nodeName) + "Text", caption, S::BodySize);
            text->Wrap = true;
            GameObject* foot = Widget(std::string(nodeName) + "Footer", look, {0.5f, 0.14f}, {300, 80});
            Label(foot, std::string(nodeName) + "FooterText", footer, S::LabelSize, S::Coins);
            return look;
        };
        const std::string recipe = Localizer::Get(recipes[static_cast<size_t>(i)]);
        const std::string price = std::to_string(CraftingMenuController::GetPrice(number));
        // The three looks cover the same area, and none is hidden here. SetNodes takes them in the
        // order enabled, locked, activated, and the choice of the visible one is left to the
        // card's controller.
        GameObject* enabled = node("EnabledNode", S::RecipeAvailable, recipe, price);
        GameObject* locked = node("LockedNode", S::RecipeLocked, recipe, Localizer::Get("Locked"));
        GameObject* activated = node("ActivatedNode", S::RecipeCrafted, recipe, Localizer::Get("Crafted"));
        Animate(activated, CraftedPop());
        auto* controller = button->AddComponent<CraftingMenuButtonController>();
        controller->SetNodes(enabled, locked, activated);
        buttons[static_cast<size_t>(i)] = controller;
    }
    // Passed on only after the loop, when no entry is null any more; index 0 holds the card with
    // number 1.
    crafting->SetButtons(buttons);
    CloseButton(panel.window, "CloseCraftingMenuButton", [&hud] { hud.CloseCraftingMenu(); });
}

// The stand's three packs side by side, free to take; a thank-you pops in over them.
void FillFishFeedMenu(GameObject& root, InterfaceController& hud) {
    Panel feed = FillPanel(&root, {1300, 700}, true);
    auto* menu = feed.root->AddComponent<FishFeedMenuController>();
    Title(feed.window, "FishFeedTitle", Localizer::Get("FishFeed"));
    const std::array<const char*, 3> packs{"FishFeedRegular", "FishFeedTasty", "FishFeedPremium"};
    const std::array<Color, 3> colors{S::FeedRegular, S::FeedTasty, S::FeedPremium};
    for (int i = 0; i < 3; ++i) {
        const int number = i + 1;
        // The packs are numbered from 1, in the order of `packs` and `colors`. Their centres at
        // 0.2, 0.5 and 0.8 of 1300 are 260, 650 and 1040, so packs 340 wide stand 50 apart.
        GameObject* pack = MakeButton(feed.window, "FishFeedButton" + std::to_string(number),
                                      Localizer::Get(packs[static_cast<size_t>(i)]),
                                      {0.2f + 0.3f * static_cast<float>(i), 0.52f}, {340, 260}, colors[static_cast<size_t>(i)],
                                      [menu, number] { menu->ButtonClicked(number); });
        // MakeButton gives each button a label, so the result is used without a test. The argument
        // admits inactive objects to the search, which matters because the menu is filled before
        // it is switched on.
        Text* caption = pack->GetComponentInChildren<Text>(true);
        caption->Color = S::TextDark;
        caption->Wrap = true;
    }
    GameObject* thanks = Widget("ThankYouObject", feed.window, {0.5f, 0.13f}, {560, 90});
    AddImage(thanks, S::UseButton, SpriteShape::RoundedRect);
    Label(thanks, "ThankYouText", Localizer::Get("ThankYou"), S::BodySize);
    // The clip is the one the key icons use. The object stays hidden until the menu's controller,
    // which receives it below, shows it.
    Animate(thanks, ScaleIn());
    thanks->SetActive(false);
    menu->SetThankYouObject(thanks);
    CloseButton(feed.window, "CloseFishFeedMenuButton", [&hud] { hud.CloseFishFeedMenu(); });
}

// This menu has no controller of its own: both buttons call the HUD directly. Opening the store
// page does not close the menu; that takes the close button or another way out.
void FillRateUsMenu(GameObject& root, InterfaceController& hud) {
    Panel rate = FillPanel(&root, {1100, 560}, true);
    Title(rate.window, "RateUsTitle", Localizer::Get("RateUsTitle"));
    GameObject* text = Widget("RateUsText", rate.window, {0.5f, 0.55f}, {960, 200});
    Label(text, "RateUsTextLabel", Localizer::Get("RateUsText"), S::BodySize);
    MakeButton(rate.window, "RateUsButton", Localizer::Get("RateUs"), {0.5f, 0.2f}, {420, 120}, S::UseButton,
               [&hud] { hud.RateUsButtonClicked(); });
    CloseButton(rate.window, "CloseRateUsMenuButton", [&hud] { hud.CloseRateUsMenu(); });
}

// The menus hang from `canvas`, while the HUD's elements hang from `mainCanvas`, the object that
// ShowMainCanvas switches. Only the inactive roots are made here.
void BuildMenus(GameObject* canvas, InterfaceController& hud) {
    using I = InterfaceController;
    LazyMenu(canvas, "MapMenu", hud, &I::SetMapMenu, FillMapMenu);
    LazyMenu(canvas, "InventoryMenu", hud, &I::SetInventoryMenu, FillInventoryMenu);
    LazyMenu(canvas, "CraftingMenu", hud, &I::SetCraftingMenu, FillCraftingMenu);
    LazyMenu(canvas, "RateUsMenu", hud, &I::SetRateUsMenu, FillRateUsMenu);
    LazyMenu(canvas, "FishFeedMenu", hud, &I::SetFishFeedMenu, FillFishFeedMenu);
}
}  // namespace

// The returned pointer is not an owner; the component belongs to the object created in the scene.
UIMessageSystem* BuildMessages(Scene& scene, GameObject* canvas) {
    auto* messages = scene.CreateObject("UIMessageSystem")->AddComponent<UIMessageSystem>();

    // Small: a strip under the top bar that hides itself.
    GameObject* small = Widget("SmallMessagePanel", canvas, {0.5f, 0.76f}, {1000, 120});
    small->SetActive(false);
    // This image takes no taps, so the strip does not block what lies under it while a message is
    // up.
    AddImage(small, S::SmallMessageBack, SpriteShape::RoundedRect);
    Animate(small, Opening());
    GameObject* smallIcon = Widget("SmallMessageIcon", small, {0.07f, 0.5f}, {80, 80});
    UiImage* smallIconImage = AddImage(smallIcon, Color::White());
    Text* smallText = Label(small, "SmallMessageText", "", 52);

    // Medium: a notice with an icon; Enter, Escape or its button closes it. Built when the first
    // one shows, like the big one.
    Ref<UIMessageSystem> owner(messages);
    messages->SetMediumMessagePanel(PanelRoot(canvas, "MediumMessagePanel"), [owner](GameObject& root) {
        if (!owner) return;
        UIMessageSystem* system = owner.Get();
        Panel medium = FillPanel(&root, {1200, 560}, false);
        // The animation is on the window and not on the root, so the backdrop covers the screen at
        // full size at once and only the window unfolds.
        Animate(medium.window, Opening());
        GameObject* mediumIcon = Widget("MediumMessageIconImage", medium.window, {0.5f, 0.74f}, {150, 150});
        UiImage* mediumIconImage = AddImage(mediumIcon, S::Coins);
        GameObject* mediumTextHolder = Widget("MediumMessageTextHolder", medium.window, {0.5f, 0.42f}, {1080, 180});
        Text* mediumText = Label(mediumTextHolder, "MediumMessageText", "", 54);
        MakeButton(medium.window, "HideMediumMessageButton", "OK", {0.5f, 0.14f}, {300, 110}, S::MenuButton,
                   [owner] { if (owner) owner->HideMediumMessage(); });
        // Before this point the system has no text or icon to write to, so a notice's content can
        // be set only once its panel has been built.
        system->SetMediumMessageText(mediumText);
        system->SetMediumMessageIconImage(mediumIconImage);
    });

    // Big: a letter with its sender line.
    messages->SetBigMessagePanel(PanelRoot(canvas, "BigMessagePanel"), [owner](GameObject& root) {
        if (!owner) return;
        UIMessageSystem* system = owner.Get();
        Panel big = FillPanel(&root, {1500, 860}, false);
        Animate(big.window, Opening());
        GameObject* fromHolder = Widget("BigMessageFromHolder", big.window, {0.5f, 0.88f}, {1380, 90});
        Text* fromText = Label(fromHolder, "BigMessageFromText", "", S::BodySize, S::TextDim);
        fromText->HorizontalAlign = HorizontalAlignment::Left;
        // The heights are fitted closely. In a window of 860 the sender line spans about 712 to
        // 802, this block 150 to 710 and the button 31 to 141, so making one taller means moving
        // its neighbour.
        GameObject* bigTextHolder = Widget("BigMessageTextHolder", big.window, {0.5f, 0.5f}, {1380, 560});
        Text* bigText = Label(bigTextHolder, "BigMessageText", "", S::BodySize);
        bigText->HorizontalAlign = HorizontalAlignment::Left;
        // Aligned to the top so that a short letter begins right under its sender instead of
        // floating in the middle.
        bigText->VerticalAlign = VerticalAlignment::Top;
        MakeButton(big.window, "CloseBigMessageButton", "OK", {0.5f, 0.1f}, {300, 110}, S::MenuButton,
                   [owner] { if (owner) owner->CloseBigMessage(); });
        system->SetBigMessageText(bigText);
        system->SetBigMessageFromText(fromText);
    });

    messages->SetSmallMessagePanel(small);
    messages->SetSmallMessageText(smallText);
    messages->SetSmallMessageIconImage(smallIconImage);
    return messages;
}

// Must run before the HUD's Start, which binds and updates only the elements it has been given by
// then.
void BuildInterface(Scene&, GameObject* canvas, GameObject* mainCanvas, InterfaceController& hud) {
    // Use and Buy share the place left of the action buttons; Take sits above them.
    // Use and Buy show when something usable stands in front of the hero.
    GameObject* use = IconButton(mainCanvas, "UseButton", HudIcon::Use, Localizer::Get("Use"), {0.62f, 0.14f},
                                 S::InteractionButtonSize, S::UseButton, S::TextLight, true);
    // Same place as Use, so only one of the two should be shown at a time. The caption is a
    // placeholder that SetBuyButtonActive replaces with the price.
    GameObject* buy = IconButton(mainCanvas, "BuyButton", HudIcon::Coin, "0", {0.62f, 0.14f}, S::InteractionButtonSize,
                                 S::BuyButton, S::TextDark, true);
    GameObject* take = IconButton(mainCanvas, "TakeButton", HudIcon::Take, Localizer::Get("Take"), {0.62f, 0.28f},
                                  S::TakeButtonSize, S::TakeButton);

    // The top bar: health (left, from the status bar), keys beside it, coins at the right.
    GameObject* key = Icon(mainCanvas, "KeyIcon", {0.385f, 0.9f}, HudIcon::Key, S::SilverKey);
    // Both keys use the same picture; the tint alone tells gold from silver.
    GameObject* goldKey = Icon(mainCanvas, "GoldKeyIcon", {0.445f, 0.9f}, HudIcon::Key, S::GoldKey);
    GameObject* coins = Widget("CoinsPanel", mainCanvas, {0.88f, 0.92f}, {300, 100});
    AddImage(coins, S::SmallMessageBack, SpriteShape::RoundedRect);
    HudWidgets::IconImage(coins, "CoinIcon", HudIcon::Coin, {0.18f, 0.5f}, {80, 80});
    // In the panel of 300 the coin spans 14 to 94 and this field 96 to 276, so a centred number
    // does not touch the coin.
    GameObject* counter = Widget("PartsCounter", coins, {0.62f, 0.5f}, {180, 90});
    Text* counterText = counter->AddComponent<Text>();
    counterText->FontSize = S::CounterSize;
    counterText->HorizontalAlign = HorizontalAlignment::Center;
    counterText->VerticalAlign = VerticalAlignment::Middle;
    counterText->Color = S::Coins;
    counter->AddComponent<PartsCounter>();

    // Shown once the personal map or the teleport is owned.
    GameObject* map = HudWidgets::RoundIconButton(mainCanvas, "MapButton", HudIcon::Map, {0.945f, 0.77f}, S::CornerButtonIcon,
                                                  S::MapButton, true);
    GameObject* teleport = HudWidgets::RoundIconButton(mainCanvas, "TeleportButton", HudIcon::Teleport, {0.86f, 0.77f},
                                                       S::CornerButtonIcon, S::TeleportButton, true);
    for (GameObject* pulsing : {map, teleport}) {
        pulsing->GetComponent<Button>()->AddListener([] { SoundController::Instance().ButtonClick(); });
        // Gives the button the Animator that SetButtonActive and ClearClickMe look for. Without
        // one a new button would not pulse, and its saved flag would never be cleared.
        Animate(pulsing, ClickMePulse());
    }
    // The inventory at a touch, as I does at the keyboard.
    GameObject* inventory = HudWidgets::RoundIconButton(mainCanvas, "InventoryMenuButton", HudIcon::Inventory, {0.945f, 0.62f},
                                                        S::CornerButtonIcon * 0.8f, S::InventoryButton);
    // The action is attached here because InterfaceController has no field for this button and so
    // does not bind it. The lambda refers to `hud` directly, which must therefore outlive the
    // button.
    inventory->GetComponent<Button>()->AddListener([&hud] {
        SoundController::Instance().ButtonClick();
        hud.OpenInventory();
    });

    BuildMenus(canvas, hud);

    // The fight's buttons, the bomb counter and the medical-kit icon are not among these; the
    // controller skips an element that is null.
    hud.SetMainCanvas(mainCanvas);
    hud.SetUseButton(use);
    hud.SetBuyButton(buy);
    hud.SetTakeButton(take);
    hud.SetKeyIcon(key);
    hud.SetGoldKeyIcon(goldKey);
    hud.SetMapButton(map);
    hud.SetTeleportButton(teleport);
}

}  // namespace hw
