#pragma once
// Makes room in the dialog for larger text. At the normal text size, on a window tall enough for
// the designer's box, with a message that fits its rectangle, the dialog keeps the designer's layout (its ScreenLayoutSlots' rectangles
// for the window's shape, else the built ones); otherwise each frame it stacks the title bar, the message, then the
// help content or the detail, and the buttons from the top of the box, each as tall as its text
// now needs (lines rewrap at the box's width), and makes the box as tall as the stack, up to the
// canvas's height. On a window too short for the stack (a landscape one) the texts grow only as far
// as it fits, and shrink to three quarters of the normal size at the most. So no text leaves its rectangle and no rectangle leaves
// the box. The texts' sizes for the setting come from their TextScaleUI.
//
// All settings are optional; the rows missing are left out of the stack.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Label.h"

namespace Keyloom::Settings {
class AccessibilitySettings;
}

namespace Keyloom::Modal {

class ModalTextFlowUI : public Engine::Component {
public:
    // Scene settings.
    Engine::Handle<Engine::SceneObject> box;
    Engine::Handle<Engine::SceneObject> titleBar;
    Engine::Handle<Engine::Label> title;
    Engine::Handle<Engine::Label> message;
    Engine::Handle<Engine::Label> detail;
    Engine::Handle<Engine::SceneObject> help;
    Engine::Handle<Engine::Label> helpText;
    Engine::Handle<Engine::SceneObject> helpExample;
    Engine::Handle<Engine::Label> helpLegend;
    std::vector<Engine::Handle<Engine::SceneObject>> buttons;
    // Whose text size the dialog makes room for; the normal size without.
    Engine::Handle<Settings::AccessibilitySettings> accessibility;
    // Room kept between the rows, and between the texts and the box's sides.
    float spacing = 30;
    float sideMargin = 40;

protected:
    void OnCreated() override;
    void OnUpdate(float deltaTime) override;

private:
    float TextScale() const;

    struct Kept {
        Engine::Handle<Engine::SceneObject> object;
        Engine::RectLayout layout;
    };

    void Flow();
    // Lays the rows out with the texts at `fit` times their size for the setting; the height
    // the stack takes.
    float Stack(float fit);
    void Restore();
    // The flowed texts at `scale` times the size they were built with.
    void SizeTexts(float scale);
    // The height `label`'s text takes at `width` with its font size now.
    static float TextHeight(const Engine::Label& label, float width);

    std::vector<Kept> _designed;
    bool _flowed = false;
};

}  // namespace Keyloom::Modal
