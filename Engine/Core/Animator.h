#pragma once

#include "Engine/Core/AnimationClip.h"
#include "Engine/Core/Component.h"

#include <string_view>
#include <vector>

namespace engine {

// Plays keyframed clips on its own object's transform, in game time. Enabling it plays its
// current clip from the start (when `playOnEnable`); disabling it stops the clip and puts the
// object back in the pose the clip began from. A clip that ran to its end leaves the object
// in its last keys' pose.
class Animator : public Component {
public:
    bool playOnEnable = true;

    // The first clip added is the current one until another is played.
    void AddClip(AnimationClip clip);
    // Plays the named clip (the current one when empty) from its start; a clip that is
    // already running begins again from the same starting pose. Throws for an unknown name.
    void Play(std::string_view clipName = {});
    void Stop();

    bool IsPlaying() const { return _playing; }
    // Seconds into the current clip.
    float ClipTime() const { return _time; }
    const AnimationClip* CurrentClip() const;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;

private:
    void Apply();

    std::vector<AnimationClip> _clips;
    std::size_t _current = 0;
    bool _playing = false;
    float _time = 0;
    Vec3 _basePosition {0};
    Quat _baseRotation {1, 0, 0, 0};
    Vec3 _baseScale {1};
};

} // namespace engine
