#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Motions/MotionPlayer.h"

#include <memory>
#include <string>

namespace kelo {

class AbstractRobotController;
class MotionInfo;

// Makes a robot perform the demonstration motion that ships with the app: loads it when the
// screen starts and plays its first timeline, applying every scene as a user command would be.
// The first scene is applied only when the motion wraps; until then the robot starts from the
// pose it has.
class IntroRobotMotion : public engine::Component {
public:
    static constexpr const char* kIntroMotion = "MotionFiles/intro_motion";

    engine::Ref<AbstractRobotController> robotPoseController;
    // The packaged motion played.
    std::string motionResource = kIntroMotion;

    const std::shared_ptr<kelo::MotionInfo>& MotionInfo() const { return _motionInfo; }
    const MotionPlayer& Player() const { return _player; }

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<kelo::MotionInfo> Load() const;
    void _player_OnMotionUpdated(const std::shared_ptr<IControlInfo>& controlInfo);
    void _player_OnRepeated(const std::shared_ptr<IControlInfo>& controlInfo);

    std::shared_ptr<kelo::MotionInfo> _motionInfo;
    MotionPlayer _player;
    engine::Connection _updated;
    engine::Connection _repeated;
};

} // namespace kelo
