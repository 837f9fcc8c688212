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
    double quitAfter = 0; // seconds of running before quitting; 0: until the window closes
    double maxFps = 0; // 0: the display's refresh, or 60 where vsync does not pace the frames
    bool vsync = true; // false also lifts the frame caps, for measurements
    int headlessFrames = 120;
    int msaa = 0; // 0: chosen from the GPU
    bool postProcessing = false; // every camera's post-processing volume and layer, kept on
    std::string screenshot;
    std::string screen = "Title";
    std::string script;
    std::string motionFile; // imported and opened on the Control screen
    ScreenOptions screens;

    // Fixed-frame and scripted runs step and draw every frame, so that they repeat exactly;
    // the others draw on demand.
    bool DrawsEveryFrame() const { return frameTime > 0 || frames >= 0 || !script.empty(); }
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

} // namespace kelo
