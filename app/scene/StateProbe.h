#pragma once
// What `state` says of the running game (the headless driver's answer, README "The headless
// driver"): the screen and dialog, the terminal, the banner, the keyboard, the puzzle, the
// controls and where the window shows them, the focus, the screen's texts, the clipboard and the
// settings in force, as one JSON object. The driver adds what it heard since the last `state`.

#include <nlohmann/json.hpp>

namespace Engine {
class Label;
}

namespace Keyloom::App {

class GameScene;

class StateProbe {
public:
    StateProbe() = delete;

    static nlohmann::json Describe(const GameScene& game);

    // Whether the player sees the label: active, and not faded out by its own colour or by a panel
    // group above it. The state's texts are the seen ones.
    static bool IsSeen(const Engine::Label& label);
};

}  // namespace Keyloom::App
