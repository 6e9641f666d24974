#include "engine/Platform/desktop/LinuxPlatform.h"

#include "engine/Core/Ascii.h"
#include "engine/Core/LogLine.h"
#include "engine/Core/LogText.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#if __has_include(<sys/random.h>)
#include <sys/random.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

// POSIX has programs declare it; <unistd.h> declares it only with _GNU_SOURCE.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t deviceIdBytes = 16;
constexpr std::size_t deviceIdDigits = deviceIdBytes * 2;

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The id in `text` (32 hex digits, optionally followed by a line end), lower-cased; nothing
// when the text is anything else.
std::optional<std::string> ParseDeviceId(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (text.size() != deviceIdDigits || !std::all_of(text.begin(), text.end(), IsHexDigit))
        return std::nullopt;
    return Ascii::ToLower(text);
}

void RandomBytes(unsigned char* bytes, std::size_t count)
{
    std::size_t filled = 0;
#if __has_include(<sys/random.h>)
    while (filled < count) {
        const ssize_t got = getrandom(bytes + filled, count - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;  // No getrandom (old kernel): fall back below.
        }
        filled += static_cast<std::size_t>(got);
    }
#endif
    if (filled < count) {
        std::random_device device;
        for (; filled < count; ++filled)
            bytes[filled] = static_cast<unsigned char>(device() & 0xff);
    }
}

std::string NewDeviceId()
{
    unsigned char bytes[deviceIdBytes];
    RandomBytes(bytes, sizeof bytes);
    std::string id;
    id.reserve(deviceIdDigits);
    for (unsigned char byte : bytes)
        id += fmt::format("{:02x}", byte);
    return id;
}

std::string SystemError(int error) { return std::system_category().message(error); }

bool WriteAll(int descriptor, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(descriptor, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Replaces `file` with `content` so that a reader sees the old or the new content, never a
// part; the new content is on disk when this returns. Throws std::runtime_error on failure.
void WriteFileAtomically(const fs::path& file, std::string_view content)
{
    const fs::path temporary = fs::path(fmt::format("{}.tmp-{}", file.string(), getpid()));
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        throw std::runtime_error(fmt::format("cannot create {}: {}", temporary.string(), SystemError(errno)));
    const bool written = WriteAll(descriptor, content) && ::fsync(descriptor) == 0;
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = !written ? writeError : errno;
        ::unlink(temporary.c_str());
        throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), SystemError(error)));
    }
    // Sync the folder so the rename itself survives a power cut.
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// The first bytes of `file`, enough to tell an id from anything else; nothing when absent.
std::optional<std::string> ReadSmallFile(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::string text(deviceIdDigits + 8, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(stream.gcount()));
    return text;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) { return Ascii::StartsWithIgnoreCase(text, prefix); }

// posix_spawn's attribute and file-action objects, destroyed whatever happens.
class SpawnSettings {
public:
    SpawnSettings()
    {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSettings()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
};

}  // namespace

LinuxPlatform::LinuxPlatform(Options options) : _options(std::move(options)) {}

LinuxPlatform::~LinuxPlatform()
{
    ReapLaunchers();
    while (!_claims.empty())
        ReleaseClaim(std::string(_claims.begin()->first));
}

namespace {

bool IsClaimName(std::string_view name)
{
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

}  // namespace

bool LinuxPlatform::HoldClaim(std::string_view name)
{
    if (_claims.find(name) != _claims.end())
        return true;
    if (!IsClaimName(name) || _options.dataDirectory.empty())
        return true;
    const fs::path folder = _options.dataDirectory / "claims";
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    const fs::path file = folder / (std::string(name) + ".lock");
    // A holder removes its file when it lets go; a lock taken on a file removed meanwhile is
    // worth nothing, so it is taken again on the file now there.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return true;  // Nothing can be kept here, so nothing can be fought over.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error != EWOULDBLOCK;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev) {
            _claims.emplace(std::string(name), fd);
            return true;
        }
        ::close(fd);
    }
    return true;
}

void LinuxPlatform::ReleaseClaim(std::string_view name)
{
    const auto found = _claims.find(name);
    if (found == _claims.end())
        return;
    // Removed while still locked, so no one takes the lock on a file about to go.
    std::error_code ignored;
    fs::remove(_options.dataDirectory / "claims" / (found->first + ".lock"), ignored);
    ::close(found->second);
    _claims.erase(found);
}

void LinuxPlatform::Warn(std::string_view line)
{
    if (_options.warn)
        _options.warn(line);
    else
        SystemLog(LogSeverity::Warning, LogLine::Format(LogSeverity::Warning, "LinuxPlatform", line));
}

