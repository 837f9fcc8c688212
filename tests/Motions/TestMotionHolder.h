#pragma once

#include "Engine/Core/Errors.h"
#include "Motions/AbstractMotionController.h"
#include "Quarn/Scripts/QuarnSerializer.h"

#include <memory>

namespace testing_support {

// The motion holder of a recording screen, reduced to what the serializer sees: it starts with
// the empty motion and, like the timeline editor rebuilding its cards, saves once per scene and
// once more when a motion is handed over; like the editor, it refuses a motion it cannot show.
class TestMotionHolder : public kelo::AbstractMotionController {
public:
    std::shared_ptr<kelo::MotionInfo> MotionInfo() const override { return _motion; }
    void SetMotionInfo(std::shared_ptr<kelo::MotionInfo> motionInfo) override
    {
        // Refused as the editor refuses it, with the motion kept.
        if (const auto problems = motionInfo->EditorProblems(); !problems.empty())
            throw engine::RangeError("the motion cannot be edited: " + problems.front());
        _motion = std::move(motionInfo);
        ++handOvers;
        auto* saver = serializer.Get();
        if (!saver)
            return;
        const auto timeline = _motion->FindTimeline(0);
        for (int i = 0; timeline && i <= timeline->SceneCount(); ++i)
            saver->Save();
    }

    engine::Ref<kelo::QuarnSerializer> serializer;
    int handOvers = 0;

protected:
    void Start() override
    {
        _motion = std::make_shared<kelo::MotionInfo>("Oh! My motion!", 1);
        _motion->CreateTimeline(0);
    }

private:
    std::shared_ptr<kelo::MotionInfo> _motion;
};

} // namespace testing_support
