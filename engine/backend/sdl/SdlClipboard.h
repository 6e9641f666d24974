#pragma once
// The system clipboard through SDL's clipboard functions. Needs SDL's video subsystem, so it
// lives as long as the window's backend does.

#include "engine/Platform/Clipboard.h"

namespace Engine {

class SdlClipboard final : public Clipboard {
public:
    bool SetText(std::string_view text) override;
    std::string GetText() const override;
};

}  // namespace Engine
