/*
 * Checks how asset keys become file paths. A relative key is joined to the assets folder, and a
 * key that could lead out of it gives nullopt; the picture variant also takes absolute keys,
 * provided they lie below the given cache folder.
 */
#include <gtest/gtest.h>

#include "engine/Core/AssetPath.h"

namespace {

TEST(AssetPathTest, KeysStayInsideTheAssetsFolder)
{
    const std::filesystem::path dir = "/game/assets";
    EXPECT_EQ(Engine::AssetPath::Resolve(dir, "sounds/typing.wav"), dir / "sounds/typing.wav");
    EXPECT_EQ(Engine::AssetPath::Resolve(dir, "collections/circuits/0.png"), dir / "collections/circuits/0.png");
    EXPECT_EQ(Engine::AssetPath::Resolve(dir, "a..b.png"), dir / "a..b.png") << "dots inside a name are fine";
    // The last key would still end inside the folder with backslashes read as separators, yet it
    // is refused.
    for (const char* key : {"", "/etc/passwd", "../secret.png", "sounds/../../x.wav", "sounds\\..\\x.wav"})
        EXPECT_EQ(Engine::AssetPath::Resolve(dir, key), std::nullopt) << key;
    // The explicit length keeps the zero byte in the view; a plain literal would end there and
    // pass as "a".
    EXPECT_EQ(Engine::AssetPath::Resolve(dir, std::string_view("a\0b", 3)), std::nullopt);
}

TEST(AssetPathTest, AbsolutePictureKeysOnlyInsideThePictureCache)
{
    const std::filesystem::path assets = "/game/assets";
    const std::filesystem::path cache = "/home/p/.local/share/keyloom/cache/pictures";
    EXPECT_EQ(Engine::AssetPath::ResolvePicture(assets, cache, "collections/a.png"), assets / "collections/a.png");
    EXPECT_EQ(Engine::AssetPath::ResolvePicture(assets, cache, (cache / "ab12.png").string()), cache / "ab12.png");
    // The last key begins with the cache path as text but names a sibling folder, so comparing
    // prefixes alone would accept it.
    for (const std::string& key : {std::string("/etc/passwd"), (cache / "../../prefs.db").string(), cache.string(),
                                  (cache.parent_path() / "picturesX/a.png").string()})
        EXPECT_EQ(Engine::AssetPath::ResolvePicture(assets, cache, key), std::nullopt) << key;
    EXPECT_EQ(Engine::AssetPath::ResolvePicture(assets, {}, (cache / "ab12.png").string()), std::nullopt)
        << "no cache set: no absolute keys";
}

}  // namespace
