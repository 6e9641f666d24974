#pragma once
// Base of everything the player can touch. The scene's input router (InputRouter.h) calls these
// hooks; a control only receives them while it is active and enabled, `interactable`, and every
// panel group above it lets input through. The first control of a scene installs the router.

#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace Engine {

class Control : public Component {
public:
    bool interactable = true;
    // What the keyboard focus says of this control while it cannot be pressed: why not
    // ("LETTER MARKS: on with colour-blind letters"). Empty: its label and "not available".
    std::string unavailableText;
    // False for a control that only looks like one (a key in a picture of the keyboard): the
    // keyboard focus passes it by, as touches do when it is not interactable.
    bool focusable = true;

    // A press that started and ended on this control.
    virtual void OnClick() {}
    virtual void OnPointerDown(Vec2 position) { (void)position; }
    virtual void OnPointerUp(Vec2 position) { (void)position; }
    virtual void OnDrag(Vec2 position, Vec2 delta)
    {
        (void)position;
        (void)delta;
    }

    // What a screen reader calls this control: the texts of the labels on its object and below
    // it, one after the other with commas, without markup and without the symbols the first opens
    // with ("> PLAY" is "PLAY"); with no text at all, its object's name in words ("MuteToggle" is
    // "Mute"). A control whose look tells more than its text (a key's colour) says that too.
    virtual std::string AccessibleLabel() const;
    // On or off for a switch; none for a control that is not one.
    virtual std::optional<bool> AccessiblePressed() const { return std::nullopt; }

protected:
    void OnAttached() final;
};

}  // namespace Engine
