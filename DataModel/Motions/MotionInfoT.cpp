/*
 * Compiles the MotionInfoT members for IControlInfo here, matching the header's extern
 * declaration.
 */
#include "DataModel/Motions/MotionInfoT-inl.h"

namespace kelo {

template class MotionInfoT<IControlInfo>;

} // namespace kelo
