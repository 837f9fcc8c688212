#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace kelo {

class BrickLoaderMain;

// Hands the game its music once the tracks, made on a thread of their own, are ready, so that
// neither the program's start nor opening the game waits for them. Ends itself then.
class BrickLoaderMusicArrival : public engine::Component {
public:
    engine::Ref<BrickLoaderMain> main; // required

protected:
    void Start() override;
    void Update() override;
};

} // namespace kelo
