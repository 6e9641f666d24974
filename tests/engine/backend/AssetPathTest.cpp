/*
 * Checks that AssetPath::Resolve joins a relative key to the assets folder and gives nullopt for
 * an absolute key or one with ".." steps.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/AssetPath.h"

namespace {

TEST(AssetPathTest, KeysStayInsideTheAssetsFolder)
{
    const std::filesystem::path dir = "/game/assets";
    EXPECT_EQ(Engine::AssetPath::Resolve(dir, "sounds/typing.wav"), dir / "sounds/typing.wav");
    EXPECT_EQ(Engine::AssetPath::Resolve(dir, "collections/circuits/0.png"), dir / "collections/circuits/0.png");
    EXPECT_EQ(Engine::AssetPath::Resolve(dir, "a..b.png"), dir / "a..b.png") << "dots inside a name are fine";
    for (const char* key : {"", "/etc/passwd", "../secret.png", "sounds/../../x.wav", "sounds\\..\\x.wav"})
        EXPECT_EQ(Engine::AssetPath::Resolve(dir, key), std::nullopt) << key;
    // The length 3 keeps the NUL inside the key; without it the view would end after "a".
    EXPECT_EQ(Engine::AssetPath::Resolve(dir, std::string_view("a\0b", 3)), std::nullopt);
}

}  // namespace
