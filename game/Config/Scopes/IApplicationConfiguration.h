#pragma once
// The configuration the version check reads: the latest published version of the application
//. Read on demand, typically inside RemoteConfigManager's update event.

#include <string>

namespace Keyloom::Config::Scopes {

class IApplicationConfiguration {
public:
    virtual ~IApplicationConfiguration() = default;

    // Dotted version text: major.minor, optionally followed by .build and .revision.
    virtual std::string LatestVersion() const = 0;
};

}  // namespace Keyloom::Config::Scopes
