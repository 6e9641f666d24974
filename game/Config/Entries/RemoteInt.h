#pragma once
// A configuration entry holding a 32-bit signed integer, read with the
// service's typed getter GetInt: a missing key or a value of another type yields the default.

#include "game/Config/Entries/RemoteConfigEntry.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Keyloom::Config::Entries {

class RemoteInt final : public RemoteConfigEntry<std::int32_t> {
public:
    RemoteInt(std::string key, std::int32_t defaultValue) : RemoteConfigEntry(std::move(key), std::move(defaultValue))
    {
    }

protected:
    std::int32_t GetValueFromConfig(const RemoteConfigValues& config, const std::string& key,
                                    const std::int32_t& defaultValue) const override
    {
        return config.GetInt(key, defaultValue);
    }
};

}  // namespace Keyloom::Config::Entries
