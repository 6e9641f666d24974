/*
 * Turns a failed PlayFab call into a PlayFabError and later flattens that error into one log line.
 * FromReply does most of the work: it decides whether the body is an error report at all, passes
 * the report's texts through redaction, cleaning and cutting in that order, and keeps a field only
 * when its JSON type fits. FromTransport goes through Make, which leaves the remaining fields at
 * their defaults. Report joins what was kept and cleans nothing itself.
 */
#include "game/PlayFab/PlayFabError.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Core/LogText.h"

namespace Keyloom::PlayFab {
namespace {

// Together these hold one reply to 128 detail messages, however many the server sends.
constexpr std::size_t MaxDetailKeys = 16;
constexpr std::size_t MaxMessagesPerKey = 8;
// A day: anything longer is not a throttle the game should repeat.
constexpr double MaxRetryAfterSeconds = 86400;

std::string Redacted(std::string text, const std::string& secret)
{
    constexpr std::string_view Hidden = "[session ticket]";
    // An empty string is found at every position, so without this exit the loop below would insert
    // markers without end.
    if (secret.empty())
        return text;
    // The search resumes behind the inserted marker: a secret such as "session", which the marker
    // itself contains, is not found there again, and the loop ends.
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + Hidden.size()))
        text.replace(at, secret.size(), Hidden);
    return text;
}

}  // namespace

PlayFabError PlayFabError::Make(Kind kind, std::string message)
{
    PlayFabError error;
    error.kind = kind;
    error.errorMessage = std::move(message);
    return error;
}

PlayFabError PlayFabError::FromTransport(const Engine::HttpResponse& response)
{
    return Make(Kind::Transport, "PlayFab could not be reached: " + Engine::LogText::Sanitize(response.error));
}

PlayFabError PlayFabError::FromReply(long httpStatus, const nlohmann::json* envelope, const std::string& problem,
                                     const std::string& secret)
{
    // Redacted before it is cut short, so no cut can leave a piece of the secret behind. Cleaning
    // can still spell the secret anew (the marker beside the text after it, a control character
    // shown as '?', the "..." of a cut), so a text that holds it afterwards is dropped whole.
    auto clean = [&secret](const std::string& raw, std::size_t maxLength) {
        std::string text = Engine::LogText::Sanitize(Redacted(raw, secret), maxLength);
        // The test for an empty secret matters here too, since finding an empty string always
        // succeeds and would clear every text.
        if (!secret.empty() && text.find(secret) != std::string::npos)
            text.clear();
        return text;
    };
    PlayFabError result;
    result.httpStatus = httpStatus;
    // One of the two fields is enough. A null pointer, an array, or an object such as {"code":
    // 500} with neither field becomes a BadReply.
    const bool isEnvelope = envelope && envelope->is_object() &&
                            (envelope->contains("errorMessage") || envelope->contains("error"));
    if (!isEnvelope) {
        result.kind = Kind::BadReply;
        result.errorMessage = "PlayFab answered HTTP " + std::to_string(httpStatus) + " with no error report" +
                              (problem.empty() ? std::string() : " (" + problem + ")");
        return result;
    }
    result.kind = Kind::Service;
    const auto& reply = *envelope;
    if (auto it = reply.find("error"); it != reply.end() && it->is_string())
        result.error = clean(it->get_ref<const std::string&>(), 100);
    // A code sent as a string or a fraction is ignored and leaves 0.
    if (auto it = reply.find("errorCode"); it != reply.end() && it->is_number_integer())
        result.errorCode = it->get<int>();
    if (auto it = reply.find("errorMessage"); it != reply.end() && it->is_string())
        result.errorMessage = clean(it->get_ref<const std::string&>(), 300);
    // Also reached when cleaning dropped the message whole. With error "InvalidTitleId" the
    // message becomes that name; with neither text left it becomes, for HTTP 500, "PlayFab
    // answered HTTP 500".
    if (result.errorMessage.empty())
        result.errorMessage = result.error.empty() ? "PlayFab answered HTTP " + std::to_string(httpStatus) : result.error;
    if (auto it = reply.find("errorDetails"); it != reply.end() && it->is_object()) {
        for (const auto& [key, messages] : it->items()) {
            if (result.errorDetails.size() == MaxDetailKeys)
                break;
            std::vector<std::string> texts;
            if (messages.is_string())
                texts.push_back(clean(messages.get_ref<const std::string&>(), 200));
            else if (messages.is_array())
                for (const auto& message : messages)
                    if (message.is_string() && texts.size() < MaxMessagesPerKey)
                        texts.push_back(clean(message.get_ref<const std::string&>(), 200));
            // A key without any string message is still kept, with an empty list, and counts
            // towards the limit; Report prints nothing for it.
            result.errorDetails.emplace_back(clean(key, 100), std::move(texts));
        }
    }
    if (auto it = reply.find("retryAfterSeconds"); it != reply.end() && it->is_number()) {
        const double seconds = it->get<double>();
        // Both ends count: 0 and 86400 are kept, while -1 or 86401 leaves the optional empty, and
        // Report then says nothing about retrying.
        if (std::isfinite(seconds) && seconds >= 0 && seconds <= MaxRetryAfterSeconds)
            result.retryAfterSeconds = seconds;
    }
    return result;
}

std::string PlayFabError::Report() const
{
    std::string report = errorMessage;
    for (const auto& [key, messages] : errorDetails)
        for (const auto& message : messages)
            report += "; " + key + ": " + message;
    if (retryAfterSeconds) {
        const double seconds = *retryAfterSeconds;
        // Whole numbers print without a fraction: 30.0 gives "30", 2.5 gives "2.5".
        report += seconds == std::floor(seconds) ? fmt::format("; retry after {} seconds", static_cast<long long>(seconds))
                                                 : fmt::format("; retry after {:.1f} seconds", seconds);
    }
    return report;
}

}  // namespace Keyloom::PlayFab
