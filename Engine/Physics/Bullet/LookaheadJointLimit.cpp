#include "Engine/Physics/Bullet/LookaheadJointLimit.h"

#include <BulletDynamics/Featherstone/btMultiBody.h>

#include <cmath>

namespace engine::physics {
namespace {

// Rows are made for a bound this close (radians) beyond a step's travel: gravity or a push may
// speed the joint up within the step.
constexpr btScalar kReachMargin = 0.05f;

} // namespace

void LookaheadJointLimit::createConstraintRows(
    btMultiBodyConstraintArray& constraintRows, btMultiBodyJacobianData& data, const btContactSolverInfo& infoGlobal)
{
    if (m_numDofsFinalized != m_jacSizeBoth)
        finalizeMultiDof();
    const btScalar position = m_bodyA->getJointPos(m_linkA);
    const btScalar reach = std::abs(m_bodyA->getJointVel(m_linkA)) * infoGlobal.m_timeStep + kReachMargin;
    const btVector3 zero(0, 0, 0);
    // Row 0 keeps the joint above the lower bound, row 1 below the upper one.
    for (int row = 0; row < 2; ++row) {
        const btScalar gap = row == 0 ? position - m_lowerBound : m_upperBound - position;
        if (gap > reach)
            continue;
        btMultiBodySolverConstraint& constraint = constraintRows.expandNonInitializing();
        constraint.m_orgConstraint = this;
        constraint.m_orgDofIndex = row;
        constraint.m_multiBodyA = m_bodyA;
        constraint.m_multiBodyB = m_bodyB;
        // Short of the bound: any speed that ends the step on it at most. Past it: pushed back.
        const btScalar approach = gap > 0 ? -gap / infoGlobal.m_timeStep : 0;
        fillMultiBodyConstraint(constraint, data, jacobianA(row), jacobianB(row), zero, zero, zero, zero,
            gap > 0 ? 0 : gap, infoGlobal, 0, m_maxAppliedImpulse, false, 1, false, approach);
        constraint.m_contactNormal1.setZero();
        constraint.m_contactNormal2.setZero();
        constraint.m_relpos1CrossNormal.setZero();
        constraint.m_relpos2CrossNormal.setZero();
    }
}

} // namespace engine::physics
