#include "High/Top.h"
#include "Low/Base.h"
