#include "engine/Platform/DurableFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Engine {

std::string DurableFile::Write(const std::filesystem::path& path, std::string_view data, std::string_view temporaryMarker)
{
    std::string pattern = path.string() + std::string(temporaryMarker) + "XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return "cannot create a file in " + path.parent_path().string() + ": " + std::strerror(errno);
    std::size_t written = 0;
    int failure = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failure = errno;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (failure == 0 && ::fsync(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && std::rename(pattern.c_str(), path.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(pattern.c_str());
        return "cannot write " + path.string() + ": " + std::strerror(failure);
    }
    return {};
}

}  // namespace Engine
