#include "app/HeadlessDriver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Control.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace Keyloom::App {
namespace {

void Error(std::ostream& out, const std::string& message)
{
    out << nlohmann::json{{"error", message}}.dump() << '\n';
}

bool ParseNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    stream >> value;
    return stream && stream.peek() == EOF && std::isfinite(value);
}

}  // namespace

HeadlessDriver::HeadlessDriver(Engine::Application& application, Engine::HeadlessBackend& backend)
    : _application(application), _backend(backend)
{
}

int HeadlessDriver::Run(std::istream& in, std::ostream& out)
{
    std::string line;
    while (std::getline(in, line)) {
        if (!Execute(line, out))
            break;
        out.flush();
    }
    return 0;
}

void HeadlessDriver::Frames(std::uint64_t count)
{
    for (std::uint64_t i = 0; i < count; ++i)
        _application.Step();
}

bool HeadlessDriver::Execute(const std::string& line, std::ostream& out)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::string argument;
    std::getline(words >> std::ws, argument);
    Engine::Scene& scene = _application.GetScene();

    if (command.empty())
        return true;
    if (command == "quit")
        return false;
    if (command == "frames" || command == "wait") {
        double value = 0;
        constexpr double maxSeconds = 24 * 3600;
        if (!ParseNumber(argument, value) || value < 0 || value > maxSeconds * 60) {
            Error(out, command + " needs a non-negative number, got '" + argument + "'");
            return true;
        }
        if (command == "wait" && value > maxSeconds) {
            Error(out, "wait is limited to one day of game time");
            return true;
        }
        // A wait of game time takes as many frames as the time scale asks; a frozen game moves
        // real time only.
        const double step = _backend.Step();
        const double scale = scene.GetClock().TimeScale();
        const auto count = command == "frames" ? static_cast<std::uint64_t>(value)
                                               : static_cast<std::uint64_t>(std::ceil(value / (step * (scale > 0 ? scale : 1)) - 1e-9));
        Frames(count);
        return true;
    }
    if (command == "timescale") {
        double value = 0;
        if (!ParseNumber(argument, value) || value < 0 || value > 100) {
            Error(out, "timescale needs a number from 0 to 100, got '" + argument + "'");
            return true;
        }
        scene.GetClock().SetTimeScale(static_cast<float>(value));
        return true;
    }
    if (command == "tap") {
        Engine::SceneObject* object = argument.empty() ? nullptr : scene.FindObject(argument);
        if (!object) {
            Error(out, "no control named '" + argument + "'");
            return true;
        }
        if (!scene.Tap(*object))
            Error(out, "'" + argument + "' cannot be touched now");
        return true;
    }
    if (command == "state") {
        nlohmann::json state;
        state["frame"] = scene.GetClock().Frame();
        state["time"] = scene.GetClock().GameTime();
        state["panel"] = nullptr;
        state["modal"] = nullptr;
        nlohmann::json controls = nlohmann::json::array();
        for (auto* control : scene.ReachableControls())
            controls.push_back(control->Object().Name());
        state["controls"] = controls;
        out << state.dump() << '\n';
        return true;
    }
    Error(out, "unknown command '" + command + "'");
    return true;
}

}  // namespace Keyloom::App
