#include "app/TuiFrontEnd.h"

#include <fcntl.h>
#include <ostream>
#include <stdexcept>
#include <unistd.h>

#include "app/Product.h"
#include "app/scene/GameScene.h"
#include "engine/App/Application.h"
#include "engine/Core/LogLine.h"
#include "engine/Core/Scene.h"
#include "engine/Platform/desktop/LinuxPlatform.h"
#include "engine/backend/tui/TerminalClipboard.h"
#include "engine/backend/tui/TuiBackend.h"
#include "game/Keyboard/KeyboardAudio.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalOutputSound.h"

namespace Keyloom::App {
namespace {

// Standard error pointed elsewhere for as long as this lives, when it was the terminal.
class StandardErrorToFile {
public:
    explicit StandardErrorToFile(const std::filesystem::path& file)
    {
        // Standard error that already goes elsewhere, as with 2>run.log, is left alone.
        if (!::isatty(STDERR_FILENO))
            return;
        // Each run starts the file afresh, readable by its owner only. If it cannot be opened,
        // standard error stays as it is.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        // The old target is saved first; without that copy there is no way back, so nothing is
        // redirected. After dup2 the file stays open through descriptor 2, and fd itself can be
        // closed.
        _saved = ::dup(STDERR_FILENO);
        if (_saved >= 0)
            ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StandardErrorToFile()
    {
        if (_saved < 0)
            return;
        ::dup2(_saved, STDERR_FILENO);
        ::close(_saved);
    }
    StandardErrorToFile(const StandardErrorToFile&) = delete;
    StandardErrorToFile& operator=(const StandardErrorToFile&) = delete;

private:
    int _saved = -1;
};

// The clicks of every key press and printed character: in a terminal they would ring the bell
// all the time. Taken from the scene's own sound parts, which hold what the designer files said.
std::set<std::string, std::less<>> QuietClips(const GameScene& game)
{
    std::set<std::string, std::less<>> clips{game.TypingSound().typingClip};
    const Keyboard::KeyboardAudio& audio = game.KeyAudio();
    for (const auto* list : {&audio.keySounds, &audio.backSpaceSounds, &audio.enterSounds})
        clips.insert(list->begin(), list->end());
    return clips;
}

}  // namespace

int RunTui(GameScene& game, const TuiSettings& settings, std::ostream& err)
{
    Engine::Scene& scene = game.Scene();
    Engine::TuiBackendOptions options;
    options.assetsDir = settings.assetsDir;
    if (!settings.dataDir.empty())
        options.pictureCacheDir = settings.dataDir / "cache" / "pictures";
    options.log = [&scene](Engine::LogSeverity severity, const std::string& line) { scene.Log(severity, "TuiBackend", line); };
    options.quietClips = QuietClips(game);
    try {
        // Without a data folder the lines go nowhere rather than over the screen.
        StandardErrorToFile log(settings.dataDir.empty() ? std::filesystem::path("/dev/null") : settings.dataDir / "tui.log");
        auto backend = std::make_unique<Engine::TuiBackend>(std::move(options));
        const Engine::TuiBackend& tui = *backend;
        Engine::TerminalClipboard clipboard(settings.terminalClipboard ? Engine::TerminalClipboard::Writer(
                                                                             [&tui](std::string_view bytes) { return tui.WriteToTerminal(bytes); })
                                                                       : Engine::TerminalClipboard::Writer());
        Engine::Application application(std::move(backend), scene);
        // Handed back before the backend it writes through goes.
        struct ClipboardRelease {
            Engine::LinuxPlatform* platform;
            ~ClipboardRelease()
            {
                if (platform)
                    platform->UseClipboard(nullptr);
            }
        } clipboardRelease{settings.platform};
        if (settings.platform)
            settings.platform->UseClipboard(&clipboard);
        const Engine::Subscription quitCommand = game.Terminal().Commands().Register("quit", [&application] { application.Quit(); });
        application.Run(settings.frames);
    } catch (const std::runtime_error& e) {
        err << Product::Name << ": " << Engine::LogLine::Format(Engine::LogSeverity::Error, "TuiFrontEnd", e.what()) << '\n';
        return 1;
    }
    return 0;
}

}  // namespace Keyloom::App
