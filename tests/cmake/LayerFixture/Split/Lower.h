#pragma once

#include "Low/Base.h"
#include "Split/Upper.h"
