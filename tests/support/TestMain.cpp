#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // The program finds its data beside its own file, and a test program has none beside it: runs
    // of the program inside the tests use the source tree's, unless the caller names another.
    setenv("KEYLOOM_ASSETS_DIR", KEYLOOM_ASSETS_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
