#pragma once

namespace kelo {

// What the hand controls drive (joysticks, drag sliders, jog keys): one axis turned, the arm's
// tip moved in millimetres, and the speed level that sets how fast a held control turns.
class IHandDrivenRobot {
public:
    virtual ~IHandDrivenRobot() = default;

    virtual int Speed() const = 0;
    virtual void RotateAxis(int index, float offset) = 0;
    virtual void MoveEndeffector(float offset_x, float offset_y, float offset_z) = 0;
    void MoveEndeffectorX(float offset) { MoveEndeffector(offset, 0, 0); }
    void MoveEndeffectorY(float offset) { MoveEndeffector(0, offset, 0); }
    void MoveEndeffectorZ(float offset) { MoveEndeffector(0, 0, offset); }
};

} // namespace kelo
