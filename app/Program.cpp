#include "app/Program.h"

#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/HeadlessDriver.h"
#include "engine/App/Application.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/Platform/DataDirectory.h"
#include "engine/Platform/LinuxPlatform.h"
#include "engine/Prefs/MemoryPreferenceStore.h"
#include "engine/Prefs/SqlitePreferenceStore.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace Keyloom::App {

int RunProgram(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err)
{
    const ParseResult parsed = ParseCommandLine(arguments);
    if (!parsed.Ok()) {
        err << "keyloom: " << parsed.error << "\n\n" << Usage();
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        out << Usage();
        return 0;
    }
    auto warn = [&err](std::string_view line) { err << "Keyloom: warning: " << line << '\n'; };

    std::filesystem::path dataDir;
    try {
        dataDir = Engine::DataDirectory::Prepare(options.dataDir, Engine::DataDirectory::ProcessEnvironment());
    } catch (const std::exception& e) {
        err << "keyloom: no data directory: " << e.what() << "\nSet one with --data-dir DIR or KEYLOOM_DATA_DIR.\n";
        return 1;
    }

    // Without a usable store the game still plays; nothing is kept, and the player is told why.
    std::unique_ptr<Engine::PreferenceStore> store;
    try {
        store = std::make_unique<Engine::SqlitePreferenceStore>(dataDir / "preferences.db", warn);
    } catch (const std::exception& e) {
        warn(std::string("preferences cannot be kept this run: ") + e.what());
        store = std::make_unique<Engine::MemoryPreferenceStore>();
    }
    Engine::LinuxPlatform platform({dataDir, "xdg-open", warn});
    Engine::ScopedServices services(store.get(), &platform);
    if (options.seed)
        Engine::Random::Shared().Seed(*options.seed);

    if (!options.headless)
        err << "keyloom: this build has no window yet; running headless.\n";

    Engine::Scene scene;
    auto backend = std::make_unique<Engine::HeadlessBackend>();
    Engine::HeadlessBackend& headless = *backend;
    Engine::Application application(std::move(backend), scene);
    if (options.frames) {
        application.Run(*options.frames);
        return 0;
    }
    HeadlessDriver driver(application, headless);
    return driver.Run(in, out);
}

}  // namespace Keyloom::App
