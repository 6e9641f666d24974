#include "app/scene/ScreenLayoutFile.h"

#include <stdexcept>

#include "engine/Remote/JsonReader.h"
#include "utils/Runtime/DebugX.h"
#include "utils/Runtime/TextFile.h"

namespace Keyloom::App {

Ostrel::Utils::ScreenLayout ScreenLayoutFile::Load(const std::filesystem::path& path)
{
    std::string problem;
    try {
        Engine::JsonReader::Limits limits;
        limits.maxBytes = MaxBytes;
        limits.maxDepth = 8;
        if (const auto document = Engine::JsonReader::ParseObject(Ostrel::Utils::TextFile::Read(path, MaxBytes), limits, problem))
            return Ostrel::Utils::ScreenLayout::FromJson(*document);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    Ostrel::Utils::DebugX::LogWarning("Designer file " + path.string() + " is unusable (" + problem + "); the screens keep their built-in layout.");
    return {};
}

}  // namespace Keyloom::App
