#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Quarn/Scripts/ModelAxis.h"

#include <span>
#include <vector>

namespace kelo {

// Turns the joint objects of the kinematic model to the angles the frame generator hands it.
class QuarnModelPoseController : public engine::Component {
public:
    engine::Ref<engine::GameObject> TeskA1;
    engine::Ref<engine::GameObject> TeskA2;
    engine::Ref<engine::GameObject> TeskA3;
    engine::Ref<engine::GameObject> TeskGripperRight;
    engine::Ref<engine::GameObject> TeskGripperLeft;
    engine::Ref<engine::GameObject> TeskEndEffector;
    engine::Ref<engine::GameObject> MorvA1;
    engine::Ref<engine::GameObject> MorvA2;
    // The left finger turns with axis 3, mirrored.
    ModelAxis gripperLeft;

    // Axis 3 also turns the left finger by the same angle.
    void SetAxisPosition(int axis, float position);
    void SetPositions(std::span<const float> positions);

protected:
    void Start() override;

private:
    std::vector<ModelAxis> _modelAxises;
};

} // namespace kelo
