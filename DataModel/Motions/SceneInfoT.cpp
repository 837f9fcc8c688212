/*
 * Compiles the SceneInfoT members for IControlInfo here, matching the header's extern declaration.
 */
#include "DataModel/Motions/SceneInfoT-inl.h"

namespace kelo {

template class SceneInfoT<IControlInfo>;

} // namespace kelo
