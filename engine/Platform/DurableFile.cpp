#include "engine/Platform/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace Engine {

namespace {

// Closes a descriptor when the scope ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return _fd; }
    // Closes now; the error close reports, or 0.
    int Close()
    {
        const int fd = _fd;
        _fd = -1;
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int _fd;
};

std::string RandomSuffix()
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::minstd_rand generator(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix(6, 'x');
    for (char& c : suffix)
        c = letters[pick(generator)];
    return suffix;
}

}  // namespace

std::string DurableFile::Write(const std::filesystem::path& path, std::string_view data, std::string_view temporaryMarker)
{
    const std::filesystem::path folderPath = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The folder is opened without following a link, and every file in it is made and renamed
    // relative to that descriptor: a folder that is (or is swapped for) a link never takes a write.
    Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.Get() < 0) {
        if (errno == ELOOP || errno == ENOTDIR)
            return "refusing to write into " + folderPath.string() + ": it is a symbolic link, not a folder";
        return "cannot open the folder " + folderPath.string() + ": " + std::strerror(errno);
    }
    const std::string name = path.filename().string();
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = name + std::string(temporaryMarker) + RandomSuffix();
        fd = ::openat(folder.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return "cannot create a file in " + folderPath.string() + ": " + std::strerror(errno);
    Descriptor file(fd);
    std::size_t written = 0;
    int failure = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(file.Get(), data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failure = errno;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (failure == 0 && ::fsync(file.Get()) != 0)
        failure = errno;
    if (const int closeFailure = file.Close(); failure == 0)
        failure = closeFailure;
    // The rename replaces a link at the target's name itself, never what it points to.
    if (failure == 0 && ::renameat(folder.Get(), temporary.c_str(), folder.Get(), name.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlinkat(folder.Get(), temporary.c_str(), 0);
        return "cannot write " + path.string() + ": " + std::strerror(failure);
    }
    // The rename itself lasts once the folder is synced.
    ::fsync(folder.Get());
    return {};
}

}  // namespace Engine