std::string LinuxPlatform::DeviceId()
{
    if (!_deviceId.empty())
        return _deviceId;
    // Without a data folder (the game plays on in memory) the id holds for this run.
    if (_options.dataDirectory.empty()) {
        _deviceId = NewDeviceId();
        return _deviceId;
    }

    const fs::path file = _options.dataDirectory / DeviceIdFileName;
    if (const std::optional<std::string> content = ReadSmallFile(file)) {
        if (std::optional<std::string> id = ParseDeviceId(*content)) {
            _deviceId = std::move(*id);
            return _deviceId;
        }
        Warn(fmt::format("the device id file {} does not hold 32 hex digits; replacing it with a fresh id",
                         file.string()));
    } else {
        std::error_code ignored;
        if (fs::exists(fs::symlink_status(file, ignored)))
            Warn(fmt::format("the device id file {} cannot be read; replacing it with a fresh id", file.string()));
    }

    _deviceId = NewDeviceId();
    try {
        WriteFileAtomically(file, _deviceId + "\n");
    } catch (const std::exception& error) {
        Warn(fmt::format("cannot keep the device id ({}); it holds for this run only, so make the data "
                         "directory writable",
                         error.what()));
    }
    return _deviceId;
}

bool LinuxPlatform::IsOpenableUrl(std::string_view url)
{
    if (url.empty() || url.size() > MaximumUrlLength)
        return false;
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f)
            return false;
    }
    std::string_view rest;
    if (StartsWithIgnoringCase(url, "http://"))
        rest = url.substr(7);
    else if (StartsWithIgnoringCase(url, "https://"))
        rest = url.substr(8);
    else
        return false;
    // A host must follow the scheme: "http://", "http:///x" and "http://?q" open nothing useful.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

bool LinuxPlatform::OpenUrl(std::string_view url)
{
    ReapLaunchers();
    if (!IsOpenableUrl(url)) {
        Warn(fmt::format("refused to open \"{}\": only http:// and https:// addresses without spaces or control "
                         "characters are opened",
                         LogText::Sanitize(url)));
        return false;
    }
    _lastOpened = std::string(url);
    if (_options.launcher.empty())
        return true;

    SpawnSettings settings;
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    posix_spawnattr_setsigmask(&settings.attributes, &noneBlocked);
    // Signals the game ignores (SIGPIPE, for the network) would otherwise stay ignored in the child.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&settings.attributes, &defaults);
    posix_spawnattr_setpgroup(&settings.attributes, 0);
    posix_spawnattr_setflags(&settings.attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    posix_spawn_file_actions_addopen(&settings.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::string program = _options.launcher;
    std::string address(url);
    char* arguments[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    const int result =
        posix_spawnp(&child, program.c_str(), &settings.actions, &settings.attributes, arguments, environ);
    if (result != 0) {
        Warn(fmt::format("cannot start {} to open an address: {}; install xdg-utils", program, SystemError(result)));
        return false;
    }
    _launchers.push_back(child);
    return true;
}

void LinuxPlatform::ReapLaunchers()
{
    _launchers.erase(std::remove_if(_launchers.begin(), _launchers.end(),
                                    [](pid_t child) {
                                        int status = 0;
                                        pid_t reaped;
                                        do {
                                            reaped = ::waitpid(child, &status, WNOHANG);
                                        } while (reaped < 0 && errno == EINTR);
                                        // Reaped, or not our child any more (ECHILD): forget it.
                                        return reaped != 0;
                                    }),
                     _launchers.end());
}

bool LinuxPlatform::PutOnClipboard(std::string_view text)
{
    if (_systemClipboard && !_systemClipboard->SetText(text)) {
        Warn("the system clipboard refused the text");
        return false;
    }
    _clipboard = std::string(text);
    _lastCopied = _clipboard;
    return true;
}

void LinuxPlatform::SetClipboardText(std::string_view text)
{
    PutOnClipboard(text);
}

std::string LinuxPlatform::GetClipboardText() const
{
    return _systemClipboard ? _systemClipboard->GetText() : _clipboard;
}

ShareOutcome LinuxPlatform::ShareText(std::string_view text)
{
    if (!PutOnClipboard(text))
        return ShareOutcome::Failed;
    return _systemClipboard && !_systemClipboard->Confirms() ? ShareOutcome::Sent : ShareOutcome::Copied;
}

void LinuxPlatform::SystemLog(LogSeverity, std::string_view line)
{
    // One write per line, so lines from different sources do not interleave mid-line.
    const std::string text = fmt::format("{}: {}\n", _options.productName, line);
    WriteAll(STDERR_FILENO, text);
}

}  // namespace Engine
