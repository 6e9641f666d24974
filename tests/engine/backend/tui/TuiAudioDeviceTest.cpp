// The bell in place of sound: rung by sounds that mark a moment, never by clicks, loops or a
// muted game, and never in bursts.

#include <gtest/gtest.h>

#include "engine/backend/tui/TuiAudioDevice.h"

namespace {

TEST(TuiAudioDeviceTest, TheBellMarksSoundsUnlessMutedQuietOrTooClose)
{
    int rings = 0;
    double now = 0;
    Engine::TuiAudioDevice audio({[&] { ++rings; }, [&] { return now; }, {"sounds/keypress.wav"}, 0.5});
    audio.Play("sounds/success.wav", 1);
    EXPECT_EQ(rings, 1);
    now = 0.2;
    audio.Play("sounds/error.wav", 1);
    EXPECT_EQ(rings, 1) << "a bell right after another";
    now = 1;
    audio.Play("sounds/keypress.wav", 1);
    audio.PlayLooped("sounds/hum.wav", 1);
    audio.Play("sounds/error.wav", 0);
    EXPECT_EQ(rings, 1) << "a click, a loop, a silent sound";
    audio.SetMasterVolume(0);
    audio.Play("sounds/error.wav", 1);
    EXPECT_EQ(rings, 1) << "muted";
    audio.SetMasterVolume(1);
    audio.Play("sounds/error.wav", 1);
    EXPECT_EQ(rings, 2);
}

}  // namespace
