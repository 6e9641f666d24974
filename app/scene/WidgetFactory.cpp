/*
 * Assembles scene objects and their components for texts, fills, buttons and panels. The overloads
 * that take only a name look up their text data or use an empty rectangle, then go on to the
 * fuller overloads. Those create the object through Moving, attach its layout slot, add the
 * graphic and finally call Listen, which needs the graphic to exist. The factory keeps no record
 * of what it makes; it hands back references to objects and components created in the scene.
 */
#include "app/scene/WidgetFactory.h"

#include "utils/Runtime/Components/DisabledDimmer.h"
#include "utils/Runtime/Components/ScreenLayoutSlot.h"

#include "engine/Core/Scene.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/PanelGroup.h"
#include "game/Settings/Colors/ColorListenerUI.h"
#include "game/Settings/TextScaleUI.h"

namespace Keyloom::App {

// Drops the digits wherever they stand: "Row12Line3" gives "RowLine". Look uses the same key, so
// numbered siblings share their text entry as well as their rectangle.
std::string WidgetFactory::SlotKey(const std::string& name)
{
    std::string key;
    for (const char c : name)
        if (c < '0' || c > '9')
            key += c;
    return key;
}

Engine::SceneObject& WidgetFactory::Moving(const std::string& name, Engine::SceneObject* parent, const Engine::RectLayout& layout) const
{
    auto& object = _scene.CreateObject(name, parent);
    object.Layout() = layout;
    return object;
}

Engine::SceneObject& WidgetFactory::Object(const std::string& name, Engine::SceneObject* parent, const Engine::RectLayout& layout) const
{
    auto& object = Moving(name, parent, layout);
    Ostrel::Utils::ScreenLayoutSlot::Attach(object, SlotKey(name), _layout);
    return object;
}

// Tint::None adds no listener, so the graphic keeps the colour it was given. A tint that is
// neither None nor Primary goes to the secondary list.
void WidgetFactory::Listen(Engine::SceneObject& object, Engine::Graphic& graphic, Tint tint, float alpha) const
{
    if (tint == Tint::None)
        return;
    auto& listener = object.AddComponent<Settings::Colors::ColorListenerUI>();
    listener.colors = _appearance.colors;
    listener.accessibility = _appearance.accessibility;
    listener.alpha = alpha;
    if (tint == Tint::Primary)
        listener.primaryColorGraphics.emplace_back(&graphic);
    else
        listener.secondaryColorGraphics.emplace_back(&graphic);
}

void WidgetFactory::ScaleText(Engine::SceneObject& object) const
{
    object.AddComponent<Settings::TextScaleUI>().accessibility = _appearance.accessibility;
}

Engine::Label& WidgetFactory::Text(Engine::SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                                   Engine::TextAlignment alignment, const Engine::RectLayout& layout, Tint tint) const
{
    auto& object = Object(name, &parent, layout);
    auto& label = object.AddComponent<Engine::Label>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = alignment;
    // The starting colour is the same for each tint; with Tint::None it stays, since Listen then
    // does nothing.
    label.color = Engine::Color::FromRgb(0xA6FFC0);
    Listen(object, label, tint);
    return label;
}

Engine::Image& WidgetFactory::Fill(Engine::SceneObject& parent, const std::string& name, const Engine::RectLayout& layout, Tint tint,
                                   float alpha, bool catchesTouches) const
{
    auto& object = Object(name, &parent, layout);
    auto& image = object.AddComponent<Engine::Image>();
    image.raycastTarget = catchesTouches;
    // The alpha goes into this colour and to the listener below, so both hold the same value.
    // Tint::None starts from the same colour as Primary.
    image.color = tint == Tint::Secondary ? Engine::Color::FromRgb(0x050A06, alpha) : Engine::Color::FromRgb(0xA6FFC0, alpha);
    Listen(object, image, tint, alpha);
    return image;
}

WidgetFactory::ButtonParts WidgetFactory::Button(Engine::SceneObject& parent, const std::string& name, const std::string& caption,
                                                 const Engine::RectLayout& layout, ButtonStyle style, float fontSize) const
{
    auto& object = Object(name, &parent, layout);
    auto& face = object.AddComponent<Engine::Image>();
    face.raycastTarget = true;
    auto& button = object.AddComponent<Engine::Button>();
    // A button that takes no touches is dimmed, whatever the scheme.
    auto& dimmer = object.AddComponent<Ostrel::Utils::DisabledDimmer>();
    dimmer.control = &button;
    // The group sits on the button's own object, the parent of the line and the caption, so its
    // alpha covers them along with the face.
    dimmer.group = &object.AddComponent<Engine::PanelGroup>();
    if (style == ButtonStyle::Filled) {
        Listen(object, face, Tint::Primary);
    } else {
        Listen(object, face, Tint::Primary, 0.14f);
        // The parts' names derive from the button's, and so do their slots: "Tab2" makes
        // "Tab2Line" and "Tab2Caption", placed by the entries "TabLine" and "TabCaption".
        Fill(object, name + "Line", Engine::RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 6}}, Tint::Primary);
    }
    auto& label = Text(object, name + "Caption", caption, fontSize, Engine::TextAlignment::Center, Engine::RectLayout::Stretch(8, 4, 8, 4),
                       style == ButtonStyle::Filled ? Tint::Secondary : Tint::Primary);
    label.wordWrap = false;
    return {button, face, label};
}

