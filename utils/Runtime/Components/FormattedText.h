#pragma once
// A label that shows a number in a designer's format ("{0:F1} s", "Wins: {0}"): every frame the
// label's text becomes `formatString` with `numberToFormat` as its only argument (see
// CompositeNumberFormat for what formats mean). A malformed format logs one error, until it is
// changed, and leaves the label as it was.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Label.h"

namespace Ostrel::Utils {

class FormattedText : public Engine::Component {
public:
    Engine::Handle<Engine::Label> text;
    float numberToFormat = 0;
    std::string formatString;

    // Writes the formatted number into the label now.
    void Refresh();

protected:
    void OnUpdate(float) override { Refresh(); }

private:
    std::string _reportedFormat;
    bool _reported = false;
};

}  // namespace Ostrel::Utils
