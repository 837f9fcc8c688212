#pragma once

#include "Motions/MotionPlayer.h"

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

namespace kelo::cli {

// Prints what a motion player does, one line each: "T scene N" when a scene starts (scene 1
// again on a wrap), "T finished" at the end; T in seconds from `clock`. Done after `cycles`
// wraps of a repeating motion or at the end of a single one.
class MotionPlayLines {
public:
    MotionPlayLines(MotionPlayer& player, std::ostream& out, std::function<double()> clock, int cycles)
        : _player(player)
        , _out(out)
        , _clock(std::move(clock))
        , _cycles(cycles)
    {
        _updated = player.OnMotionUpdated().Subscribe(
            [this](const auto&) { Line("scene " + std::to_string(_player.CurrentSceneIndex() + 1)); });
        _repeated = player.OnRepeated().Subscribe([this](const auto&) {
            Line("scene 1");
            _done = ++_wraps >= _cycles;
        });
        _finished = player.OnMotionFinished().Subscribe([this] {
            Line("finished");
            _done = true;
        });
    }

    // The first scene, applied before the first step.
    void Start() { Line("scene 1"); }
    bool Done() const { return _done; }

private:
    void Line(const std::string& what)
    {
        char seconds[64];
        std::snprintf(seconds, sizeof seconds, "%.3f", _clock());
        _out << seconds << ' ' << what << '\n' << std::flush;
    }

    MotionPlayer& _player;
    std::ostream& _out;
    std::function<double()> _clock;
    int _cycles;
    int _wraps = 0;
    bool _done = false;
    engine::Connection _updated;
    engine::Connection _repeated;
    engine::Connection _finished;
};

} // namespace kelo::cli
