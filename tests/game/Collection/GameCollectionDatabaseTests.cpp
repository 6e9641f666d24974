// The collection database document: what a good one gives, what a malformed or hostile one is
// refused with, and the built-in asset with its pictures.

#include "game/Collection/GameCollectionDatabase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

using Keyloom::Collection::GameCollectionDatabase;

// One collection document with `collection` as its only entry.
std::string WithCollection(const std::string& collection)
{
    // The text goes between the brackets unquoted and unchecked, so a test can pass any JSON
    // value: "7" gives {"collections":[7]}, an entry that is not an object.
    return R"({"collections":[)" + collection + "]}";
}

// Holds raw JSON for one valid piece, so a refusal case that uses it owes its refusal to something
// else, such as the piece count or a repeated name.
const std::string goodPiece = R"({"name":"Cat","picture":"collections/animals/cat.png"})";

// All three arguments are raw JSON. A name must bring its own quotes: "\"A\"" becomes the string
// "A", while "5" becomes a number for the wrong-type case. `pieces` is the comma-separated inside
// of the array, and an empty string gives [].
std::string Collection(const std::string& name, const std::string& size, const std::string& pieces)
{
    return R"({"name":)" + name + R"(,"size":)" + size + R"(,"collectibles":[)" + pieces + "]}";
}

// Also fixes what the reader tolerates: unknown members at three levels ("version", "extra",
// "rarity"), a missing description, and fewer pieces than cells, here three on a 2x2 grid.
TEST(GameCollectionDatabaseTest, ReadsCollectionsAndCollectiblesInDocumentOrder)
{
    const auto database = GameCollectionDatabase::FromJson(R"({
        "collections": [
          {"name": "Animals", "description": "Four friends", "size": {"x": 2, "y": 2}, "extra": [1, 2],
           "collectibles": [
             {"name": "Cat", "picture": "collections/animals/cat.png"},
             {"name": "Dog", "picture": "collections/animals/dog.png", "rarity": "common"},
             {"name": "Owl", "picture": "collections/animals/owl.png"}]},
          {"name": "Plants", "size": {"x": 1, "y": 1}, "collectibles": []}
        ],
        "version": 3
    })");

    // An ASSERT rather than an EXPECT, because it ends the test before the indexing below could
    // run past the end of a shorter list.
    ASSERT_EQ(database.Collections().size(), 2u);
    const auto& animals = *database.Collections()[0];
    EXPECT_EQ(animals.CollectionName(), "Animals");
    EXPECT_EQ(animals.CollectionDescription(), "Four friends");
    EXPECT_EQ(animals.CollectionSize(), (Keyloom::Pieces::CollectionGridSize{2, 2}));
    const auto pieces = animals.Collectibles();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1]->Name(), "Dog");
    EXPECT_EQ(pieces[1]->Icon(), "collections/animals/dog.png");
    // Compares addresses, not contents: a piece must lead back to the very collection object that
    // the database holds, not to an equal copy.
    EXPECT_EQ(&pieces[1]->Collection(), &animals);

    const auto& plants = *database.Collections()[1];
    EXPECT_EQ(plants.CollectionDescription(), "");
    EXPECT_TRUE(plants.Collectibles().empty());

    // An empty array is a valid database, unlike a missing "collections" member, which the next
    // test expects to be refused.
    EXPECT_TRUE(GameCollectionDatabase::FromJson(R"({"collections":[]})").Collections().empty());
}

