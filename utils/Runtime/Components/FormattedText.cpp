/*
 * Formats the number on each call but writes the label only when the text differs, and remembers
 * the last malformed format so that it is not logged again every frame.
 */
#include "utils/Runtime/Components/FormattedText.h"

#include "engine/Core/SceneObject.h"
#include "utils/Runtime/Components/CompositeNumberFormat.h"
#include "utils/Runtime/DebugX.h"

namespace Ostrel::Utils {

void FormattedText::Refresh()
{
    Engine::Label* label = text.Get();
    if (!label)
        return;
    std::optional<std::string> formatted = CompositeNumberFormat::Format(formatString, numberToFormat);
    if (!formatted) {
        if (!_reported || _reportedFormat != formatString) {
            DebugX::LogError("The number format \"" + formatString + "\" of '" + Object().Name() +
                             "' is malformed; write it as text with {0}, {0:F2} or {0,5:0.0}.");
            _reported = true;
            _reportedFormat = formatString;
        }
        return;
    }
    // A good format clears the mark, so a malformed one that comes back later is logged again.
    _reported = false;
    if (label->text != *formatted)
        label->text = std::move(*formatted);
}

}  // namespace Ostrel::Utils
