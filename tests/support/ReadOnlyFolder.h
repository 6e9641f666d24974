#pragma once

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace Testing {

// Makes a folder read-only for this scope: a read-only bind mount for root (whom file modes do
// not stop), the file mode for everyone else.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& folder) : _folder(folder)
    {
        if (::geteuid() == 0) {
            _mounted = ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                       ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        } else {
            ::chmod(folder.c_str(), 0555);
        }
    }
    ~ReadOnlyFolder()
    {
        if (_mounted)
            ::umount2(_folder.c_str(), MNT_DETACH);
        ::chmod(_folder.c_str(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when the folder could not be made read-only (root without the right to mount).
    bool Works() const { return ::access(_folder.c_str(), W_OK) != 0; }

private:
    std::filesystem::path _folder;
    bool _mounted = false;
};

}  // namespace Testing
