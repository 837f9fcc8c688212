/*
 * Plays a packaged motion on a robot controller. Start loads the motion, gives its timeline 0 to
 * the player and subscribes to the player's two events. Update then advances the player by the
 * frame time, and the handlers pass the scenes it reports to robotPoseController.
 */
#include "Scenes/IntroScene/Scripts/IntroRobotMotion.h"

#include "DataModel/Motions/MotionInfo.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/PackagedResources.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Quarn/Scripts/QuarnMotionDocument.h"
#include "Scripts/AbstractRobotController.h"

namespace kelo {

void IntroRobotMotion::Start()
{
    _motionInfo = Load();
    // The intro has no thumbnails, so no picture folder.
    _player.SetTimeLine(_motionInfo->FindTimeline(0));
    _updated = _player.OnMotionUpdated().Subscribe(
        [this](const std::shared_ptr<IControlInfo>& controlInfo) { _player_OnMotionUpdated(controlInfo); });
    _repeated = _player.OnRepeated().Subscribe(
        [this](const std::shared_ptr<IControlInfo>& controlInfo) { _player_OnRepeated(controlInfo); });
}

// Both failures throw, so Start stops before the player gets a timeline; the second error carries
// the reader's own message.
std::shared_ptr<MotionInfo> IntroRobotMotion::Load() const
{
    // The motion is part of the app: without it the build is broken, not the run.
    const auto text = engine::PackagedResources::Load(motionResource);
    if (!text)
        throw engine::MissingObjectError("the packaged motion \"" + motionResource + "\" is missing");
    const auto read = QuarnMotionDocument::Read(*text);
    if (!read.motion)
        throw engine::TypeError("the packaged motion \"" + motionResource + "\" is unreadable: " + read.message);
    return read.motion->ConvertToMotionInfo({});
}

void IntroRobotMotion::Update()
{
    _player.UpdateMotion(GetTime().DeltaTime());
    // Asked after the advance, so once playback has ended no more frames are requested.
    if (_player.IsPlaying())
        GetWorld().Frames().RequestFrame();
}

void IntroRobotMotion::_player_OnMotionUpdated(const std::shared_ptr<IControlInfo>& controlInfo)
{
    robotPoseController.Required().SetControlInfo(controlInfo);
}

// The wrap arrives as its own event; without this handler the first scene would not reach the
// robot.
void IntroRobotMotion::_player_OnRepeated(const std::shared_ptr<IControlInfo>& controlInfo)
{
    robotPoseController.Required().SetControlInfo(controlInfo);
}

} // namespace kelo