// Each row is meant to break one rule in a document that is otherwise as plain as possible, so the
// expected text points at that rule. A new rule in the reader needs a row here, and a changed
// message needs its fragment updated.
TEST(GameCollectionDatabaseTest, RefusesDocumentsOfTheWrongShapeNamingTheFault)
{
    // One byte past the limit, the smallest length that must be refused; 'a' takes a single byte,
    // so characters and bytes agree here.
    const std::string tooLongName(GameCollectionDatabase::maxNameBytes + 1, 'a');
    // Some rows depend on exact values. 4294967297 is 2^32 + 1 and would become a valid 1 if cut
    // to 32 bits before the range check. "A_B" with "C" and "A" with "B_C" both join to A_B_C,
    // though no name repeats. In the nesting row the piece object is the fifth level, so [[1]]
    // reaches the seventh. The oversized document is all spaces, so its expected message requires
    // the size check to come before any syntax error.
    const struct {
        const char* what;
        std::string document;
        const char* expected;  // part of the message
    } cases[] = {
        {"not JSON", "{\"collections\": [", "not a JSON document"},
        {"an array", "[]", "not an object"},
        {"no collections", "{}", "no \"collections\" member"},
        {"collections not an array", R"({"collections":{}})", "\"collections\" is a JSON object"},
        {"a collection not an object", WithCollection("7"), "collections[0] is a JSON number"},
        {"no name", WithCollection(R"({"size":{"x":1,"y":1},"collectibles":[]})"), "collections[0] has no \"name\""},
        {"empty name", WithCollection(Collection("\"\"", R"({"x":1,"y":1})", "")), "collections[0].name is empty"},
        {"name not text", WithCollection(Collection("5", R"({"x":1,"y":1})", "")), "collections[0].name is a JSON number"},
        {"control character", WithCollection(Collection("\"A\\nB\"", R"({"x":1,"y":1})", "")), "control character"},
        {"name too long", WithCollection(Collection("\"" + tooLongName + "\"", R"({"x":1,"y":1})", "")), "more than the limit"},
        {"description not text",
         WithCollection(R"({"name":"A","description":1,"size":{"x":1,"y":1},"collectibles":[]})"),
         "collections[0].description is a JSON number"},
        {"no size", WithCollection(R"({"name":"A","collectibles":[]})"), "has no \"size\""},
        {"size not an object", WithCollection(Collection("\"A\"", "[1,1]", "")), "size is a JSON array"},
        {"zero columns", WithCollection(Collection("\"A\"", R"({"x":0,"y":1})", "")), "size.x is 0, not between 1 and 16"},
        {"negative rows", WithCollection(Collection("\"A\"", R"({"x":1,"y":-2})", "")), "size.y is -2"},
        {"too many columns", WithCollection(Collection("\"A\"", R"({"x":17,"y":1})", "")), "size.x is 17"},
        {"huge rows", WithCollection(Collection("\"A\"", R"({"x":1,"y":4294967297})", "")), "size.y is 4294967297"},
        {"fractional size", WithCollection(Collection("\"A\"", R"({"x":1.5,"y":1})", "")), "size.x is a JSON number, not an integer"},
        {"size as text", WithCollection(Collection("\"A\"", R"({"x":"2","y":1})", "")), "size.x is a JSON string"},
        {"collectibles not an array", WithCollection(R"({"name":"A","size":{"x":1,"y":1},"collectibles":{}})"), "collectibles is a JSON object"},
        {"more pieces than cells", WithCollection(Collection("\"A\"", R"({"x":1,"y":1})", goodPiece + "," + R"({"name":"Dog","picture":"d.png"})")),
         "more than the 1 cells of its 1x1 grid"},
        {"a piece not an object", WithCollection(Collection("\"A\"", R"({"x":2,"y":1})", "\"Cat\"")), "collections[0].collectibles[0] is a JSON string"},
        {"a piece without picture", WithCollection(Collection("\"A\"", R"({"x":2,"y":1})", R"({"name":"Cat"})")), "collectibles[0] has no \"picture\""},
        {"a piece without name", WithCollection(Collection("\"A\"", R"({"x":2,"y":1})", R"({"picture":"c.png"})")), "collectibles[0] has no \"name\""},
        {"picture climbing out", WithCollection(Collection("\"A\"", R"({"x":1,"y":1})", R"({"name":"Cat","picture":"../../etc/passwd"})")), "not a relative path"},
        {"absolute picture", WithCollection(Collection("\"A\"", R"({"x":1,"y":1})", R"({"name":"Cat","picture":"/etc/passwd"})")), "not a relative path"},
        {"empty folder in picture", WithCollection(Collection("\"A\"", R"({"x":1,"y":1})", R"({"name":"Cat","picture":"a//c.png"})")), "not a relative path"},
        {"backslash in picture", WithCollection(Collection("\"A\"", R"({"x":1,"y":1})", R"({"name":"Cat","picture":"a\\c.png"})")), "may hold only"},
        {"address as picture", WithCollection(Collection("\"A\"", R"({"x":1,"y":1})", R"({"name":"Cat","picture":"http://x/c.png"})")), "may hold only"},
        {"two collections of one name",
         R"({"collections":[)" + Collection("\"A\"", R"({"x":1,"y":1})", "") + "," + Collection("\"A\"", R"({"x":1,"y":1})", "") + "]}",
         "collections[1].name \"A\" is used by an earlier collection"},
        {"two pieces of one name", WithCollection(Collection("\"A\"", R"({"x":2,"y":1})", goodPiece + "," + goodPiece)),
         "collectibles[1].name \"Cat\" is used twice"},
        {"two pieces sharing one unlock key",
         R"({"collections":[)" + Collection("\"A_B\"", R"({"x":1,"y":1})", R"({"name":"C","picture":"c.png"})") + ","
             + Collection("\"A\"", R"({"x":1,"y":1})", R"({"name":"B_C","picture":"c.png"})") + "]}",
         "unlock key \"A_B_C\""},
        {"nested too deep", WithCollection(Collection("\"A\"", R"({"x":1,"y":1})", R"({"name":"C","picture":"c.png","more":[[1]]})")),
         "nests deeper"},
        {"too large", std::string(GameCollectionDatabase::maxDocumentBytes + 1, ' '), "more than the limit"},
    };
    // A row that fails is reported and the loop goes on, so one run shows all wrong messages. An
    // exception of another type is not caught here and ends the test as a failure, skipping the
    // remaining rows.
    for (const auto& c : cases) {
        try {
            GameCollectionDatabase::FromJson(c.document);
            // Reached when no exception came; the result itself is of no interest and is dropped.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::invalid_argument& error) {
            // Looks for a fragment, so the wording around it may change, but the quoted path, such
            // as collections[0].name, has to stay.
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << c.what << ": the message was \"" << error.what() << "\"";
        }
    }
}

TEST(GameCollectionDatabaseTest, RefusesAThousandfoldNestingWithoutParsingIt)
{
    // Opening and closing brackets match, so the text is well-formed JSON and its depth is what
    // stands out. A parser that recurses once per level could exhaust the stack here, which would
    // end the whole test program instead of failing one test.
    const std::string deep = R"({"collections":[{"name":"A","x":)" + std::string(100000, '[') + std::string(100000, ']') + "}]}";
    EXPECT_THROW(GameCollectionDatabase::FromJson(deep), std::invalid_argument);
}

// Checks the eight signature bytes and nothing after them, so a truncated or damaged picture with
// an intact start still counts as a PNG.
bool IsPng(const std::filesystem::path& file)
{
    // Binary mode matters because the signature contains \r\n and \x1a, which text mode may
    // translate or treat as the end of the file on Windows.
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, sizeof signature);
    // A missing file or one shorter than eight bytes leaves the stream in a failed state, so the
    // answer is false without a look at the buffer.
    return in && std::string(signature, 8) == "\x89PNG\r\n\x1a\n";
}

// Holds the shipped asset to stricter rules than the reader does, so an edit to the JSON or its
// pictures can load without error and still fail here.
TEST(GameCollectionDatabaseTest, TheBuiltInDatabaseHasSixFullCollectionsWithAPictureForEveryPiece)
{
    const std::filesystem::path assets = KEYLOOM_ASSETS_DIR;
    const auto database = GameCollectionDatabase::LoadFile(assets / "collections" / "GameCollectionDatabase.json");

    // A lower bound: adding a seventh collection passes, dropping below six stops the test.
    ASSERT_GE(database.Collections().size(), 6u);
    for (const auto& collection : database.Collections()) {
        const auto size = collection->CollectionSize();
        const auto pieces = collection->Collectibles();
        EXPECT_GE(pieces.size(), 4u) << collection->CollectionName();
        EXPECT_LE(pieces.size(), 16u) << collection->CollectionName();
        // The reader refuses more pieces than cells but accepts fewer, so a full grid is checked
        // here. With the bounds above, that allows grids from 4 cells, such as 2x2, to 16, such as
        // 4x4.
        EXPECT_EQ(pieces.size(), static_cast<std::size_t>(size.x * size.y))
            << collection->CollectionName() << ": the mosaic should be full";
        EXPECT_FALSE(collection->CollectionDescription().empty()) << collection->CollectionName();
        // Picture paths are relative to the assets folder, not to the JSON file's own folder.
        for (const auto& piece : pieces)
            EXPECT_TRUE(IsPng(assets / piece->Icon())) << piece->Icon() << " is missing or not a PNG";
    }
}

// The two failures have different types: an unreadable file gives std::runtime_error, bad content
// std::invalid_argument. Neither type derives from the other, so a caller can tell them apart.
TEST(GameCollectionDatabaseTest, LoadFileNamesAFileItCannotReadOrParse)
{
    EXPECT_THROW(GameCollectionDatabase::LoadFile("/nonexistent/GameCollectionDatabase.json"), std::runtime_error);

    // Relies on this README being present. Without it the load would fail as an unreadable file,
    // which the handler below does not catch.
    const std::filesystem::path broken = std::filesystem::path(KEYLOOM_ASSETS_DIR) / "collections" / "README.md";
    try {
        GameCollectionDatabase::LoadFile(broken);
        FAIL() << "a Markdown file is not a database";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("README.md"), std::string::npos) << error.what();
    }
}

}  // namespace
