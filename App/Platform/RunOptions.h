#pragma once

#include "App/Screens/ScreenOptions.h"

#include <chrono>
#include <string>

namespace kelo {

// How kelo-app runs, from its command line.
struct RunOptions {
    int width = 1280;
    int height = 800;
    double frameTime = 0; // 0: each frame lasts as long as it really took
    int frames = -1; // -1: until the window closes
    int headlessFrames = 120;
    int msaa = 0; // 0: chosen from the GPU
    bool postProcessing = false; // every camera's post-processing volume and layer, kept on
    std::string screenshot;
    std::string screen = "Title";
    std::string script;
    std::string motionFile; // imported and opened on the Control screen
    ScreenOptions screens;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

} // namespace kelo
