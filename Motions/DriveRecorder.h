#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"

#include <optional>
#include <vector>

namespace engine {
class Toggle;
}

namespace kelo {

class MotionController;

// Records a motion by driving the arm: while it is on, each drive of the robot by hand (its
// controller's hand-driven event) that is followed by kQuietSeconds without one adds a scene
// of the pose with its picture, one undo step each. The scene's play time is the time the
// drive took or the time the move from the scene before needs (what marks a card too short),
// whichever is longer, kept to the scenes' 1 to 10 s. A scene selected, a motion playing or an
// undo moves the robot without driving it, and adds nothing.
class DriveRecorder : public engine::Component {
public:
    static constexpr double kQuietSeconds = 0.3;

    engine::Ref<MotionController> motionController; // required
    // Switches it and shows its state; hidden while a motion plays. Optional.
    engine::Ref<engine::Toggle> toggle;

    bool IsRecording() const { return _recording; }
    // Off drops a drive not yet recorded.
    void SetRecording(bool recording);

protected:
    void Start() override;
    void Update() override;

private:
    void OnDriven();
    void OnPlayingChanged(bool playing);
    void AddDrivenScene();
    float PlayTimeOfDrive() const;
    double Now() const;

    bool _recording = false;
    // The first and the latest drive input of a drive not yet recorded.
    std::optional<double> _driveStart;
    double _lastDrive = 0;
    std::vector<engine::Connection> _connections;
};

} // namespace kelo
