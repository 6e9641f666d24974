#include "game/Shell/MenuControllerUI.h"

#include "engine/Core/Scene.h"
#include "game/Shell/Game.h"
#include "game/Shell/UIManager.h"
#include "game/Keyboard/KeyboardWriter.h"
#include "game/Terminal/Terminal.h"

namespace Keyloom::Shell {

namespace {

Keyboard::KeyboardWriter* FirstActiveWriter(const Engine::Scene& scene)
{
    for (auto* writer : scene.FindComponents<Keyboard::KeyboardWriter>())
        if (writer->IsEnabled() && writer->Object().IsActiveInHierarchy())
            return writer;
    return nullptr;
}

}  // namespace

void MenuControllerUI::Write(const char* command, std::function<void()> onComplete)
{
    if (Keyboard::KeyboardWriter* writer = _keyboardWriter.Get())
        writer->Write(command, std::move(onComplete));
}

void MenuControllerUI::RegisterCommand(const char* name, std::function<void()> action)
{
    if (Terminal::Terminal* terminal = Game::Terminal())
        _subscriptions.push_back(terminal->Commands().Register(name, std::move(action)));
}

void MenuControllerUI::OnCreated()
{
    _keyboardWriter = FirstActiveWriter(GetScene());
    auto subscribe = [this](Engine::Handle<Engine::Button>& button, std::function<void()> handler) {
        if (Engine::Button* target = button.Get())
            _subscriptions.push_back(target->OnClicked.SubscribeScoped(std::move(handler)));
    };
    subscribe(playButton, [this] {
        if (auto* ui = Game::UI())
            ui->ShowGame();
        Write("play", [] { Game::StartGame(); });
    });
    subscribe(collectionButton, [this] {
        if (auto* ui = Game::UI())
            ui->ShowCollection();
        Write("ls");
    });
    subscribe(settingsButton, [this] {
        if (auto* ui = Game::UI())
            ui->ShowSettings();
        Write("config");
    });
    subscribe(helpButton, [this] {
        if (auto* ui = Game::UI())
            ui->ShowHelp();
        Write("help");
    });
    subscribe(dailyButton, [this] {
        auto* ui = Game::UI();
        if (ui && ui->OpenDaily())
            Write("daily", [] { Game::StartDailyGame(); });
        else
            Write("daily");
    });
    subscribe(statsButton, [this] {
        if (auto* ui = Game::UI())
            ui->ShowStats();
        Write("stats");
    });

    RegisterCommand("play", [] {
        if (auto* ui = Game::UI())
            ui->ShowGame();
        Game::StartGame();
    });
    RegisterCommand("daily", [] {
        if (auto* ui = Game::UI())
            ui->PlayDaily();
    });
    RegisterCommand("ls", [] {
        if (auto* ui = Game::UI())
            ui->ShowCollection();
    });
    RegisterCommand("config", [] {
        if (auto* ui = Game::UI())
            ui->ShowSettings();
    });
    RegisterCommand("help", [] {
        if (auto* ui = Game::UI())
            ui->ShowHelp();
    });
    RegisterCommand("stats", [] {
        if (auto* ui = Game::UI())
            ui->ShowStats();
    });
}

}  // namespace Keyloom::Shell
