/*
 * Binds the menu's buttons and the matching typed commands to shared actions when the menu is
 * created. A click acts and has the keyboard writer type the command; a command typed by the
 * player runs the action without writing anything. The actions hold handles and look up their
 * targets when they run.
 */
#include "game/Shell/MenuControllerUI.h"

#include "game/Keyboard/KeyboardWriter.h"
#include "game/Session/GameSession.h"
#include "game/Shell/UIManager.h"
#include "game/Terminal/Terminal.h"

namespace Keyloom::Shell {

// Without a keyboard writer nothing is typed and onComplete never runs, so Play would then show
// the game screen without starting a game.
void MenuControllerUI::Write(const char* command, std::function<void()> onComplete)
{
    if (Keyboard::KeyboardWriter* writer = keyboardWriter.Get())
        writer->Write(command, std::move(onComplete));
}

void MenuControllerUI::Subscribe(Engine::Handle<Engine::Button>& button, std::function<void()> handler)
{
    if (Engine::Button* target = button.Get())
        _subscriptions.push_back(target->OnClicked.SubscribeScoped(std::move(handler)));
}

void MenuControllerUI::RegisterCommand(const char* name, std::function<void()> action)
{
    if (Terminal::Terminal* prompt = terminal.Get())
        _subscriptions.push_back(prompt->Commands().Register(name, std::move(action)));
}

void MenuControllerUI::OnCreated()
{
    // The screens a button opens at once, typing its command meanwhile; the typed command opens
    // the same screen.
    struct Screen {
        Engine::Handle<Engine::Button>& button;
        const char* command;
        void (UIManager::*open)();
    };
    const Screen screens[] = {
        {collectionButton, "ls", &UIManager::ShowCollection},
        {settingsButton, "config", &UIManager::ShowSettings},
        {helpButton, "help", &UIManager::ShowHelp},
        {statsButton, "stats", &UIManager::ShowStats},
    };
    for (const Screen& screen : screens) {
        // Copies the handle and the member pointer, because the `screens` table is gone once
        // OnCreated returns.
        auto open = [shell = ui, open = screen.open] {
            if (UIManager* manager = shell.Get())
                (manager->*open)();
        };
        Subscribe(screen.button, [this, open, command = screen.command] {
            open();
            Write(command);
        });
        RegisterCommand(screen.command, open);
    }

    // The games: the game screen comes up at once, the game starts once its command is typed.
    auto startGame = [game = session] {
        if (game)
            game->StartNew();
    };
    Subscribe(playButton, [this, startGame] {
        if (UIManager* manager = ui.Get())
            manager->ShowGame();
        Write("play", startGame);
    });
    // The line is already typed here, so the game starts right after the screen switch, with no
    // writer in between.
    RegisterCommand("play", [shell = ui, startGame] {
        if (UIManager* manager = shell.Get())
            manager->ShowGame();
        startGame();
    });
    Subscribe(dailyButton, [this] {
        const Engine::Handle<UIManager> shell = ui;
        // OpenDaily has already changed the screen or opened a dialog when it returns. Only true
        // leaves a game to start, so the other branch types the command without a callback.
        if (shell && shell->OpenDaily())
            Write("daily", [shell] {
                if (shell)
                    shell->StartDailyGame();
            });
        else
            Write("daily");
    });
    // Registered directly because RegisterCommand takes actions without an argument.
    if (Terminal::Terminal* prompt = terminal.Get())
        _subscriptions.push_back(prompt->Commands().RegisterWithArgument("daily", [shell = ui](const std::string& argument) {
            if (UIManager* manager = shell.Get())
                manager->PlayDailyOn(argument);
        }));
}

}  // namespace Keyloom::Shell
