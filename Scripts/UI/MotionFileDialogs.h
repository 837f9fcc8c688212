#pragma once

#include "Engine/Core/IFileChooser.h"

#include <filesystem>
#include <string>

namespace kelo {

// What the Motions panel asks the desktop's file dialog for, and how it reads the answer.
class MotionFileDialogs {
public:
    // Saving a motion as one .kelo file named after it, starting where the last path pointed.
    static engine::IFileChooser::Request Export(const std::string& motionName, const std::filesystem::path& lastPath);
    // Opening a one-file motion, or the document of a motion folder (which stands for it).
    static engine::IFileChooser::Request Import(const std::filesystem::path& lastPath);
    // The file to write: the chosen one, with the one-file motion's extension if the user left
    // it out (such a file was not the one the dialog asked about replacing).
    static std::filesystem::path ExportTarget(const std::filesystem::path& chosen);
};

} // namespace kelo
