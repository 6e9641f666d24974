#pragma once
// Builds the small pieces every screen is made of (texts, filled rectangles, buttons, panels), each
// coloured through the colour scheme: a piece drawn in the primary or the secondary colour carries a
// ColorListenerUI handed the scene's colour manager and accessibility settings (Appearance), so a
// change of scheme or of high contrast reaches it.
//
// Sizes follow the phone: the 1080-unit canvas shows about 360 points wide, so a touch target of 44
// points is 132 canvas units; every button made here is at least that tall.
//
// Every object made here takes its rectangle from the designer layout (assets/ui/Layout.json)
// through a ScreenLayoutSlot keyed by its name without digits, so the rows a template makes
// ("Scheme1", "Scheme2") share one entry; the rectangle given here is the built-in one. Objects
// that slide or scroll their own rectangle are made with Moving and take none. The overloads
// without a rectangle, text or size build from data alone: the rectangle from the layout and the
// text, size, alignment and tint from the screens' texts (ScreenTexts); without a layout entry
// such an object has no size and shows nothing.

#include <memory>
#include <string>

#include "engine/Core/Math.h"
#include "engine/Core/SceneObject.h"
#include "app/scene/ScreenTexts.h"
#include "engine/UI/Label.h"
#include "utils/Runtime/Layout/ScreenLayout.h"

namespace Engine {
class Button;
class Image;
class PanelGroup;
class Scene;
}  // namespace Engine

namespace Keyloom::Settings {
class AccessibilitySettings;
}
namespace Keyloom::Settings::Colors {
class UIColorsManager;
}

namespace Keyloom::App {

enum class ButtonStyle { Filled, Outline };

// What the pieces' colours and text sizes follow; both live as long as the scene.
struct Appearance {
    Settings::Colors::UIColorsManager* colors = nullptr;
    Settings::AccessibilitySettings* accessibility = nullptr;
};

class WidgetFactory {
public:
    static constexpr float MinTouch = 132;

    struct ButtonParts {
        Engine::Button& button;
        Engine::Image& face;
        Engine::Label& caption;
    };

    WidgetFactory(Engine::Scene& scene, std::shared_ptr<const Ostrel::Utils::ScreenLayout> layout, Appearance appearance,
                  std::shared_ptr<const ScreenTexts> texts = nullptr)
        : _scene(scene), _layout(std::move(layout)), _appearance(appearance), _texts(std::move(texts))
    {
    }

    // The designer layout's key for an object of that name: the name without its digits.
    static std::string SlotKey(const std::string& name);

    Engine::SceneObject& Object(const std::string& name, Engine::SceneObject* parent, const Engine::RectLayout& layout) const;
    // An object whose rectangle its own components move (a slide, a scrolling page): no slot.
    Engine::SceneObject& Moving(const std::string& name, Engine::SceneObject* parent, const Engine::RectLayout& layout) const;
    Engine::Label& Text(Engine::SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                        Engine::TextAlignment alignment, const Engine::RectLayout& layout, Tint tint = Tint::Primary) const;
    Engine::Image& Fill(Engine::SceneObject& parent, const std::string& name, const Engine::RectLayout& layout, Tint tint,
                        float alpha = 1, bool catchesTouches = false) const;
    // Filled: a primary face with the caption in the secondary colour; Outline: a faint primary face
    // with a primary frame line along its bottom and a primary caption.
    ButtonParts Button(Engine::SceneObject& parent, const std::string& name, const std::string& caption,
                       const Engine::RectLayout& layout, ButtonStyle style = ButtonStyle::Filled, float fontSize = 52) const;
    // From data alone, as said above.
    Engine::SceneObject& Object(const std::string& name, Engine::SceneObject* parent) const;
    // One of a row made from data (the help's letters): its name says which, `key` where it goes.
    Engine::SceneObject& Object(const std::string& name, Engine::SceneObject* parent, const std::string& key) const;
    Engine::Label& Text(Engine::SceneObject& parent, const std::string& name) const;
    ButtonParts Button(Engine::SceneObject& parent, const std::string& name, ButtonStyle style) const;
    Engine::Image& Fill(Engine::SceneObject& parent, const std::string& name, Tint tint, float alpha = 1, bool catchesTouches = false) const;
    ScreenTexts::Look Look(const std::string& name) const;

    // A hidden panel (inactive, transparent, taking no touches) with a panel group.
    Engine::SceneObject& Panel(const std::string& name, Engine::SceneObject* parent, const Engine::RectLayout& layout) const;
    Engine::SceneObject& Panel(const std::string& name, Engine::SceneObject* parent) const;
    // Colours a graphic from the scheme.
    void Listen(Engine::SceneObject& object, Engine::Graphic& graphic, Tint tint, float alpha = 1) const;
    // Makes the label on `object` follow the player's text size.
    void ScaleText(Engine::SceneObject& object) const;
    // What a part that draws letter states, texts or movement is handed.
    Settings::AccessibilitySettings* Accessibility() const { return _appearance.accessibility; }

private:
    Engine::Scene& _scene;
    std::shared_ptr<const Ostrel::Utils::ScreenLayout> _layout;
    Appearance _appearance;
    std::shared_ptr<const ScreenTexts> _texts;
};

}  // namespace Keyloom::App
