#include "engine/Audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::SilentAudioDevice;

// The headless driver plays thousands of games on this device: its record must stay bounded
// while still showing the latest requests in order, and voices must outlive their record.
TEST(SilentAudioDeviceTest, KeepsOnlyTheLatestRequestsAndLoopsOutliveTheirRecord)
{
    SilentAudioDevice device;
    const Engine::VoiceId hum = device.PlayLooped("sounds/hum.wav", 0.5f);
    const std::size_t extra = 7;
    for (std::size_t i = 0; i < SilentAudioDevice::historyKept + extra; ++i)
        device.Play("sounds/key" + std::to_string(i) + ".wav", 1);

    ASSERT_EQ(device.History().size(), SilentAudioDevice::historyKept);
    // The loop's request and the first `extra` one-shots are the ones dropped.
    EXPECT_EQ(device.History().front().clip, "sounds/key" + std::to_string(extra) + ".wav");
    EXPECT_EQ(device.History().back().clip,
              "sounds/key" + std::to_string(SilentAudioDevice::historyKept + extra - 1) + ".wav");
    for (const auto& played : device.History())
        EXPECT_FALSE(played.looped);

    EXPECT_TRUE(device.IsPlaying(hum)) << "dropping the record does not stop the loop";
    device.Stop(hum);
    EXPECT_FALSE(device.IsPlaying(hum));

    device.ClearHistory();
    EXPECT_TRUE(device.History().empty());
}

}  // namespace
