#pragma once
// The caption of the menu's daily button: the day number before the day's game; after it, the
// result ("3/6", "X/6" for a loss, "ABORTED") and the time left until the next day's password;
// "RESUME" while a daily cut off today can go on; "PLAYED" for a day played whose record has
// given way to another day's (the clock went back); before the first day, the day it starts.
// It is redrawn when the menu is shown and once a second while it is, so the countdown runs and
// the button turns over at midnight.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Label.h"
#include "game/Daily/DailyRecord.h"

#include <cstdint>
#include <optional>
#include <functional>
#include <string>

namespace Keyloom::Daily {

class DailyManager;

class DailyButtonUI : public Engine::Component {
public:
    // Scene settings.
    Engine::Handle<Engine::Label> caption;
    Engine::Handle<DailyManager> daily;
    // Whether the day's game, cut off earlier, is on offer to go on with (the kept game's).
    std::function<bool(std::int32_t day)> offersDaily;

    void Refresh();

    // The caption for `day`, with `record` the day's game (none before it) and `secondsLeft` the
    // time until the next day.
    static std::string Caption(std::int32_t day, const std::optional<DailyRecord>& record, std::int64_t secondsLeft);
    static std::string PlayedCaption(std::int32_t day, std::int64_t secondsLeft);

protected:
    void OnEnabled() override;
    void OnUpdate(float deltaTime) override;

private:
    double _nextRefresh = 0;
};

}  // namespace Keyloom::Daily
