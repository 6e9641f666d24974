/*
 * Writes a temporary file and reads it back whole, then checks the size limit and the error for a
 * file that is gone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "utils/Runtime/TextFile.h"

namespace {

namespace fs = std::filesystem;

TEST(TextFileTest, ReadsWholeFilesAndRefusesMissingOrOversizedOnes)
{
    const fs::path file = fs::temp_directory_path() / ("keyloom-textfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    const std::string contents(200 * 1024, 'x');  // larger than one read
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the first read.
    std::ofstream(file, std::ios::binary) << contents;

    EXPECT_EQ(Ostrel::Utils::TextFile::Read(file), contents);
    // The limit is inclusive: one byte less than the size throws, while the exact size is
    // accepted.
    EXPECT_THROW(Ostrel::Utils::TextFile::Read(file, contents.size() - 1), std::runtime_error);
    EXPECT_EQ(Ostrel::Utils::TextFile::Read(file, contents.size()).size(), contents.size());
    fs::remove(file);
    try {
        Ostrel::Utils::TextFile::Read(file);
        FAIL() << "a missing file must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << "the message names the file";
    }
}

}  // namespace
