/*
 * Turns a click position into a link ID through the label's text layout, then the ID into an
 * address through the list. OnClick() passes the position that OnPointerUp() stored, so the
 * release has to arrive first.
 */
#include "utils/Runtime/Components/RichTextHyperlink.h"

#include <algorithm>
#include <optional>

#include "engine/Core/SceneObject.h"
#include "engine/UI/TextLayout.h"
#include "utils/Runtime/Components/OpenUrl.h"
#include "utils/Runtime/DebugX.h"

namespace Ostrel::Utils {

Engine::Label* RichTextHyperlink::Target() const
{
    if (Engine::Label* label = text.Get())
        return label;
    return Object().GetComponent<Engine::Label>();
}

void RichTextHyperlink::ClickAt(Engine::Vec2 position)
{
    // With no addresses listed, a touched link is ignored without the error below.
    if (hyperLinks.empty())
        return;
    const Engine::Label* label = Target();
    if (!label)
        return;
    // The layout is the one the renderer drew, from the label's last laid-out rectangle.
    const std::optional<std::string> id = Engine::TextLayout::For(*label).LinkAt(position);
    if (!id)
        return;
    // The first entry with the ID wins; a later duplicate is not reached.
    const auto link = std::find_if(hyperLinks.begin(), hyperLinks.end(), [&](const HyperLink& l) { return l.id == *id; });
    if (link == hyperLinks.end() || link->url.empty()) {
        DebugX::LogError("No URL has been found for ID - " + *id);
        return;
    }
    OpenUrl::Open(link->url);
}

}  // namespace Ostrel::Utils
