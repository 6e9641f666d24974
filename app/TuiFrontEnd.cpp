#include "app/TuiFrontEnd.h"

#include <fcntl.h>
#include <ostream>
#include <stdexcept>
#include <unistd.h>

#include "app/scene/GameScene.h"
#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/backend/tui/TuiBackend.h"
#include "game/Keyboard/KeyboardDesign.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalDesign.h"

namespace Keyloom::App {
namespace {

// Standard error pointed elsewhere for as long as this lives, when it was the terminal.
class StandardErrorToFile {
public:
    explicit StandardErrorToFile(const std::filesystem::path& file)
    {
        if (!::isatty(STDERR_FILENO))
            return;
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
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
// all the time.
std::set<std::string, std::less<>> QuietClips(const std::filesystem::path& assetsDir)
{
    Keyboard::KeyboardDesign keyboard;
    Terminal::TerminalDesign terminal;
    // The scene has reported an unusable design already; the built-in one names the same clips.
    try {
        keyboard = Keyboard::KeyboardDesign::LoadFile(assetsDir / Keyboard::KeyboardDesign::assetPath);
    } catch (const std::exception&) {
    }
    try {
        terminal = Terminal::TerminalDesign::LoadFile(assetsDir / Terminal::TerminalDesign::assetPath);
    } catch (const std::exception&) {
    }
    std::set<std::string, std::less<>> clips{terminal.typingSound};
    for (const auto* list : {&keyboard.keySounds, &keyboard.backSpaceSounds, &keyboard.enterSounds})
        clips.insert(list->begin(), list->end());
    return clips;
}

}  // namespace

int RunTui(GameScene& game, const TuiSettings& settings, std::ostream& err)
{
    Engine::Scene& scene = game.Scene();
    Engine::TuiBackendOptions options;
    options.assetsDir = settings.assetsDir;
    options.pictureCacheDir = settings.dataDir / "cache" / "pictures";
    options.log = [&scene](Engine::LogSeverity severity, const std::string& line) { scene.Log(severity, line); };
    options.quietClips = QuietClips(settings.assetsDir);
    try {
        StandardErrorToFile log(settings.dataDir / "tui.log");
        Engine::Application application(std::make_unique<Engine::TuiBackend>(std::move(options)), scene);
        const Engine::Subscription quitCommand = game.Terminal().Commands().Register("quit", [&application] { application.Quit(); });
        application.Run(settings.frames);
    } catch (const std::runtime_error& e) {
        err << "keyloom: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace Keyloom::App
