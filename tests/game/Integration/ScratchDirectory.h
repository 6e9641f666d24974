#pragma once
// A fresh directory for one test's preference database, made beside the test program (inside
// the build folder) and removed with everything in it when the object dies.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace KeyloomTests {

class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::error_code error;
        std::filesystem::path base = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
        if (error || base.empty())
            base = std::filesystem::temp_directory_path();
        std::string pattern = (base / "tmp-game-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "mkdtemp failed in " << base;
        _path = pattern;
    }
    ~ScratchDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace KeyloomTests
