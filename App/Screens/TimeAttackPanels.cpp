/*
 * Builds the time attack's canvas and connects its buttons to the game, in two separate steps.
 * Build creates one root object for each screen, fills a Built with references to these roots, the
 * changing texts and the buttons, and leaves only the intro showing. Bind comes later, when the
 * TimeAttackMain exists, and adds its methods to the buttons' clicks; the buttons are therefore
 * made with a null action. The modal screens share ModalScene for their backdrop, panel, title and
 * note, and add their own controls to the panel it returns.
 */
#include "App/Screens/TimeAttackPanels.h"

#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/SoundSynth.h"
#include "Engine/Core/Bind.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scenes/TimeAttack/Scripts/TimeAttackMain.h"

#include <memory>
#include <string>

namespace kelo {
namespace {

// The top bar (Back, the title, the robot link and its banner) stays clear of the modal screens.
constexpr float kTopBar = 120;
// A box gives the anchor within the parent, the offset from it, the size and, where written, the
// pivot.
constexpr UiFactory::Box kPanel {{0.5f, 0.5f}, {0, 0}, {520, 400}};
// Time over leaves the view clear below a short panel, for the explosion and the shake.
constexpr UiFactory::Box kTopPanel {{0.5f, 1}, {0, -12}, {520, 230}, {0.5f, 1}};
// The usual backdrop colour at 12 % opacity: the scene still covers its area and takes the clicks
// there, but hides little of the view.
constexpr engine::Vec4 kClearBackdrop {Theme::kBackdrop.x, Theme::kBackdrop.y, Theme::kBackdrop.z, 0.12f};
constexpr int kBigNumberSize = 56;

engine::Text& CentredLabel(engine::GameObject& parent, const std::string& name, const UiFactory::Box& box,
    const std::string& text, int size, engine::Vec4 color = Theme::kText)
{
    engine::Text& label = UiFactory::Label(parent, name, box, text, size);
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.color = color;
    return label;
}

// What a modal screen may vary. The intro and the record use the defaults; time over replaces
// both.
struct ModalLook {
    UiFactory::Box panel = kPanel;
    engine::Vec4 backdrop = Theme::kBackdrop;
};

// The scene is shown and hidden as a whole, while further controls go into the panel. These are
// plain references for use during building; what has to last goes into Built as a Ref.
struct Scene {
    engine::GameObject& scene;
    engine::GameObject& panel;
};

// A modal screen: the backdrop that takes every click below the top bar, and its panel with a
// title and a note.
Scene ModalScene(engine::GameObject& canvas, const std::string& name, const std::string& title, engine::Vec4 titleColor,
    const std::string& note, const ModalLook& look = {})
{
    engine::GameObject& scene = UiFactory::Fill(canvas, name);
    engine::RectTransform& area = engine::RectTransform::Of(scene);
    // Shrinking the filled area by the bar's height takes 60 units off the top and 60 off the
    // bottom; moving it down by 60 then puts the bottom edge back and leaves the whole 120 free at
    // the top. Change both lines together.
    area.SetSizeDelta({0, -kTopBar});
    area.SetAnchoredPosition({0, -kTopBar / 2});
    scene.AddComponent<engine::Image>().color = look.backdrop;
    engine::GameObject& panel = UiFactory::Panel(scene, "Panel", look.panel, Theme::kPanelOpaque).GetGameObject();
    engine::Text& heading = CentredLabel(
        panel, "Heading", {{0.5f, 1}, {0, -28}, {480, 52}, {0.5f, 1}}, title, Theme::kTitleSize, titleColor);
    heading.bold = true;
    CentredLabel(panel, "Note", {{0.5f, 1}, {0, -84}, {480, 52}, {0.5f, 1}}, note, Theme::kBodySize, Theme::kTextDim);
    return {scene, panel};
}

// "Start Button" and "Intro Button" side by side at the panel's foot.
void AgainButtons(engine::GameObject& panel, const std::string& again, TimeAttackPanels::Built& built)
{
    // The two pivots face each other across the panel's middle, each 10 units from it, so the gap
    // is 20. With 220 units each the pair is 460 wide, which leaves 30 at either side of the 520
    // panel; a longer caption has little room to grow.
    built.startButtons.emplace_back(UiFactory::MakeButton(
        panel, "Start Button", {{0.5f, 0}, {-10, 24}, {220, 60}, {1, 0}}, again, nullptr, Theme::kButton));
    built.introButtons.emplace_back(UiFactory::MakeButton(
        panel, "Intro Button", {{0.5f, 0}, {10, 24}, {220, 60}, {0, 0}}, "Change time", nullptr, Theme::kButtonQuiet));
}

// The root made here holds more than the countdown: TimeAttackScreen later hangs the driving
// controls under it, so showing or hiding it acts on them too.
void BuildRun(engine::GameObject& canvas, TimeAttackPanels::Built& built)
{
    engine::GameObject& run = UiFactory::Fill(canvas, "User Interfaces");
    engine::GameObject& counter
        = UiFactory::Panel(run, "Counter Panel", {{0.5f, 1}, {0, -16}, {260, 92}, {0.5f, 1}}, Theme::kPanel)
              .GetGameObject();
    CentredLabel(counter, "Counter Caption", {{0.5f, 1}, {0, -6}, {240, 20}, {0.5f, 1}}, "Time left", Theme::kSmallSize,
        Theme::kTextDim);
    // Starts empty, as do the time setter's and the record's numbers: the game is handed these
    // three labels through Built.
    engine::Text& count
        = CentredLabel(counter, "Counter Text", {{0.5f, 0}, {0, 6}, {240, 60}, {0.5f, 0}}, "", kBigNumberSize - 8);
    count.bold = true;
    // The counter panel reaches from 16 to 108 units below the top, so the button at 120 leaves a
    // gap of 12. Move it if the panel's height changes.
    built.doneButton = UiFactory::MakeButton(
        run, "Done Button", {{0.5f, 1}, {0, -120}, {220, 56}, {0.5f, 1}}, "Done", nullptr, Theme::kAccent);
    built.userInterfaces = run;
    built.counterText = count;
}

void BuildIntro(engine::GameObject& canvas, TimeAttackPanels::Built& built)
{
    const Scene intro = ModalScene(canvas, "Intro Scene", "Time Attack", Theme::kText,
        "Set the time, press Start, then do your task with the robot\nand press Done before the bomb goes off.");
    engine::GameObject& panel = intro.panel;
    // The buttons' inner edges lie 94 units from the middle (130 less half of 72) and the number's
    // box ends at 85, so 9 units stay free on each side.
    built.decreaseButton = UiFactory::MakeButton(
        panel, "Decrease Button", {{0.5f, 0.5f}, {-130, 10}, {72, 72}}, "-", nullptr, Theme::kButtonQuiet);
    engine::Text& limit
        = CentredLabel(panel, "Time Setter Text", {{0.5f, 0.5f}, {0, 10}, {170, 72}}, "", kBigNumberSize);
    limit.bold = true;
    built.increaseButton = UiFactory::MakeButton(
        panel, "Increase Button", {{0.5f, 0.5f}, {130, 10}, {72, 72}}, "+", nullptr, Theme::kButtonQuiet);
    built.startButtons.emplace_back(UiFactory::MakeButton(
        panel, "Start Button", {{0.5f, 0}, {0, 32}, {260, 60}, {0.5f, 0}}, "Start", nullptr, Theme::kButton));
    built.introScene = intro.scene;
    built.timeSetterText = limit;
}

void BuildTimeOver(engine::GameObject& canvas, TimeAttackPanels::Built& built)
{
    // The short panel hangs from the top of the scene, which itself begins 120 units down, so its
    // upper edge lies 132 below the canvas's top.
    const Scene timeOver = ModalScene(canvas, "Time Over Scene", "Time over!", Theme::kWarning,
        "The bomb went off before the task was done.", {kTopPanel, kClearBackdrop});
    engine::GameObject& over = timeOver.scene;
    AgainButtons(timeOver.panel, "Try again", built);
    // The bang sounds as the screen opens.
    auto& bang = over.AddComponent<engine::AudioSource>();
    // The clip is synthesised once, while the screen is built, and kept by the audio source for
    // every later opening.
    bang.SetClip(std::make_shared<engine::AudioClip>(engine::SoundSynth::Explosion()));
    bang.playOnEnable = true;
    built.timeOverScene = over;
}

void BuildRecord(engine::GameObject& canvas, TimeAttackPanels::Built& built)
{
    const Scene record
        = ModalScene(canvas, "Your Record Scene", "Your record", Theme::kAccent, "Time left when you pressed Done");
    engine::Text& time
        = CentredLabel(record.panel, "Record Text", {{0.5f, 0.5f}, {0, 10}, {400, 72}}, "", kBigNumberSize);
    time.bold = true;
    AgainButtons(record.panel, "Play again", built);
    built.yourRecordScene = record.scene;
    built.recordText = time;
}

// Follows the reference without a check, so the button must exist: Bind needs a Built that came
// from Build, with its objects still in the world.
void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action)
{
    button->OnClick().AddListener(std::move(action));
}

} // namespace

