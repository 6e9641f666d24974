#pragma once
// Why a PlayFab call failed, in the service's own terms when it gave them: its error reply
// {code, status, error, errorCode, errorMessage, errorDetails, retryAfterSeconds}, or a failure of
// ours (no connection, a reply that is not PlayFab's, no session yet). All text taken from a reply
// is already cleaned of control characters and cut to a sane length, so Report() can go straight
// into a log line.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Remote/HttpMessages.h"

namespace Keyloom::PlayFab {

class PlayFabError {
public:
    enum class Kind {
        Service,      // PlayFab answered with an error reply
        Transport,    // no answer: connection, timeout, TLS, size limit
        BadReply,     // an answer that is not a PlayFab reply
        NotSignedIn,  // refused before sending: there is no session ticket
        Invalid,      // refused before sending: a bad event name, body or identifier
    };

    Kind kind = Kind::Service;
    long httpStatus = 0;
    std::string error;  // PlayFab's error name ("InvalidTitleId")
    int errorCode = 0;
    std::string errorMessage;
    std::vector<std::pair<std::string, std::vector<std::string>>> errorDetails;
    std::optional<double> retryAfterSeconds;

    // One line: the message, then "; <key>: <message>" for every detail message, then
    // "; retry after <n> seconds" when the service said so (throttling, HTTP 429).
    std::string Report() const;

    static PlayFabError Make(Kind kind, std::string message);
    // For a request that got no response.
    static PlayFabError FromTransport(const Engine::HttpResponse& response);
    // For a response that is not a success: `envelope` is the parsed reply, or null when it did
    // not parse (`problem` then says why). Wherever `secret` (the session ticket) appears in the
    // reply's text it is replaced before the text is kept: a server that echoes the ticket back
    // must not get it into the log.
    static PlayFabError FromReply(long httpStatus, const nlohmann::json* envelope, const std::string& problem,
                                  const std::string& secret = {});
};

}  // namespace Keyloom::PlayFab
