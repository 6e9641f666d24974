#pragma once
// A picture (by its asset key, e.g. "collections/circuits/0.png") or, with no picture, a plain
// rectangle filled with the colour. The picture is tinted by the colour.

#include <string>

#include "engine/UI/Graphic.h"

namespace Engine {

class Image : public Graphic {
public:
    std::string picture;
    bool preserveAspect = false;
    // What the picture says, in words, where it cannot be drawn (a text terminal shows these
    // words in its place): "SOUND ON" for a loudspeaker icon. Empty: the picture has no words.
    std::string altText;
};

}  // namespace Engine