namespace {

// The built-in rectangle of an object built from data: nothing until the layout places it.
const Engine::RectLayout Unplaced = Engine::RectLayout::At({0, 0}, {0, 0});

}  // namespace

// Without screen texts this gives a default Look, so the callers below still build their objects.
ScreenTexts::Look WidgetFactory::Look(const std::string& name) const
{
    return _texts ? _texts->Find(SlotKey(name)) : ScreenTexts::Look{};
}

Engine::SceneObject& WidgetFactory::Object(const std::string& name, Engine::SceneObject* parent) const
{
    return Object(name, parent, Unplaced);
}

// `key` is used as it stands, digits included. Going through Moving and not Object keeps the slot
// derived from the name from being attached too.
Engine::SceneObject& WidgetFactory::Object(const std::string& name, Engine::SceneObject* parent, const std::string& key) const
{
    auto& object = Moving(name, parent, Unplaced);
    Ostrel::Utils::ScreenLayoutSlot::Attach(object, key, _layout);
    return object;
}

Engine::Label& WidgetFactory::Text(Engine::SceneObject& parent, const std::string& name) const
{
    const ScreenTexts::Look look = Look(name);
    return Text(parent, name, look.text, look.fontSize, look.alignment, Unplaced, look.tint);
}

// Just the text and font size are taken from the look; the caption stays centred and `style` picks
// its tint.
WidgetFactory::ButtonParts WidgetFactory::Button(Engine::SceneObject& parent, const std::string& name, ButtonStyle style) const
{
    const ScreenTexts::Look look = Look(name);
    return Button(parent, name, look.text, Unplaced, style, look.fontSize);
}

Engine::Image& WidgetFactory::Fill(Engine::SceneObject& parent, const std::string& name, Tint tint, float alpha, bool catchesTouches) const
{
    return Fill(parent, name, Unplaced, tint, alpha, catchesTouches);
}

// Showing the panel takes more than activating it: the group's alpha has to rise above 0, and its
// two touch flags have to be set again before it can take input.
Engine::SceneObject& WidgetFactory::Panel(const std::string& name, Engine::SceneObject* parent, const Engine::RectLayout& layout) const
{
    auto& object = Object(name, parent, layout);
    auto& group = object.AddComponent<Engine::PanelGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    object.SetActive(false);
    return object;
}

Engine::SceneObject& WidgetFactory::Panel(const std::string& name, Engine::SceneObject* parent) const
{
    return Panel(name, parent, Unplaced);
}

}  // namespace Keyloom::App
