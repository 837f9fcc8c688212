/*
 * Compiles the EventTimelineT members for IControlInfo here, matching the header's extern
 * declaration.
 */
#include "DataModel/Motions/EventTimelineT-inl.h"

namespace kelo {

template class EventTimelineT<IControlInfo>;

} // namespace kelo
