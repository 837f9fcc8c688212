/*
 * Lays out the brick game's screen: a play layer with score panel and buttons, and two centred
 * menus, the intro and the game-over panel. Build creates them on one canvas and collects in Built
 * the handles to the parts that change during play, such as the texts, the time bar and the life
 * icons. Buttons need no handle there, as they are bound directly to methods of BrickLoaderMain or
 * BrickLoaderCore. Nothing here hides a panel: the play layer and both menus are left active when
 * Build returns.
 */
#include "App/Screens/Parts/BrickLoaderPanels.h"

#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Core/AnimationClip.h"
#include "Engine/Core/Animator.h"
#include "Engine/Core/Bind.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderCore.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderLifeController.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderMain.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderProgressBar.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderReloadButton.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderSceneController.h"

namespace kelo {
namespace {

// Right of Back and the screen's title, left of the link's banner, in the narrowest window.
constexpr UiFactory::Box kScorePanel {{0, 1}, {388, -16}, {330, 132}, {0, 1}};
// Shared by the intro and the game-over panel, which therefore cover the same area and are meant
// to be shown one at a time.
constexpr UiFactory::Box kMenuPanel {{0.5f, 0.5f}, {0, 0}, {540, 340}};

// Fixed at the top centre of its parent, 500 wide to fit the 540 of a menu panel. Two headings on
// one parent land on the same spot.
engine::Text& Heading(engine::GameObject& parent, const char* name, const char* text, engine::Vec4 color)
{
    engine::Text& heading
        = UiFactory::Label(parent, name, {{0.5f, 1}, {0, -22}, {500, 48}, {0.5f, 1}}, text, Theme::kTitleSize - 4);
    heading.bold = true;
    heading.color = color;
    heading.alignment = engine::TextAnchor::MiddleCenter;
    return heading;
}

// Puts a small dim caption above a bold number and returns only the number, the part that changes.
// The caption ends at 10 + 18 = 28 below the top, exactly where the number starts. It reads "0"
// until something writes to it.
engine::Text& Figure(engine::GameObject& parent, const char* name, const char* caption, float x)
{
    engine::Text& label = UiFactory::Label(
        parent, std::string(name) + " Caption", {{0, 1}, {x, -10}, {100, 18}, {0, 1}}, caption, Theme::kSmallSize);
    label.color = Theme::kTextDim;
    engine::Text& figure = UiFactory::Label(parent, name, {{0, 1}, {x, -28}, {100, 30}, {0, 1}}, "0", 24);
    figure.bold = true;
    return figure;
}

// An outline ring with a disc inside ("Full") that the life controller shows for a life left.
engine::Template LifeIcon()
{
    // The template holds a recipe, run on an icon's object to fill it in. The disc is 8 smaller
    // than the ring's side, so 4 units stay free around it. It must carry the name kFullPart, the
    // life controller's own constant for that part. Neither image takes clicks.
    return {"Life Icon", [](engine::GameObject& icon) {
                const float side = BrickLoaderPanels::kIconSide;
                engine::RectTransform::Of(icon).SetSizeDelta({side, side});
                auto& ring = icon.AddComponent<engine::Image>();
                ring.sprite = Theme::Ring();
                ring.color = Theme::kAccent;
                ring.raycastTarget = false;
                engine::Image& full = UiFactory::Panel(icon, BrickLoaderLifeController::kFullPart,
                    {{0.5f, 0.5f}, {0, 0}, {side - 8, side - 8}}, Theme::kAccent);
                full.sprite = Theme::Disc();
                full.raycastTarget = false;
            }};
}

engine::AnimationClip PressClip()
{
    // Shrinks to 86% in 0.08 s and takes twice as long, 0.16 s, to grow back. The last key has to
    // be scale 1 again, or the button would be left at another size after a press.
    engine::AnimationTrack scale {engine::AnimatedProperty::Scale,
        {{0, engine::Vec3(1)}, {0.08f, engine::Vec3(0.86f)}, {0.24f, engine::Vec3(1)}}};
    return {"Press", {scale}};
}

} // namespace

BrickLoaderPanels::Built BrickLoaderPanels::Build(
    engine::GameObject& canvas, BrickLoaderMain& main, BrickLoaderCore& core)
{
    // Starts empty and is filled step by step; BuildScorePanel writes its own handles into it by
    // reference, while the two menu builders return theirs.
    Built built;
    engine::GameObject& play = UiFactory::Fill(canvas, "User Interfaces");
    built.userInterfaces = play;
    BuildScorePanel(play, built);
    BuildPlayButtons(play, main, core);
    built.introScene = BuildIntro(canvas, main);
    built.gameoverScene = BuildGameover(canvas, main);
    return built;
}

void BrickLoaderPanels::BuildScorePanel(engine::GameObject& parent, Built& built)
{
    engine::GameObject& panel = UiFactory::Panel(parent, "Score Panel", kScorePanel, Theme::kPanel).GetGameObject();
    engine::Text& level = UiFactory::Label(panel, "Level Text", {{0, 1}, {14, -10}, {96, 48}, {0, 1}}, "Lv.1", 30);
    level.bold = true;
    level.color = Theme::kAccent;
    level.alignment = engine::TextAnchor::MiddleLeft;
    built.levelText = level;
    built.scoreText = Figure(panel, "Score Text", "Score", 116);
    built.highScoreText = Figure(panel, "High Score Text", "Best", 222);

    // 14 free on each side: 330 - 28 = 302. Taken from the panel's size, so track and bar follow
    // if the panel is made wider.
    const float width = kScorePanel.size.x - 28;
    engine::GameObject& track
        = UiFactory::Panel(panel, "Time Track", {{0, 1}, {14, -68}, {width, 16}, {0, 1}}, Theme::kGaugeTrack)
              .GetGameObject();
    // Clips the bar to the track, so no part of it shows outside. The bar starts as large as the
    // track and is anchored and pivoted at its left edge, which stays put if its width or scale
    // changes.
    track.AddComponent<engine::RectMask>();
    engine::GameObject& bar
        = UiFactory::Panel(track, "Time Bar", {{0, 0.5f}, {0, 0}, {width, 16}, {0, 0.5f}}, Theme::kAccent)
              .GetGameObject();
    built.timeBar = bar.AddComponent<BrickLoaderProgressBar>();

    // Each icon brings one gap, and the last gap is taken off again: three icons of 20 with gaps
    // of 5 would need 3 * 25 - 5 = 70.
    const float rowWidth = BrickLoaderLifeController::kIcons * (kIconSide + kIconSpacing) - kIconSpacing;
    engine::GameObject& row = UiFactory::Empty(panel, "Life Icons", {{0, 1}, {14, -96}, {rowWidth, kIconSide}, {0, 1}});
    row.AddComponent<engine::HorizontalLayoutGroup>().spacing = kIconSpacing;
    auto& lives = row.AddComponent<BrickLoaderLifeController>();
    // Only the recipe is handed over; the row has no icons when this method returns.
    lives.lifeIconFactory = LifeIcon();
    built.lifeIcons = lives;
}

// Both buttons are children of the play layer, so hiding that layer hides them too. They are
// stacked from the top right corner: the first ends at 120 + 48 = 168, and the second starts 8
// below it.
void BrickLoaderPanels::BuildPlayButtons(engine::GameObject& parent, BrickLoaderMain& main, BrickLoaderCore& core)
{
    // Below the link's controls, above the control layouts.
    engine::Button& reload = UiFactory::MakeButton(parent, "Reload Button", {{1, 1}, {-16, -120}, {220, 48}, {1, 1}},
        "New brick", engine::Bind(core, &BrickLoaderCore::ReloadBrick), Theme::kButton);
    engine::GameObject& reloadObject = reload.GetGameObject();
    auto& press = reloadObject.AddComponent<engine::Animator>();
    // Keeps the press animation from running when the button merely appears, for instance each
    // time the play layer is shown again.
    press.playOnEnable = false;
    press.AddClip(PressClip());
    // A second listener beside ReloadBrick, which was bound when the button was made: one click
    // reaches both the game core and this component, which shares its object with the animator.
    reload.OnClick().AddListener(
        engine::Bind(reloadObject.AddComponent<BrickLoaderReloadButton>(), &BrickLoaderReloadButton::OnClick));
    UiFactory::MakeButton(parent, "Next Track Button", {{1, 1}, {-16, -176}, {220, 48}, {1, 1}}, "Next track",
        engine::Bind(main, &BrickLoaderMain::ChangeBgm), Theme::kButtonQuiet);
}

// The caller stores the returned panel as introScene, the handle for showing and hiding it. Start
// calls the same StartGame as "Play again" on the game-over panel.
engine::GameObject& BrickLoaderPanels::BuildIntro(engine::GameObject& canvas, BrickLoaderMain& main)
{
    engine::GameObject& intro
        = UiFactory::Panel(canvas, "Intro Scene", kMenuPanel, Theme::kPanelOpaque).GetGameObject();
    Heading(intro, "Intro Title", "Brick Loader", Theme::kText);
    engine::Text& rules = UiFactory::Label(intro, "Intro Text", {{0.5f, 1}, {0, -92}, {470, 130}, {0.5f, 1}},
        "A brick drops onto the table. Drive the arm, grip the brick and set it on the orange disc "
        "before the time bar runs out. Every brick put there raises the level, and the next one's "
        "time runs faster. When the time is up, the brick explodes and the game is over.",
        Theme::kBodySize + 3);
    rules.alignment = engine::TextAnchor::UpperCenter;
    UiFactory::MakeButton(intro, "Start Button", {{0.5f, 0}, {0, 28}, {240, 56}, {0.5f, 0}}, "Start",
        engine::Bind(main, &BrickLoaderMain::StartGame), Theme::kButton);
    return intro;
}

engine::GameObject& BrickLoaderPanels::BuildGameover(engine::GameObject& canvas, BrickLoaderMain& main)
{
    engine::GameObject& ending
        = UiFactory::Panel(canvas, "Gameover Scene", kMenuPanel, Theme::kPanelOpaque).GetGameObject();
    // First of the screen's labels: the scene controller writes the score into it.
    engine::Text& score
        = UiFactory::Label(ending, "Final Score Text", {{0.5f, 1}, {0, -86}, {300, 70}, {0.5f, 1}}, "0", 60);
    score.bold = true;
    score.alignment = engine::TextAnchor::MiddleCenter;
    engine::Text& points = UiFactory::Label(
        ending, "Points Caption", {{0.5f, 1}, {0, -158}, {300, 24}, {0.5f, 1}}, "points", Theme::kBodySize);
    points.color = Theme::kTextDim;
    points.alignment = engine::TextAnchor::MiddleCenter;
    // Both headings occupy the same rectangle, so only one should be active at a time. Their names
    // come from the scene controller's constants; use those here too, so that the two sides cannot
    // drift apart.
    Heading(ending, BrickLoaderSceneController::kNewRecord, "New record!", Theme::kAccent);
    Heading(ending, BrickLoaderSceneController::kGameOver, "Game over", Theme::kText);
    // Anchored at the bottom centre, this button grows left from -10 and the next one right from
    // 10. That leaves 20 between them and makes the pair 460 wide, within the panel's 540.
    UiFactory::MakeButton(ending, "Start Button", {{0.5f, 0}, {-10, 28}, {220, 56}, {1, 0}}, "Play again",
        engine::Bind(main, &BrickLoaderMain::StartGame), Theme::kButton);
    UiFactory::MakeButton(ending, "Intro Button", {{0.5f, 0}, {10, 28}, {220, 56}, {0, 0}}, "Intro",
        engine::Bind(main, &BrickLoaderMain::Intro), Theme::kButtonQuiet);
    return ending;
}

} // namespace kelo
