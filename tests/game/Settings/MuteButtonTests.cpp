// The mute switch: stored under "IsAudioMute", applied through the master volume from the moment
// the audio manager exists, and shown by the toggle button's picture (which follows the state on
// the next frame) whenever the screen is shown.

#include <gtest/gtest.h>

#include "engine/UI/Image.h"
#include "game/Audio/AudioManager.h"
#include "game/Common/UI/ShellTestScene.h"
#include "game/Settings/MuteButtonUI.h"
#include "utils/Runtime/Components/ToggleButton.h"

namespace {

class MuteTest : public KeyloomTests::ShellFixture {
protected:
    Keyloom::Audio::AudioManager* audioManager = nullptr;
    Keyloom::Settings::MuteButtonUI* mute = nullptr;
    Engine::Image* image = nullptr;
    Engine::Button* button = nullptr;

    // Called by each test so that a stored mute can be planted first. It wires the button, its
    // picture, the toggle and the audio manager together, then runs one frame so they start.
    void Build()
    {
        audioManager = &managers.AddComponent<Keyloom::Audio::AudioManager>();
        button = &MakeButton("MuteToggle");
        image = &button->Object().AddComponent<Engine::Image>();
        auto& toggle = button->Object().AddComponent<Ostrel::Utils::ToggleButton>();
        // The toggle is on when the sound is muted, so its on picture is off.png and its off
        // picture is on.png.
        toggle.onIcon = "off.png";
        toggle.offIcon = "on.png";
        mute = &button->Object().AddComponent<Keyloom::Settings::MuteButtonUI>();
        mute->toggle = &toggle;
        mute->audio = audioManager;
        Frames(1);
    }
};

TEST_F(MuteTest, EachClickFlipsTheStoredSwitchTheVolumeAndThePicture)
{
    Build();
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 1.f);
    EXPECT_EQ(image->picture, "on.png");
    button->OnClick();
    Frames(1);
    // The fallback of -1 shows that the key was really written.
    EXPECT_EQ(store.GetInt("IsAudioMute", -1), 1);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.f);
    EXPECT_EQ(image->picture, "off.png");
    button->OnClick();
    Frames(1);
    EXPECT_EQ(store.GetInt("IsAudioMute", -1), 0);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 1.f);
    EXPECT_EQ(image->picture, "on.png");
}

TEST_F(MuteTest, AStoredMuteSilencesTheGameFromTheStart)
{
    // Stored before Build, as the audio manager has to find it when it starts; no click happens in
    // this test.
    store.SetInt("IsAudioMute", 1);
    Build();
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.f);
    EXPECT_EQ(image->picture, "off.png");
}

TEST_F(MuteTest, ThePictureCatchesUpWhenTheScreenIsShownAgain)
{
    Build();
    // The button is hidden while the mute is changed through the manager, so the picture can be
    // right only if it is read again after the button is shown.
    button->Object().SetActive(false);
    audioManager->Mute(true);
    button->Object().SetActive(true);
    Frames(1);
    EXPECT_EQ(image->picture, "off.png");
}

}  // namespace
