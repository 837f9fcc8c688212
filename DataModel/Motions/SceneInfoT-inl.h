/*
 * Converts scenes between the live form and a stored form with snapshot type T. Going to stored
 * form checks the snapshot's type; going back passes the file name on, and the SceneInfo
 * constructor looks the picture up.
 */
#pragma once

// The members of SceneInfoT, for the units that instantiate it with a snapshot type.

#include "DataModel/Motions/SceneInfo.h"
#include "DataModel/Motions/SceneInfoT.h"
#include "Engine/Core/Errors.h"

namespace kelo {
namespace detail {

template <typename T> std::shared_ptr<T> SnapshotAs(const std::shared_ptr<IControlInfo>& controlInfo)
{
    // The cast gives null both for a missing snapshot and for one of another type; the original
    // pointer tells the two messages apart. On success, ownership is shared.
    auto typed = std::dynamic_pointer_cast<T>(controlInfo);
    if (!typed)
        throw engine::TypeError(
            controlInfo ? "a scene's snapshot is not of the stored snapshot type" : "a scene has no snapshot");
    return typed;
}

} // namespace detail

template <typename T>
SceneInfoT<T>::SceneInfoT(const SceneInfo& sceneInfo)
    : PlayTime(sceneInfo.PlayTime)
    , ControlInfo(detail::SnapshotAs<T>(sceneInfo.ControlInfo))
    , ImageFilename(sceneInfo.ImageFilename)
{
}

template <typename T>
std::shared_ptr<SceneInfo> SceneInfoT<T>::ConvertToSceneInfo(const std::filesystem::path& path) const
{
    return std::make_shared<SceneInfo>(ControlInfo, PlayTime, ImageFilename, path);
}

template <typename T> std::shared_ptr<SceneInfo> SceneInfoT<T>::ConvertToSceneInfo(PictureLibrary& pictures) const
{
    return std::make_shared<SceneInfo>(ControlInfo, PlayTime, ImageFilename, pictures);
}

} // namespace kelo
