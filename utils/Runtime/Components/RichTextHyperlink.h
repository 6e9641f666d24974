#pragma once
// Opens the web address of the `<link=ID>` a player touches in a rich-text label, as the credits
// do for the licences. It is a touchable control: put it on the label's object (which makes the
// label catch touches) and list the links' addresses in `hyperLinks`. A click that lands on no
// link does nothing; a link without an address logs an error and opens nothing. Labels are drawn
// on the canvas, where touches arrive in the label's own units, so no camera is involved.

#include <string>
#include <vector>

#include "engine/Core/Handle.h"
#include "engine/Core/Math.h"
#include "engine/UI/Control.h"
#include "engine/UI/Label.h"
#include "utils/Runtime/Components/HyperLink.h"

namespace Ostrel::Utils {

class RichTextHyperlink : public Engine::Control {
public:
    // The label whose links are touched; the one on this object when not set.
    Engine::Handle<Engine::Label> text;
    std::vector<HyperLink> hyperLinks;

    // What a click at a canvas position does; the touch dispatcher calls it with the position
    // where the press ended.
    void ClickAt(Engine::Vec2 position);

    void OnPointerUp(Engine::Vec2 position) override { _pointer = position; }
    void OnClick() override { ClickAt(_pointer); }

private:
    Engine::Label* Target() const;

    Engine::Vec2 _pointer{};
};

}  // namespace Ostrel::Utils
