#pragma once

#include "Engine/Core/IoResult.h"
#include "Quarn/Scripts/QuarnMotionDocument.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kelo {

// A motion copied as it is on disk (import, export, duplicate): the document under the copy's
// name and every picture file its scenes name, byte for byte, whether it decodes or not and
// however large it is (the pixel budget is for what is shown, not for what is kept). Links are
// refused, never followed: a folder someone gave us must not bring in files from elsewhere. A
// copy that fails takes away what it wrote; a picture missing from the source is only reported.
class MotionCopy {
public:
    struct Source {
        bool ok = false;
        std::shared_ptr<StoredMotionInfo> motion; // when ok
        std::filesystem::path images;
        std::string message; // why not
    };
    struct MissingPicture {
        std::string name;
        int timeline = 0; // its index, as the document stores it
        int scene = 0; // the first scene that names it, from 1
    };
    struct Copied {
        bool ok = false;
        std::string message; // why not
        std::string name; // the copy's, when ok
        std::vector<MissingPicture> missing;
        explicit operator bool() const { return ok; }
    };

    // Reads the document without decoding a picture; a document or picture folder that is a
    // link is refused, naming it.
    static Source Read(const std::filesystem::path& document, const std::filesystem::path& images);
    // Writes the motion named `name` into `folder` as `stem`.quarn with its "images". A picture
    // whose name a file of `folder` already has takes a new name in the copy (the scenes of
    // `source.motion` take it too), so nothing there is replaced but the document.
    static Copied Write(
        const Source& source, const std::filesystem::path& folder, const std::string& stem, const std::string& name);

    // The document text of `motion` under another name.
    static std::string DocumentText(const StoredMotionInfo& motion, const std::string& name);
    // "1 picture is missing: a.png", "2 pictures are missing: a.png, b.png".
    static std::string MissingText(const std::vector<MissingPicture>& missing);
};

} // namespace kelo
