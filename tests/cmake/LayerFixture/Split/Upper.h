#pragma once

#include "Low/Base.h"
#include "Split/Lower.h"
