#pragma once

#include "DataModel/IControlInfo.h"

#include <filesystem>
#include <memory>
#include <string>

namespace kelo {

class PictureLibrary;
class SceneInfo;

// The stored form of a scene: plain data, the picture only by its file name. T is the snapshot
// type; the live SceneInfo derives from SceneInfoT<IControlInfo>.
template <typename T> class SceneInfoT {
public:
    SceneInfoT() = default;
    // Live to stored form: shares the snapshot (which must be a T) and drops the picture.
    explicit SceneInfoT(const SceneInfo& sceneInfo);
    virtual ~SceneInfoT() = default;

    // Stored to live form; the picture is looked up in the folder `path`.
    std::shared_ptr<SceneInfo> ConvertToSceneInfo(const std::filesystem::path& path) const;
    // The same, with the picture from the library of the motion being read.
    std::shared_ptr<SceneInfo> ConvertToSceneInfo(PictureLibrary& pictures) const;

    float PlayTime = 0.0f;
    std::shared_ptr<T> ControlInfo;
    std::string ImageFilename;

protected:
    SceneInfoT(const SceneInfoT&) = default;
    SceneInfoT& operator=(const SceneInfoT&) = default;
};

extern template class SceneInfoT<IControlInfo>;

} // namespace kelo
