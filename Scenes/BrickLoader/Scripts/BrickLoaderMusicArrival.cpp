/*
 * Polls each frame until the last track exists, then hands the whole list over in track order and
 * disables itself, which ends the polling.
 */
#include "Scenes/BrickLoader/Scripts/BrickLoaderMusicArrival.h"

#include "Engine/Audio/SynthMusic.h"
#include "Engine/Core/GameObject.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderMain.h"

#include <memory>
#include <vector>

namespace kelo {

void BrickLoaderMusicArrival::Start()
{
    engine::SynthMusic::PrepareInBackground();
}

void BrickLoaderMusicArrival::Update()
{
    std::vector<std::shared_ptr<const engine::AudioClip>> tracks;
    for (int track = 0; track < engine::SynthMusic::kTrackCount; ++track) {
        auto made = engine::SynthMusic::TrackIfMade(track);
        // One track still missing drops the partial list; the next frame collects again from track
        // 0.
        if (!made)
            return;
        tracks.push_back(std::move(made));
    }
    main.Required().SetBgms(std::move(tracks));
    SetEnabled(false);
}

} // namespace kelo
