#pragma once

#include "Split/Lower.h"
#include "Split/Upper.h"
