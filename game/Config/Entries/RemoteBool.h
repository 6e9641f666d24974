#pragma once
// A configuration entry holding a boolean, read with the
// service's typed getter GetBool: a missing key or a value of another type yields the default.

#include "game/Config/Entries/RemoteConfigEntry.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Keyloom::Config::Entries {

class RemoteBool final : public RemoteConfigEntry<bool> {
public:
    RemoteBool(std::string key, bool defaultValue) : RemoteConfigEntry(std::move(key), std::move(defaultValue)) {}

protected:
    bool GetValueFromConfig(const RemoteConfigValues& config, const std::string& key,
                            const bool& defaultValue) const override
    {
        return config.GetBool(key, defaultValue);
    }
};

}  // namespace Keyloom::Config::Entries
