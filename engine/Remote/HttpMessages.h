#pragma once
// What goes into the HTTP client and what comes back. Plain values, so a request can be built
// anywhere and a response handed to a callback without anyone worrying about whose buffer it is.
// A response is valid only for the duration of the callback that receives it; copy what you keep.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Core/Ascii.h"

namespace Engine {

enum class HttpMethod { Get, Post, Put, Delete };

// Redirects are followed (up to the client's limit, never from https to anything else) unless the
// request carries a secret that must not travel to another address.
enum class HttpRedirects { Follow, Refuse };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    // http://, https:// or file://; anything else is refused.
    std::string url;
    // Name and value; neither may hold a line break. Values may be secrets: the client never logs
    // them.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    HttpRedirects redirects = HttpRedirects::Follow;
    // Override the client's settings for this one request.
    std::optional<std::chrono::milliseconds> totalTimeout;
    std::optional<std::size_t> maxResponseBytes;
};

// Why a request got no response. Everything but None means the body is empty.
enum class HttpFailure {
    None,
    InvalidRequest,  // refused before it was sent (a bad URL, a header with a line break)
    Connect,         // the host could not be resolved or the connection was refused
    Timeout,         // the connect or total timeout ran out
    TooLarge,        // the response grew past the size limit; the transfer was stopped there
    Refused,         // a scheme or redirect the client does not follow
    Tls,             // the certificate did not verify, or the TLS handshake failed
    Other,           // any other transport failure
};

struct HttpResponse {
    HttpFailure failure = HttpFailure::None;
    // Why the request got no response (a transport message); empty when one was received.
    std::string error;
    // The HTTP status of the final response; 200 for a file:// read that succeeded.
    long status = 0;
    std::string body;
    // The final response's headers, names in lower case, in the order received.
    std::vector<std::pair<std::string, std::string>> headers;

    bool Received() const { return failure == HttpFailure::None; }
    bool Ok() const { return Received() && status >= 200 && status < 300; }

    // The first header of that name (any case), or nothing.
    std::optional<std::string> Header(std::string_view name) const
    {
        for (const auto& [key, value] : headers) {
            // Stored names are lower case already.
            if (key.size() == name.size() && key == Ascii::ToLower(name))
                return value;
        }
        return std::nullopt;
    }
};

// Whether `text` begins with `prefix`, ignoring ASCII case in `text`; `prefix` is lower case.
// URL schemes and status lines are compared this way.
inline bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return Ascii::StartsWithIgnoreCase(text, prefix);
}

}  // namespace Engine
