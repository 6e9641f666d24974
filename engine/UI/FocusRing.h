#pragma once
// The keyboard focus over a scene's controls, the same in every front end: the backends only turn
// their keys into KeyCodes, and the scene hands every key press to the ring before the game sees
// it (InputRouter::DispatchKey, TakeKey below).
//
// - Tab and Shift+Tab (KeyCode::BackTab) go through the controls in reading order, wrapping; the
//   arrows go to the nearest control in their direction. The first move shows the focus where it
//   was (or on the first control); it hides again when the player types a letter or touches the
//   screen, so that Return still means Return while they play.
// - Return and Space press the focused control as a touch would. A control that is not
//   interactable can hold the focus (it is not skipped without a word): pressing it does nothing
//   but say again why (OnFocused, Describe).
// - While a dialog (FocusScope) is open the focus stays inside the topmost one: it opens with its
//   default control focused and shown, Escape presses its cancel control, and typing does not hide
//   it. When the dialog closes, the focus goes back to where it was before.
// - The ring is drawn as a frame around the focused control, a light band outside a dark one,
//   after everything else in the draw order (DrawOrder), so the window, the page and the text
//   terminal all show it where they draw images: its object is the scene's last top-level object.
//
// Which controls can hold the focus: outside a dialog, those a touch on their centre lands on
// (InputRouter::ControlAt) whose panel groups let input through; inside one, the active controls
// below it whose panel groups let input through (a dialog fading in can be answered at once).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/ChildLayout.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/Core/Math.h"
#include "engine/Input/Input.h"

namespace Engine {

class Control;
class FocusScope;
class Image;
class Scene;

class FocusRing final : public ChildLayout {
public:
    enum class Step { Next, Previous, Up, Down, Left, Right };

    // The scene's ring, made on first use.
    static FocusRing& Of(Scene& scene);
    // Makes a ring on an object of its own; InputRouter::Ring calls it once per scene.
    static FocusRing& MakeFor(Scene& scene);

    // The frame's bands, in canvas units, and their colours.
    float bandWidth = 6;
    Color outerColor{1, 1, 1, 1};
    Color innerColor{0, 0, 0, 1};

    // Raised when the focus lands on a control that cannot be pressed now (and again when Return
    // or Space presses it), after the screen reader has been told why (Services::Announce with
    // Describe).
    Event<const Control&> OnUnavailableFocused;

    // A key press of the frame: true when the ring took it (a move, a press of the focused
    // control, Escape in a dialog), and then nothing else sees it.
    bool TakeKey(KeyCode key);
    // Shows the focus and moves it; false when there is nothing to focus.
    bool Move(Step step);
    // Presses the focused control; false when nothing is focused.
    bool Press();
    // Hides the focus (it stays where it was, for the next move); a dialog keeps it shown.
    void Hide();
    // The focused control while the focus shows and the control can still hold it.
    Control* Focused();
    // How the focus names `control`: its accessible label, and for one that cannot be pressed,
    // its `unavailableText` (or the label and "not available").
    static std::string Describe(const Control& control);
    // Whether `image` is a band of a ring's frame: a renderer that marks the focus its own way
    // (the text terminal's reverse colours) leaves them out.
    static bool IsBand(const Image& image);

    // FocusScope::OnCreated registers each dialog.
    void Register(FocusScope& scope);

    std::vector<Rect> Arrange(const Rect& own, const std::vector<const SceneObject*>& children) const override;

protected:
    void OnUpdate(float deltaTime) override;

private:
    FocusScope* TopScope() const;
    // Follows dialogs opening and closing.
    void Sync();
    std::vector<Control*> Candidates();
    bool CanHold(const Control& control);
    void Land(Control& control);
    void SayUnavailable(Control& control);
    // Keeps the ring last in draw order and its frame on the focused control.
    void Refresh();

    std::vector<Handle<FocusScope>> _scopes;
    Handle<Control> _focus;
    bool _shown = false;
    // The dialog the focus keeps to, and where the focus was outside it.
    Handle<FocusScope> _scope;
    bool _inScope = false;
    std::uint64_t _scopeOpenings = 0;
    Handle<Control> _outsideFocus;
    bool _outsideShown = false;
    // What the frame is drawn around (Arrange is asked during the layout pass).
    Handle<Control> _framed;
};

}  // namespace Engine