TimeAttackPanels::Built TimeAttackPanels::Build(engine::World& world)
{
    // The picker, created later on the same layer, is drawn above the game's modal screens.
    engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Game Canvas", Theme::Layer::Popup).GetGameObject();
    // Filled piece by piece by the four builders. Three of them add a start button and two an
    // intro button, which is why those are lists and the others single references.
    Built built;
    BuildRun(canvas, built);
    BuildIntro(canvas, built);
    BuildTimeOver(canvas, built);
    BuildRecord(canvas, built);
    // The intro first.
    built.userInterfaces->SetActive(false);
    // Has to start hidden: its audio source plays on enable, so switching this object on is what
    // sounds the bang.
    built.timeOverScene->SetActive(false);
    built.yourRecordScene->SetActive(false);
    return built;
}

// Call once for each Built. Listeners are added to those already there, so a second call would
// make one press of "+" raise the time twice.
void TimeAttackPanels::Bind(const Built& panels, TimeAttackMain& game)
{
    OnClick(panels.doneButton, engine::Bind(game, &TimeAttackMain::Completed));
    OnClick(panels.decreaseButton, engine::Bind(game, &TimeAttackMain::DecreaseTime));
    OnClick(panels.increaseButton, engine::Bind(game, &TimeAttackMain::IncreaseTime));
    // The first start and each repeat go through the same StartGame, whichever screen the button
    // is on.
    for (const auto& start : panels.startButtons)
        OnClick(start, engine::Bind(game, &TimeAttackMain::StartGame));
    for (const auto& intro : panels.introButtons)
        OnClick(intro, engine::Bind(game, &TimeAttackMain::Intro));
}

} // namespace kelo
