/*
 * Signs in to PlayFab with a device identifier, then sends player events with the session ticket
 * that came back. The constructor checks the settings and either fixes the base address or puts
 * the client in Skipped, a state it never leaves. Login leads through SigningIn to SignedIn or
 * Failed, and events are sent only in SignedIn. Both calls go out through Post, which lists each
 * request so that the destructor can cancel it, and both read their replies with SuccessData.
 * Errors found before anything is sent are deferred through the scene, so they too arrive after
 * the call has returned.
 */
#include "game/PlayFab/PlayFabClient.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/Core/Scene.h"
#include "engine/Remote/JsonReader.h"
#include "engine/Core/LogText.h"

namespace Keyloom::PlayFab {
namespace {

// The device identifier is checked against its limit before sending, the ticket and the player
// identifier when the sign-in reply arrives.
constexpr std::size_t MaxDeviceIdLength = 100;
constexpr std::size_t MaxTicketLength = 4096;
constexpr std::size_t MaxPlayFabIdLength = 32;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Compares plain ASCII ranges, so the locale plays no part and the bytes of an accented UTF-8
// letter do not count as letters.
bool IsAlphanumeric(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool IsPrintableAscii(std::string_view text)
{
    // Refuses the space (0x20), control characters, DEL (0x7f) and bytes from 0x80 up, which are
    // negative where char is signed and above the limit where it is not. Empty text passes, so
    // callers test for that themselves.
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// https anywhere; http only to this machine, where a session ticket in clear text goes nowhere.
bool IsAcceptableEndpoint(std::string_view url)
{
    if (StartsWith(url, "https://"))
        return url.size() > 8 && IsPrintableAscii(url);
    if (!StartsWith(url, "http://") || !IsPrintableAscii(url))
        return false;
    const std::string_view rest = url.substr(7);
    // The authority ends at the first '/', '?' or '#', or runs to the end when there is none. From
    // "localhost:8080/x" this keeps "localhost:8080", and the host below is "localhost".
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // "http://127.0.0.1@elsewhere" names another host.
    if (authority.find('@') != std::string_view::npos)
        return false;
    std::string_view host;
    // An IPv6 host contains colons itself, so it is cut at the closing bracket and not at the
    // first colon: "[::1]:8080" gives "[::1]".
    if (StartsWith(authority, "[")) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos)
            return false;
        host = authority.substr(0, close + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    // The whole host must match exactly; a prefix test would also let "localhost2" through.
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// The envelope's data on success; otherwise nothing, with `error` set.
std::optional<nlohmann::json> SuccessData(const Engine::HttpResponse& response, std::size_t maxBytes, const std::string& secret,
                                          PlayFabError& error)
{
    if (!response.Received()) {
        error = PlayFabError::FromTransport(response);
        return std::nullopt;
    }
    std::string problem;
    const auto reply = Engine::JsonReader::ParseObject(response.body, {maxBytes, 32}, problem);
    // A good status alone is not enough: the body must parse as an object, hold no "error" member
    // and carry an object under "data". Everything else ends in FromReply below.
    if (response.Ok() && reply && !reply->contains("error")) {
        const auto data = reply->find("data");
        if (data != reply->end() && data->is_object())
            return *data;
        problem = "the reply has no data";
    }
    // A body that did not parse is passed as null, leaving the status and the problem text to
    // describe the failure.
    error = PlayFabError::FromReply(response.status, reply ? &*reply : nullptr, problem, secret);
    return std::nullopt;
}

// A missing member and one of another type both give an empty string, so a malformed reply is
// handled by the caller's checks and does not throw.
std::string StringMember(const nlohmann::json& object, const char* name)
{
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

PlayFabClient::PlayFabClient(Engine::Scene& scene, Engine::HttpClient& http, Options options)
    : _scene(scene), _http(http), _options(std::move(options))
{
    // A missing title id keeps the default Warning severity; the refused settings further down
    // raise it to Error.
    if (_options.titleId.empty()) {
        _state = SignInState::Skipped;
        _skipReason = "no PlayFab title id set" +
                      (_options.settingName.empty() ? "" : " (" + _options.settingName + ")") + "; sign-in skipped";
        return;
    }
    if (!IsValidTitleId(_options.titleId)) {
        _state = SignInState::Skipped;
        _skipSeverity = Engine::LogSeverity::Error;
        _skipReason = "the PlayFab title id '" + Engine::LogText::Sanitize(_options.titleId, 64) +
                      "' is not valid (letters and digits only); sign-in skipped";
        return;
    }
    std::string base = _options.endpoint.empty() ? "https://" + _options.titleId + ".playfabapi.com" : _options.endpoint;
    // Post adds "/Client/" itself, so trailing slashes would double up in the request address.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (!IsAcceptableEndpoint(base)) {
        _state = SignInState::Skipped;
        _skipSeverity = Engine::LogSeverity::Error;
        _skipReason = "the PlayFab address '" + Engine::LogText::Sanitize(base, 100) +
                      "' is refused: it must be https (plain http only on the loopback address); sign-in skipped";
        return;
    }
    // Set only after every check has passed, so a skipped client keeps an empty base address.
    _baseUrl = std::move(base);
}

PlayFabClient::~PlayFabClient()
{
    // The response handlers capture this client, so those still waiting must be cancelled before
    // its members go. Deferred errors are not in this list; they check the lifetime token instead.
    for (const auto id : _requests)
        _http.Cancel(id);
    WipeTicket();
}

bool PlayFabClient::IsValidTitleId(std::string_view titleId)
{
    return !titleId.empty() && titleId.size() <= 32 && std::all_of(titleId.begin(), titleId.end(), IsAlphanumeric);
}

bool PlayFabClient::IsValidEventName(std::string_view name)
{
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(), [](char c) { return IsAlphanumeric(c) || c == '_'; });
}

bool PlayFabClient::Login(std::string_view deviceId, LoginCallback onSuccess, ErrorCallback onError)
{
    if (_state == SignInState::Skipped) {
        if (!_skipReason.empty())
            _scene.Log(_skipSeverity, "PlayFabClient", _skipReason);
        // Said once; later calls are just as skipped.
        _skipReason.clear();
        return false;
    }
    // SignedOut and Failed pass this test, so a failed login may be tried again.
    if (_state == SignInState::SigningIn || _state == SignInState::SignedIn)
        return false;
    if (deviceId.empty() || deviceId.size() > MaxDeviceIdLength || !IsPrintableAscii(deviceId)) {
        _state = SignInState::Failed;
        FailLater(std::move(onError), PlayFabError::Make(PlayFabError::Kind::Invalid, "the device identifier cannot be used to sign in"));
        // True although nothing was sent, because the error callback still follows.
        return true;
    }

    const bool android = _options.loginMethod == LoginMethod::AndroidDeviceId;
    nlohmann::ordered_json body;
    body["TitleId"] = _options.titleId;
    // The member name has to fit the operation posted below; both are chosen by the same flag.
    body[android ? "AndroidDeviceId" : "CustomId"] = std::string(deviceId);
    body["CreateAccount"] = true;

    // Set before the request goes out, so a second Login is turned away while this one waits.
    _state = SignInState::SigningIn;
    Post(android ? "LoginWithAndroidDeviceID" : "LoginWithCustomID", body.dump(), false,
         [this, onSuccess = std::move(onSuccess), onError = std::move(onError)](const Engine::HttpResponse& response) {
             PlayFabError error;
             // The secret is empty here because no ticket is held until a login has succeeded.
             const auto data = SuccessData(response, _options.maxReplyBytes, {}, error);
             if (!data) {
                 // The state changes before the callback runs, so a callback that asks State()
                 // already sees Failed.
                 _state = SignInState::Failed;
                 if (onError)
                     onError(error);
                 return;
             }
             std::string ticket = StringMember(*data, "SessionTicket");
             std::string playFabId = StringMember(*data, "PlayFabId");
             // The identifier gets logged by the game, so it must be plainly an identifier and must
             // not hold the ticket. (PlayFab's tickets start with the player's identifier; that
             // part is no secret.)
             const bool usable = !ticket.empty() && ticket.size() <= MaxTicketLength && IsPrintableAscii(ticket) &&
                                 !playFabId.empty() && playFabId.size() <= MaxPlayFabIdLength &&
                                 std::all_of(playFabId.begin(), playFabId.end(), IsAlphanumeric) &&
                                 playFabId.find(ticket) == std::string::npos;
             // The containment test works one way only. Ticket "AB12-xyz" with identifier "AB12"
             // passes, while ticket "AB1" with identifier "AB12" is refused, as logging that
             // identifier would reveal the whole ticket.
             if (!usable) {
                 _state = SignInState::Failed;
                 if (onError)
                     onError(PlayFabError::Make(PlayFabError::Kind::BadReply,
                                                "PlayFab's sign-in reply lacks a usable session ticket or player identifier"));
                 return;
             }
             // Comes before the assignment, which could release an earlier ticket's buffer without
             // overwriting it.
             WipeTicket();
             _sessionTicket = std::move(ticket);
             _playFabId = std::move(playFabId);
             _state = SignInState::SignedIn;
             LoginResult result;
             result.playFabId = _playFabId;
             // Optional in the reply: when it is missing or not a boolean, newlyCreated stays
             // false and the sign-in still counts.
             if (const auto created = data->find("NewlyCreated"); created != data->end() && created->is_boolean())
                 result.newlyCreated = created->get<bool>();
             if (onSuccess)
                 onSuccess(result);
         });
    return true;
}

void PlayFabClient::WritePlayerEvent(std::string_view eventName, const nlohmann::ordered_json& body, EventCallback onSuccess,
                                     ErrorCallback onError)
{
    // This copy is only for the error texts; the request carries the name as given, once it has
    // passed the check below.
    const std::string name = Engine::LogText::Sanitize(eventName, 64);
    // The checks run in order: session, name, body type, size. The first that fails defers one
    // error and returns, so a call never reports twice.
    if (_state != SignInState::SignedIn) {
        std::string why;
        switch (_state) {
        case SignInState::SigningIn:
            why = "the PlayFab sign-in has not finished";
            break;
        case SignInState::Failed:
            why = "the PlayFab sign-in failed";
            break;
        case SignInState::Skipped:
            why = "the PlayFab sign-in was skipped";
            break;
        // Covers SignedOut, the one state left at this point.
        default:
            why = "no PlayFab sign-in was started";
            break;
        }
        FailLater(std::move(onError),
                  PlayFabError::Make(PlayFabError::Kind::NotSignedIn, "the event '" + name + "' was not sent: " + why));
        return;
    }
    if (!IsValidEventName(eventName)) {
        FailLater(std::move(onError), PlayFabError::Make(PlayFabError::Kind::Invalid,
                                                         "the event name '" + name + "' is not letters, digits and '_' (1 to 64)"));
        return;
    }
    if (!body.is_object()) {
        FailLater(std::move(onError),
                  PlayFabError::Make(PlayFabError::Kind::Invalid, "the body of the event '" + name + "' is not a JSON object"));
        return;
    }
    nlohmann::ordered_json request;
    request["EventName"] = std::string(eventName);
    request["Body"] = body;
    std::string text;
    // dump() throws when a string is not valid UTF-8. The text is then left empty, which a
    // serialized object never is, so the size check below reports this case too.
    try {
        text = request.dump();
    } catch (const nlohmann::json::exception&) {
        text.clear();
    }
    // The limit applies to the whole serialized request, event name included. With the default of
    // 16 * 1024, a text of 16384 bytes is sent and one of 16385 is refused.
    if (text.empty() || text.size() > _options.maxEventBodyBytes) {
        FailLater(std::move(onError), PlayFabError::Make(PlayFabError::Kind::Invalid,
                                                         "the body of the event '" + name + "' is not valid UTF-8 or larger than " +
                                                             std::to_string(_options.maxEventBodyBytes) + " bytes"));
        return;
    }
    Post("WritePlayerEvent", std::move(text), true,
         [this, onSuccess = std::move(onSuccess), onError = std::move(onError)](const Engine::HttpResponse& response) {
             PlayFabError error;
             const auto data = SuccessData(response, _options.maxReplyBytes, _sessionTicket, error);
             if (!data) {
                 if (onError)
                     onError(error);
                 return;
             }
             EventResult result;
             // A reply without an EventId still counts as success, with an empty identifier.
             result.eventId = Engine::LogText::Sanitize(StringMember(*data, "EventId"), 100);
             if (onSuccess)
                 onSuccess(result);
         });
}

Engine::HttpClient::RequestId PlayFabClient::Post(std::string_view operation, std::string body, bool withTicket,
                                          std::function<void(const Engine::HttpResponse&)> onResponse)
{
    Engine::HttpRequest request;
    request.method = Engine::HttpMethod::Post;
    request.url = _baseUrl + "/Client/" + std::string(operation);
    request.headers.emplace_back("Content-Type", "application/json");
    request.headers.emplace_back("Accept", "application/json");
    if (withTicket)
        request.headers.emplace_back("X-Authorization", _sessionTicket);
    request.body = std::move(body);
    // A redirect would carry the ticket to an address nobody configured.
    request.redirects = Engine::HttpRedirects::Refuse;
    request.maxResponseBytes = _options.maxReplyBytes;

    // The handler needs the request's id, which exists only once Send has returned. It therefore
    // shares a cell that is filled afterwards. This relies on the response not arriving inside
    // Send: Forget would then look for 0, and the finished request would be listed below and stay
    // there.
    auto id = std::make_shared<Engine::HttpClient::RequestId>(0);
    *id = _http.Send(std::move(request), [this, id, onResponse = std::move(onResponse)](const Engine::HttpResponse& response) {
        // Removed before the handler runs, so the list holds only unanswered requests, even if a
        // callback destroys the client and its destructor goes through the list.
        Forget(*id);
        onResponse(response);
    });
    _requests.push_back(*id);
    return *id;
}

void PlayFabClient::Forget(Engine::HttpClient::RequestId id)
{
    _requests.erase(std::remove(_requests.begin(), _requests.end(), id), _requests.end());
}

void PlayFabClient::FailLater(ErrorCallback onError, PlayFabError error)
{
    // The deferred call may outlive the client. The token expires with it, and the callback is
    // then dropped.
    _scene.Defer([alive = Token(), onError = std::move(onError), error = std::move(error)] {
        if (!alive.expired() && onError)
            onError(error);
    });
}

void PlayFabClient::WipeTicket()
{
    // Overwritten before the memory goes back to the allocator; volatile so the stores stay.
    volatile char* bytes = _sessionTicket.data();
    // Runs before clear(), which sets the length to 0 but does not overwrite the characters;
    // afterwards size() would be 0 and the loop would do nothing.
    for (std::size_t i = 0; i < _sessionTicket.size(); ++i)
        bytes[i] = 0;
    _sessionTicket.clear();
}

}  // namespace Keyloom::PlayFab
