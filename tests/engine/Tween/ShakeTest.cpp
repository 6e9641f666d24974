// Shake: the swings it draws (sides, sizes, count, bounds for bad settings, the same shake for the
// same seed), and Shake::Rotation on an object's drawn rotation with the scene running frames.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Tween/Shake.h"

namespace {

using Engine::Shake;

// The fourth value, the randomness, is 0 here, so the swings come out at exact sizes a test can
// list. Vibrato and strength change places on the way into Shake::Settings, which takes the
// strength first.
Shake::Settings Straight(float duration, int vibrato, float strength, bool fadeOut)
{
    return {duration, strength, vibrato, 0, fadeOut};
}

TEST(ShakeCurve, SwingsToAlternateSidesAndComesBackToRest)
{
    // The number of swings is duration times vibrato, but at least one: 0.5 s at 10 gives five,
    // while 0.01 s at 10 still gives one. Fading takes an equal step off each swing, so five
    // swings from 10 run 10, 8, 6, 4, 2.
    const struct {
        const char* name;
        Shake::Settings settings;
        std::vector<float> sizes;  // of the swings, without the rests at both ends
    } cases[] = {
        {"fading", Straight(0.5f, 10, 10, true), {10, 8, 6, 4, 2}},
        {"steady", Straight(0.3f, 10, 4, false), {4, 4, 4}},
        {"one swing at least", Straight(0.01f, 10, 5, true), {5}},
        {"vibrato below one counts as one", Straight(2, 0, 3, false), {3, 3}},
        {"negative strength", Straight(0.2f, 10, -6, true), {6, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Random random(7);
        const Shake shake(c.settings, random);
        const auto& points = shake.Points();
        ASSERT_EQ(points.size(), c.sizes.size() + 2);
        EXPECT_EQ(points.front(), 0);
        EXPECT_EQ(points.back(), 0);
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            EXPECT_NEAR(std::fabs(points[i + 1]), c.sizes[i], 1e-4f) << i;
            // The first swing has only the rest before it, and a product with 0 is never below 0.
            if (i > 0) {
                EXPECT_LT(points[i + 1] * points[i], 0) << "swing " << i << " is on the same side as the one before";
            }
        }
    }
}

TEST(ShakeCurve, RandomnessStraysWithinTheFadeAndTheSeedDecides)
{
    const Shake::Settings settings{1, 20, 30, 90, true};
    Engine::Random a(1), b(1), c(2);
    const Shake first(settings, a), again(settings, b), other(settings, c);
    EXPECT_EQ(first.Points(), again.Points());
    EXPECT_NE(first.Points(), other.Points());
    const auto& points = first.Points();
    ASSERT_EQ(points.size(), 32u);
    // Point 1 is the first swing and may reach the full 20; point 30, the last, may reach only 20
    // * (1 - 29/30), about 0.67. The rests at both ends are left out.
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        EXPECT_LE(std::fabs(points[i]), 20 * (1 - static_cast<float>(i - 1) / 30) + 1e-4f) << i;
}

TEST(ShakeCurve, BadSettingsGiveABoundedShakeOfNumbers)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The values run duration, strength, vibrato, randomness, fade. The fifth case asks for 1e9
    // seconds at 1e9 swings each, so only the cap of MaxSwings keeps its list short.
    const Shake::Settings cases[] = {
        {nan, 1, 10, 90, true}, {-3, 1, 10, 90, true}, {1, nan, 10, nan, true}, {1, inf, 10, 90, false},
        {1e9f, 1, 1000000000, 90, true}, {inf, 1, 10, 720, true},
    };
    for (const auto& settings : cases) {
        Engine::Random random(3);
        const Shake shake(settings, random);
        EXPECT_LE(shake.Points().size(), static_cast<std::size_t>(Shake::MaxSwings) + 2);
        for (float p : shake.Points())
            EXPECT_TRUE(std::isfinite(p));
        for (float t : {-1.f, 0.f, 0.37f, 1.f, 2.f, nan})
            EXPECT_TRUE(std::isfinite(shake.OffsetAt(t)));
    }
}

TEST(ShakeCurve, OffsetsRunStraightBetweenThePoints)
{
    Engine::Random random(5);
    const Shake shake(Straight(0.2f, 10, 8, false), random);  // rest, ±8, ∓8, rest
    const auto& p = shake.Points();
    EXPECT_EQ(shake.OffsetAt(0), 0);
    // Four points make three equal stretches. 1/6 is therefore halfway to the first swing, 1/2 is
    // halfway between two equal and opposite swings, hence 0, and 2/3 is the second swing itself.
    EXPECT_NEAR(shake.OffsetAt(1.f / 6), p[1] / 2, 1e-5f);
    EXPECT_NEAR(shake.OffsetAt(0.5f), 0, 1e-5f);
    EXPECT_NEAR(shake.OffsetAt(2.f / 3), p[2], 1e-5f);
    EXPECT_EQ(shake.OffsetAt(1), 0);
    EXPECT_EQ(shake.OffsetAt(-5), 0);
    EXPECT_EQ(shake.OffsetAt(5), 0);
}

class ShakeRotationTest : public ::testing::Test {
protected:
    // An eighth of a second is exact in binary, so eight frames add up to exactly the one second
    // the shakes below last.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(0.125);
    }

    // The object is a reference obtained from the scene, so the scene has to be declared first.
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    Engine::SceneObject& object = scene.CreateObject("Locked");
    Engine::Random random{11};
};

TEST_F(ShakeRotationTest, KeepsTurnsMadeMeanwhileAndEndsWhereItStarted)
{
    object.Layout().rotation = 20;
    Shake::Rotation(scene.Tweens(), object, {1, 15, 10, 90, true}, random);
    bool moved = false;
    for (int i = 0; i < 8; ++i) {
        object.Layout().rotation += 5;  // another component turning it
        Frames(1);
        // Compares with the angle the outside turns alone would give. The result is kept across
        // frames because a single frame may catch the shake near zero. After eight turns of 5 the
        // angle must be 20 + 40 = 60, which holds only if the shake adds to the rotation instead
        // of overwriting it.
        moved = moved || std::fabs(object.Layout().rotation - (20 + 5 * (i + 1))) > 0.1f;
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(object.Layout().rotation, 60, 1e-3f);
    EXPECT_FALSE(scene.Tweens().IsTweening(object));
}

TEST_F(ShakeRotationTest, StandsStillAtTimeScaleZeroAndStopsWhereItIsWhenKilled)
{
    Shake::Rotation(scene.Tweens(), object, {1, 15, 10, 0, false}, random);
    Frames(1);
    scene.GetClock().SetTimeScale(0);
    const float frozen = object.Layout().rotation;
    Frames(5);
    EXPECT_EQ(object.Layout().rotation, frozen);
    scene.GetClock().SetTimeScale(1);
    Frames(1);
    const float killedAt = object.Layout().rotation;
    EXPECT_EQ(scene.Tweens().Kill(object), 1);
    Frames(8);
    EXPECT_EQ(object.Layout().rotation, killedAt);
}

TEST_F(ShakeRotationTest, EndsWithItsObject)
{
    int completed = 0;
    Shake::Rotation(scene.Tweens(), object, {1, 15, 10, 90, true}, random).OnComplete([&] { ++completed; });
    Frames(2);
    // From here on the test asks only the scene, as the object reference is no longer valid. The
    // ten frames that follow carry the time past the shake's one second, when its callback would
    // have been due.
    scene.DestroyImmediate(object);
    Frames(10);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(scene.Tweens().Count(), 0u);
}

}  // namespace
