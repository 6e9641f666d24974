#pragma once
// The banner that flashes a short coloured message over the terminal and fades away by itself: a
// red "Error" with the reason for a refused guess, red "ACCESS DENIED" for a lost game, green
// "ACCESS GRANTED" for a won one. It stays fully visible for `fadeOutDelay` seconds, then fades
// out over `fadeOutDuration`, on the scaled game clock. A new banner replaces the text and colours
// at once and restarts the timing. The banner is visible while its panel group's alpha is above
// 0; it never needs closing.
//
// The panel group is the one on the popup's own object (one is added if assembly gave none); it
// starts hidden at alpha 0.
//
// A game's end banner covers none of the guesses: with `endPlace` set (the keyboard, idle once the
// game is over), ACCESS GRANTED and ACCESS DENIED show centred over it; an error shows at the
// banner's own place again. A turn or resize of the window lays the banner out at its own place
// and moves the keyboard: the end banner is centred over it again in that frame.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/Math.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/PanelGroup.h"

#include <string_view>
#include <vector>

namespace Keyloom::Terminal {

class TerminalPopup : public Engine::Component {
public:
    static constexpr Engine::Color Red{1, 0, 0, 1};
    static constexpr Engine::Color Green{0, 1, 0, 1};

    // Scene settings.
    Engine::Handle<Engine::Image> titleBackground;
    Engine::Handle<Engine::Label> titleText;
    Engine::Handle<Engine::Label> bodyText;
    Engine::Handle<Engine::Image> frame;
    // Further pieces of the border where it is drawn as edges, coloured like `frame`.
    std::vector<Engine::Handle<Engine::Image>> frameSides;
    float fadeOutDuration = 2;
    float fadeOutDelay = 2;
    Engine::Handle<Engine::SceneObject> endPlace;

    void Show(std::string_view title, std::string_view body, Engine::Color color);
    // The title in black on a band of `color`; the message and the frame in `color`.
    void SetColor(Engine::Color color);
    void ShowError(std::string_view body)
    {
        PlaceOver(nullptr);
        Show("Error", body, Red);
    }
    void ShowAccessDenied() { ShowEnd("ACCESS DENIED", Red); }
    void ShowAccessGranted() { ShowEnd("ACCESS GRANTED", Green); }

    // The banner's current opacity, 0 to 1.
    float Alpha() const;

protected:
    void OnCreated() override;
    void OnUpdate(float deltaTime) override;

private:
    void ShowEnd(std::string_view body, Engine::Color color);
    // Moves the banner to centre on `place`, or back to its own place for none.
    void PlaceOver(Engine::SceneObject* place);

    Engine::Handle<Engine::PanelGroup> _panelGroup;
    Engine::Handle<Engine::SceneObject> _place;
    // How far the banner was moved from its own place, where that put it, on which canvas.
    Engine::Vec2 _shift{};
    Engine::Vec2 _placedAt{};
    Engine::Vec2 _placedCanvas{};
};

}  // namespace Keyloom::Terminal
