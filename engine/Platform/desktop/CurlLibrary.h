#pragma once
// libcurl, loaded when the first HTTP client is made rather than with the program: most runs
// set no remote service, and libcurl brings some thirty libraries of its own (TLS, LDAP, SSH,
// Kerberos, IDN) whose loading cost every start about 8 ms and their pages of memory. The
// functions are looked up by name once and typed from libcurl's own declarations, so a call
// through them is checked as a direct call would be. The library stays loaded until the process
// ends (libcurl and its TLS library are not made to be unloaded).

#include <curl/curl.h>

#include <string>
#include <vector>

namespace Engine {

class CurlLibrary {
public:
    // The library, loaded on the first call. Throws std::runtime_error, saying what to install,
    // when no libcurl can be loaded; a later call tries again.
    static const CurlLibrary& Get();
    // Loads the first of `names` that opens and has every function; for tests, which name
    // libraries that are not there.
    static CurlLibrary Load(const std::vector<std::string>& names);

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_global_cleanup) globalCleanup = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

private:
    CurlLibrary() = default;
};

}  // namespace Engine
