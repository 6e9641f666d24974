// The browser store's text encoding, run against a map in place of localStorage: what one page
// load writes the next one reads back exactly, and entries the game did not write (edited by
// hand, truncated, another program's) read as missing instead of as garbage, set aside with one
// warning rather than overwritten unseen.

#include "engine/Platform/web/WebPreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

using namespace std::string_literals;

// A localStorage stand-in that outlives the stores using it, as the browser's does a page.
struct SharedEntries {
    std::map<std::string, std::string> entries;
    bool refuseWrites = false;
};

class MapStorage final : public WebPreferenceStore::Storage {
public:
    explicit MapStorage(SharedEntries& shared) : _shared(shared) {}
    std::optional<std::string> Get(const std::string& key) const override
    {
        const auto found = _shared.entries.find(key);
        return found == _shared.entries.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    bool Set(const std::string& key, const std::string& value) override
    {
        for (char c : key + value)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
                ADD_FAILURE() << "a byte the browser might not keep reached the storage: " << static_cast<int>(c);
        if (_shared.refuseWrites)
            return false;
        _shared.entries[key] = value;
        return true;
    }
    void Remove(const std::string& key) override { _shared.entries.erase(key); }

private:
    SharedEntries& _shared;
};

std::unique_ptr<WebPreferenceStore> Open(SharedEntries& shared, int* warnings = nullptr)
{
    return std::make_unique<WebPreferenceStore>(std::make_unique<MapStorage>(shared), [warnings](std::string_view) {
        if (warnings)
            ++*warnings;
    });
}

std::uint32_t Bits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(WebPreferenceStore, ValuesWrittenBeforeAReloadReadBackExactly)
{
    SharedEntries browser;
    float nan;
    const std::uint32_t nanBits = 0x7fc12345u;
    std::memcpy(&nan, &nanBits, sizeof nan);
    {
        auto page = Open(browser);
        page->SetInt("Statistics.Played", std::numeric_limits<int>::min());
        page->SetFloat("volume", -0.0f);
        page->SetFloat("nan", nan);
        page->SetString("nul\0key"s, "a\0b\xff%41 \u00e9"s);
        page->SetString("gone", "soon");
        page->DeleteKey("gone");
    }
    auto reloaded = Open(browser);
    EXPECT_EQ(reloaded->GetInt("Statistics.Played", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(Bits(reloaded->GetFloat("volume", 1)), Bits(-0.0f));
    EXPECT_EQ(Bits(reloaded->GetFloat("nan", 1)), nanBits);
    EXPECT_EQ(reloaded->GetString("nul\0key"s, ""), "a\0b\xff%41 \u00e9"s);
    EXPECT_FALSE(reloaded->HasKey("nul"));
    EXPECT_FALSE(reloaded->HasKey("gone"));
}

TEST(WebPreferenceStore, EntriesTheGameDidNotWriteReadAsMissing)
{
    const char* const hostile[] = {
        "", "i", "i:", "i:12x", "i: 12", "i:+5", "i:99999999999", "i:0x10", "f:", "f:3f80000", "f:3f8000000",
        "f:-f800000", "f:3F80000G", "f:1.5", "s", "s:%", "s:%4", "s:%G0", "x:1", "I:1", "is:1",
    };
    for (const char* text : hostile) {
        SCOPED_TRACE("stored text \"" + std::string(text) + "\"");
        SharedEntries browser;
        browser.entries[WebPreferenceStore::StorageKey("k")] = text;
        int warnings = 0;
        auto store = Open(browser, &warnings);
        EXPECT_FALSE(store->HasKey("k"));
        EXPECT_EQ(store->GetInt("k", -7), -7);
        EXPECT_EQ(store->GetFloat("k", -7.5f), -7.5f);
        EXPECT_EQ(store->GetString("k", "default"), "default");
        store->SetInt("k", 3);
        EXPECT_EQ(store->GetInt("k", -7), 3);
        EXPECT_EQ(warnings, 1) << "said once";
        EXPECT_EQ(store->GetString("k.corrupt", "<none>"), text) << "its text is kept";
        EXPECT_EQ(Open(browser, &warnings)->GetInt("k", -7), 3);
        EXPECT_EQ(warnings, 1);
    }
}

// Statistics that another program left in the page's storage are said once and kept aside, a
// second copy beside the first, as the desktop's statistics keep theirs.
TEST(WebPreferenceStore, AnEntryOfAnotherProgramIsSetAsideBesideEarlierOnes)
{
    SharedEntries browser;
    browser.entries[WebPreferenceStore::StorageKey("TotalGamesByOutcome")] = R"({"Solved":3})";
    browser.entries[WebPreferenceStore::StorageKey("TotalGamesByOutcome.corrupt")] = "s:old";
    std::vector<std::string> lines;
    WebPreferenceStore store(std::make_unique<MapStorage>(browser), [&lines](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(store.GetString("TotalGamesByOutcome", "{}"), "{}");
    EXPECT_EQ(store.GetString("TotalGamesByOutcome.corrupt", ""), "old");
    EXPECT_EQ(store.GetString("TotalGamesByOutcome.corrupt-2", ""), R"({"Solved":3})");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"TotalGamesByOutcome\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"TotalGamesByOutcome.corrupt-2\""), std::string::npos) << lines[0];
}

TEST(WebPreferenceStore, RefusedWritesHoldForThisRunAndWarnOnce)
{
    SharedEntries browser;
    browser.refuseWrites = true;
    int warnings = 0;
    auto store = Open(browser, &warnings);
    store->SetInt("a", 1);
    store->SetString("b", "two");
    EXPECT_EQ(store->GetInt("a", 0), 1);
    EXPECT_EQ(store->GetString("b", ""), "two");
    EXPECT_EQ(warnings, 1);
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    // Once the browser takes writes again, a rewritten value is kept for the next load.
    browser.refuseWrites = false;
    store->SetInt("a", 5);
    EXPECT_EQ(Open(browser)->GetInt("a", 0), 5);
    EXPECT_FALSE(Open(browser)->HasKey("b"));
}

}  // namespace
}  // namespace Engine
