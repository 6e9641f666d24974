/*
 * Checks the loading of libcurl at run time: Load tries library names in order, hands back a table
 * of function pointers, and throws a runtime_error with installation advice when no name is
 * usable.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Platform/desktop/CurlLibrary.h"

namespace {

using Engine::CurlLibrary;

// Without a usable libcurl the message names what was tried and what to install.
TEST(CurlLibraryTest, AMissingOrIncompleteLibraryIsReportedWithWhatToInstall)
{
    // The second library does load but has no curl functions, so it fails at the later step of
    // looking them up.
    const struct {
        std::vector<std::string> names;
        const char* says;
    } cases[] = {
        {{"libkeyloom-no-such-curl.so.4"}, "libkeyloom-no-such-curl.so.4"},
        {{"libc.so.6"}, "libc.so.6 lacks functions"},
    };
    for (const auto& c : cases) {
        try {
            CurlLibrary::Load(c.names);
            // Reached only when Load did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.names[0] << " loaded as libcurl";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            EXPECT_NE(message.find("install the package libcurl4"), std::string::npos) << message;
        }
    }
}

TEST(CurlLibraryTest, TheSystemLibraryLoadsAfterNamesThatDoNot)
{
    const CurlLibrary curl = CurlLibrary::Load({"libkeyloom-no-such-curl.so.4", "libcurl.so.4"});
    ASSERT_NE(curl.easyInit, nullptr);
    CURL* easy = curl.easyInit();
    ASSERT_NE(easy, nullptr);
    // Setting the address opens no connection, so no server is needed.
    EXPECT_EQ(curl.easySetopt(easy, CURLOPT_URL, "http://127.0.0.1/"), CURLE_OK);
    curl.easyCleanup(easy);
    EXPECT_STREQ(curl.easyStrerror(CURLE_OK), "No error");
}

}  // namespace
