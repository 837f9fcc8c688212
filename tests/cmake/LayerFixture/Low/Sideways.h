#pragma once

#include "Engine/Core/Log.h"
#include "Low/Base.h"

#include <vector>
