#pragma once

#include "Low/Sideways.h"
#include "Split/Upper.h"
