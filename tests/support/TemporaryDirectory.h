#pragma once
// A fresh directory for one test, made with mkdtemp beside the test program (inside the build
// folder, which is executable even where /tmp is mounted noexec) and removed with everything
// in it when the object dies.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace Engine::Testing {

class TemporaryDirectory {
public:
    TemporaryDirectory()
    {
        std::error_code error;
        std::filesystem::path base = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
        if (error || base.empty())
            base = std::filesystem::temp_directory_path();
        std::string pattern = (base / "tmp-engine-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "mkdtemp failed in " << base;
        _path = pattern;
    }
    ~TemporaryDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Engine::Testing
