#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlAudioDevice.h"
#include "support/ScopedEnv.h"

namespace {

using Engine::Testing::ScopedEnv;

const char* const Sounds[] = {"sounds/typing.wav", "sounds/keypress.wav", "sounds/error.wav", "sounds/success.wav"};

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    std::vector<std::string> warnings;
    Engine::SdlAudioDevice::Logger Log()
    {
        return [this](Engine::LogSeverity, const std::string& line) { warnings.push_back(line); };
    }
};

TEST_F(SdlAudioDeviceTest, PlaysStopsAndMixesOnTheDummyDriver)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Engine::SdlAudioDevice device(KEYLOOM_ASSETS_DIR, Log());
    ASSERT_TRUE(device.IsOpen()) << (warnings.empty() ? "" : warnings[0]);

    const auto loop = device.PlayLooped("sounds/typing.wav", 0.5f);
    const auto once = device.Play("sounds/error.wav", 1);
    ASSERT_NE(loop, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_NE(loop, once);
    EXPECT_TRUE(device.IsPlaying(loop));
    device.Stop(loop);
    EXPECT_FALSE(device.IsPlaying(loop));
    device.Stop(loop);  // twice is harmless
    EXPECT_FALSE(device.IsPlaying(0));

    device.Stop(once);
    // A voice id stays dead once its channel plays something else; when every channel is busy a
    // new sound is dropped, not queued.
    std::vector<Engine::VoiceId> voices;
    for (int i = 0; i < Engine::SdlAudioDevice::ChannelCount + 4; ++i)
        voices.push_back(device.PlayLooped("sounds/keypress.wav", 1));
    int started = 0;
    for (auto v : voices)
        started += v != 0;
    EXPECT_EQ(started, Engine::SdlAudioDevice::ChannelCount);
    EXPECT_FALSE(device.IsPlaying(loop));
    EXPECT_TRUE(warnings.empty()) << warnings[0];
}

// Silence costs nothing: the device pauses when nothing plays and closes after a while, and the
// next sound plays all the same, at the volume set while it was closed.
TEST_F(SdlAudioDeviceTest, PausesAndClosesWhenSilentAndComesBackForTheNextSound)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Engine::SdlAudioDevice device(KEYLOOM_ASSETS_DIR, Log());
    ASSERT_TRUE(device.IsOpen()) << (warnings.empty() ? "" : warnings[0]);

    const auto loop = device.PlayLooped("sounds/typing.wav", 1);
    device.PauseWhenSilent(0);
    EXPECT_FALSE(device.IsPaused()) << "paused while a sound plays";
    device.Stop(loop);

    device.PauseWhenSilent(10);
    EXPECT_TRUE(device.IsPaused());
    EXPECT_FALSE(device.IsSuspended());
    device.PauseWhenSilent(10 + Engine::SdlAudioDevice::SuspendAfterSeconds / 2);
    EXPECT_FALSE(device.IsSuspended()) << "closed before the silence lasted";
    device.PauseWhenSilent(10 + Engine::SdlAudioDevice::SuspendAfterSeconds);
    EXPECT_TRUE(device.IsSuspended());
    EXPECT_TRUE(device.IsOpen()) << "a device closed for silence still counts as sound on";

    device.SetMasterVolume(0.25f);
    const auto again = device.PlayLooped("sounds/typing.wav", 1);
    ASSERT_NE(again, 0u);
    EXPECT_TRUE(device.IsPlaying(again));
    EXPECT_FALSE(device.IsSuspended());
    EXPECT_FALSE(device.IsPaused());
    EXPECT_FLOAT_EQ(device.MasterVolume(), 0.25f);
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 4) << "the master volume did not follow the reopened device";
#endif
    // Silence that only began now starts the count again.
    device.Stop(again);
    device.PauseWhenSilent(20);
    device.PauseWhenSilent(20 + Engine::SdlAudioDevice::SuspendAfterSeconds / 2);
    EXPECT_FALSE(device.IsSuspended());
    EXPECT_TRUE(warnings.empty()) << warnings[0];
}

