#pragma once

#include <BulletDynamics/Featherstone/btMultiBodyJointLimitConstraint.h>

namespace engine::physics {

// A joint limit that stops a joint on the limit in the step it would cross it. Bullet's own
// limit only acts once the joint is past it, so a link swinging into its limit overshoots by
// a step's travel and springs back over several steps.
class LookaheadJointLimit : public btMultiBodyJointLimitConstraint {
public:
    using btMultiBodyJointLimitConstraint::btMultiBodyJointLimitConstraint;

    void createConstraintRows(btMultiBodyConstraintArray& constraintRows, btMultiBodyJacobianData& data,
        const btContactSolverInfo& infoGlobal) override;
};

} // namespace engine::physics
