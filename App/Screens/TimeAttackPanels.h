#pragma once

#include "Engine/Core/Ref.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class World;
} // namespace engine

namespace kelo {

class TimeAttackMain;

// The time attack's four screens on "Game Canvas", above the robot's controls and below the
// device picker: the run's "User Interfaces" (the countdown and "Done Button") and the modal
// "Intro Scene" (the time setter and "Start Button"), "Time Over Scene" and "Your Record
// Scene" (each with "Start Button" and "Intro Button"). The modal screens dim and hold
// everything below the top bar, so Back and the robot link stay usable.
class TimeAttackPanels {
public:
    struct Built {
        engine::Ref<engine::GameObject> userInterfaces;
        engine::Ref<engine::GameObject> introScene;
        engine::Ref<engine::GameObject> timeOverScene;
        engine::Ref<engine::GameObject> yourRecordScene;
        engine::Ref<engine::Text> timeSetterText;
        engine::Ref<engine::Text> counterText;
        engine::Ref<engine::Text> recordText;
        // What `Bind` gives the game's actions.
        engine::Ref<engine::Button> doneButton;
        engine::Ref<engine::Button> decreaseButton;
        engine::Ref<engine::Button> increaseButton;
        std::vector<engine::Ref<engine::Button>> startButtons;
        std::vector<engine::Ref<engine::Button>> introButtons;
    };

    // Build before the robot's controls, so that the picker's canvas, created with them, is
    // drawn above this one; bind the buttons once the game exists.
    static Built Build(engine::World& world);
    static void Bind(const Built& panels, TimeAttackMain& game);
};

} // namespace kelo