// When the process ends, SDL's close would wait for sound the server may still be playing. Only
// a device that has had nothing to play for longer than that is left open for the exit; one that
// plays, or stopped only just now, is closed (and SDL's sound with it) so its last sound is heard.
TEST_F(SdlAudioDeviceTest, AtTheProcessEndOnlyADrainedDeviceIsLeftOpen)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const double drained = Engine::SdlAudioDevice::DrainedAfterSeconds;
    const double suspended = Engine::SdlAudioDevice::SuspendAfterSeconds;
    const struct {
        const char* name;
        bool stop;
        double pausedAt;  // below zero: never paused
        double suspendedAt;
        double exitAt;
        bool left;
    } cases[] = {
        {"still playing", false, -1, -1, 10, false},
        {"stopped just now", true, 10, -1, 10 + drained / 2, false},
        {"closed for silence", true, 10, 10 + suspended, 20, false},
        {"silent long enough", true, 10, -1, 10 + 2 * drained, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Engine::SdlAudioDevice device(KEYLOOM_ASSETS_DIR, Log());
            ASSERT_TRUE(device.IsOpen()) << (warnings.empty() ? "" : warnings[0]);
            const auto voice = device.PlayLooped("sounds/typing.wav", 1);
            ASSERT_NE(voice, 0u);
            if (c.stop)
                device.Stop(voice);
            if (c.pausedAt >= 0)
                device.PauseWhenSilent(c.pausedAt);
            if (c.suspendedAt >= 0)
                device.PauseWhenSilent(c.suspendedAt);
            EXPECT_EQ(device.LeaveToProcessExit(c.exitAt), c.left);
        }
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, c.left);
    }
    // What the process exit would have done.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    EXPECT_TRUE(warnings.empty()) << warnings[0];
}

// A page may not start sound before the player touches it: such a device opens nothing at
// first, drops the sounds asked for until the first input, and opens for the next one after it.
TEST_F(SdlAudioDeviceTest, SilentUntilInputOpensForTheFirstSoundAfterIt)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Engine::SdlAudioDevice device(KEYLOOM_ASSETS_DIR, Log(), true);
    EXPECT_TRUE(device.IsOpen());
    EXPECT_TRUE(device.IsSuspended()) << "a device opened before any input";
    EXPECT_EQ(device.Play("sounds/typing.wav", 1), 0u) << "a sound played before any input";
    EXPECT_TRUE(device.IsSuspended());

    device.HearInput();
    EXPECT_TRUE(device.IsSuspended()) << "the input alone opens nothing";
    const auto voice = device.PlayLooped("sounds/typing.wav", 1);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_FALSE(device.IsSuspended());
    EXPECT_TRUE(warnings.empty()) << warnings[0];
}

TEST_F(SdlAudioDeviceTest, MissingAndForbiddenClipsAreSilentAndReportedOnce)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Engine::SdlAudioDevice device(KEYLOOM_ASSETS_DIR, Log());
    ASSERT_TRUE(device.IsOpen());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(device.Play("sounds/no-such.wav", 1), 0u);
        EXPECT_EQ(device.Play("../CMakeLists.txt", 1), 0u);
    }
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("sounds/no-such.wav"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("inside the assets folder"), std::string::npos) << warnings[1];
}

TEST_F(SdlAudioDeviceTest, WithoutADeviceTheGameRunsSilentAfterOneWarning)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Engine::SdlAudioDevice device(KEYLOOM_ASSETS_DIR, Log());
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.Play("sounds/typing.wav", 1), 0u);
    EXPECT_EQ(device.PlayLooped("sounds/typing.wav", 1), 0u);
    device.SetMasterVolume(3);
    EXPECT_EQ(device.MasterVolume(), 1.f);
    device.SetMasterVolume(-1);
    EXPECT_EQ(device.MasterVolume(), 0.f);
    device.SetMasterVolume(std::nanf(""));
    EXPECT_EQ(device.MasterVolume(), 0.f) << "NaN mutes rather than poisoning the mixer";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no sound"), std::string::npos) << warnings[0];
}

// The committed sounds, as tools/make-sounds writes them: they load, and they are short and
// quiet enough to repeat under typing.
TEST(CommittedSoundsTest, AreShortQuietWaves)
{
    for (const char* key : Sounds) {
        const std::string path = std::string(KEYLOOM_ASSETS_DIR) + "/" + key;
        SDL_AudioSpec spec{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buffer, &length), nullptr) << path << ": " << SDL_GetError();
        std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
        ASSERT_EQ(spec.format, AUDIO_S16LSB) << key;
        const double seconds = static_cast<double>(length) / (2.0 * spec.channels * spec.freq);
        EXPECT_GT(seconds, 0.01) << key;
        EXPECT_LT(seconds, 1.0) << key;
        int peak = 0;
        for (Uint32 i = 0; i + 1 < length; i += 2)
            peak = std::max(peak, std::abs(static_cast<int>(static_cast<Sint16>(buffer[i] | (buffer[i + 1] << 8)))));
        EXPECT_LT(peak, 32767 / 2) << key << " is too loud";
        EXPECT_GT(peak, 32767 / 20) << key << " is inaudible";
    }
}

}  // namespace
