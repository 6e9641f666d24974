#pragma once
// A configuration entry holding a text, read with the
// service's typed getter GetString: a missing key or a value of another type yields the default.

#include "game/Config/Entries/RemoteConfigEntry.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Keyloom::Config::Entries {

class RemoteString final : public RemoteConfigEntry<std::string> {
public:
    RemoteString(std::string key, std::string defaultValue) : RemoteConfigEntry(std::move(key), std::move(defaultValue))
    {
    }

protected:
    std::string GetValueFromConfig(const RemoteConfigValues& config, const std::string& key,
                                   const std::string& defaultValue) const override
    {
        return config.GetString(key, defaultValue);
    }
};

}  // namespace Keyloom::Config::Entries
