#pragma once

#include "DataModel/Motions/SceneInfo.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

// Scenes as text for the desktop's clipboard, which carries text alone: a header line that
// names the form, then one line per scene with its play time, speed, sound, pose and picture
// (a PNG in base64), so that a paste needs no file of the motion it came from:
//
//     KELO Companion scenes 1
//     scene time=3 speed=2 sound=0 pose=90,45,30,0,90,90 picture=iVBORw0KGgo...
//
// Reading treats the text as anyone's: sizes are bounded before anything is allocated for
// them, every field must be present, in order, once, and within what the editor lets a user
// set, and each picture must decode whole.
class SceneClipboardForm {
public:
    static constexpr std::string_view kHeader = "KELO Companion scenes 1";
    static constexpr std::size_t kMaxBytes = std::size_t {64} << 20;
    static constexpr std::size_t kMaxScenes = 1000;
    static constexpr int kMaxPictureSide = 1024;
    // All pictures of one paste together, decoded.
    static constexpr std::int64_t kMaxPixels = std::int64_t {64} << 20;

    // Values are written as the strip shows, plays and sends them (clamped to the scene limits,
    // the pose to the robot's axes), and a picture only when it can be shown.
    static std::string Write(const std::vector<std::shared_ptr<SceneInfo>>& scenes);

    struct ReadResult {
        // False when the text does not start with the header: the clipboard holds something else.
        bool isScenes = false;
        // New scenes with new picture file names; empty when the text was refused.
        std::vector<std::shared_ptr<SceneInfo>> scenes;
        // Why it was refused ("line 3: speed 9 is outside 1 to 5").
        std::string message;
    };
    static ReadResult Read(std::string_view text);
};

} // namespace kelo
