#pragma once

#include "DataModel/Motions/PictureLibrary.h"
#include "DataModel/Motions/PictureState.h"
#include "DataModel/Motions/SceneInfoT.h"
#include "Engine/Core/IoResult.h"
#include "Engine/Core/Texture2D.h"

#include <filesystem>
#include <memory>
#include <string>

namespace kelo {

// A key scene of a live motion: a snapshot, how long it is held and a picture of the 3D view.
// The scene remembers which image folder already holds its picture, so a save writes only the
// pictures that changed. Scenes read from the same file share one picture, which is never
// written into: a scene that gets a new picture takes a texture of its own.
class SceneInfo : public SceneInfoT<IControlInfo> {
public:
    using Picture = PictureLibrary::Picture;

    SceneInfo() = default;
    // A newly recorded scene; it gets a new picture file name.
    SceneInfo(std::shared_ptr<IControlInfo> controlInfo, float playTime, Picture picture);
    // A scene read from a file; its picture is looked up in the folder `path`.
    SceneInfo(std::shared_ptr<IControlInfo> controlInfo, float playTime, std::string imageFileName,
        const std::filesystem::path& path);
    // The same, with its picture from the library of the motion being read.
    SceneInfo(
        std::shared_ptr<IControlInfo> controlInfo, float playTime, std::string imageFileName, PictureLibrary& pictures);
    // A duplicate: deep copies of the snapshot and the picture, and a new picture file name.
    SceneInfo(const SceneInfo& sceneInfo);
    SceneInfo& operator=(const SceneInfo&) = delete;

    // Re-recording: new snapshot and picture under a new file name; the play time stays.
    void SetSceneInfo(std::shared_ptr<IControlInfo> controlInfo, Picture picture);
    // New snapshot, picture and play time; the file name stays (until a save finds a file of
    // that name in its folder: the picture is then written under a new name).
    void SetSceneInfo(std::shared_ptr<IControlInfo> controlInfo, float playTime, Picture picture);
    void SetSceneInfo(std::shared_ptr<IControlInfo> controlInfo, float playTime);

    // Writes the picture as PNG named ImageFilename into the folder `path` (atomically).
    // Succeeds without writing when there is no picture.
    engine::IoResult SaveImage(const std::filesystem::path& path);
    // Reads the picture named ImageFilename from the folder `path` (an empty path looks nowhere).
    // A missing file keeps the picture the scene had; a file that cannot be used leaves the
    // scene without one.
    void LoadImage(const std::filesystem::path& path);
    void LoadImage(PictureLibrary& pictures);

    const Picture& Texture() const { return _texture; }
    // What the file gave as the motion was read: Present once its header passed, while the
    // picture itself is decoded when first shown.
    PictureState GetPictureState() const { return _pictureState; }
    // The same after decoding the picture, so one whose image data is broken reads Unreadable.
    PictureState CheckedPictureState() const
    {
        if (_pictureState == PictureState::Present && _texture && _texture->IsUndecodable())
            return PictureState::Unreadable;
        return _pictureState;
    }
    // True when this picture was loaded from or saved into the folder and has not changed since.
    bool IsPictureWrittenTo(const std::filesystem::path& path) const;
    // The file of this name now holds another scene's picture: the next save writes this one.
    void MarkPictureUnwritten() { _writtenFolder.clear(); }

private:
    void TakePicture(Picture picture);

    Picture _texture;
    PictureState _pictureState = PictureState::Missing;
    std::filesystem::path _writtenFolder;
};

} // namespace kelo
