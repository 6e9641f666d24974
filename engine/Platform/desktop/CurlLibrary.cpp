/*
 * Opens libcurl at run time and fills a table of function pointers through which the HTTP client
 * makes its calls. Get keeps one table for the whole process and has Load build it on first use;
 * Load tries the library names in order and accepts a library only when Find has located every
 * function. The reasons for each rejected name are collected and end up in the exception if none
 * will do.
 */
#include "engine/Platform/desktop/CurlLibrary.h"

#include <dlfcn.h>

#include <iterator>
#include <optional>
#include <stdexcept>

namespace Engine {
namespace {

// Every Debian flavour of libcurl 4 has the same interface; the OpenSSL one first.
constexpr const char* LibraryNames[] = {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl-nss.so.4"};

// The type comes from the field passed in, so each pointer gets the signature libcurl declares for
// it. A missing name leaves the field null.
template <typename Function>
bool Find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

CurlLibrary CurlLibrary::Load(const std::vector<std::string>& names)
{
    std::string problems;
    for (const std::string& name : names) {
        // RTLD_NOW resolves the library's symbols at once, so an unusable one fails here and not
        // at a later call; RTLD_LOCAL keeps its symbols out of the lookups of libraries loaded
        // afterwards.
        void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            // Read once into a variable, since dlerror clears its message when read.
            const char* why = dlerror();
            problems += (problems.empty() ? "" : "; ") + std::string(why ? why : name + " does not load");
            continue;
        }
        CurlLibrary curl;
        // The chain stops at the first missing function; a half-filled table is then discarded and
        // the next name gets a fresh one.
        const bool complete = Find(library, "curl_global_init", curl.globalInit) && Find(library, "curl_global_cleanup", curl.globalCleanup) &&
                              Find(library, "curl_easy_init", curl.easyInit) && Find(library, "curl_easy_cleanup", curl.easyCleanup) &&
                              Find(library, "curl_easy_setopt", curl.easySetopt) && Find(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                              Find(library, "curl_easy_strerror", curl.easyStrerror) && Find(library, "curl_multi_init", curl.multiInit) &&
                              Find(library, "curl_multi_cleanup", curl.multiCleanup) &&
                              Find(library, "curl_multi_add_handle", curl.multiAddHandle) &&
                              Find(library, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
                              Find(library, "curl_multi_perform", curl.multiPerform) &&
                              Find(library, "curl_multi_info_read", curl.multiInfoRead) && Find(library, "curl_slist_append", curl.slistAppend) &&
                              Find(library, "curl_slist_free_all", curl.slistFreeAll);
        if (complete)
            return curl;  // never closed: see the header
        problems += (problems.empty() ? "" : "; ") + name + " lacks functions this build uses";
        dlclose(library);
    }
    throw std::runtime_error("remote services need libcurl, which cannot be loaded (" + problems +
                             "); install the package libcurl4 (or libcurl3-gnutls)");
}

const CurlLibrary& CurlLibrary::Get()
{
    static std::optional<CurlLibrary> loaded;
    // If Load throws, `loaded` stays empty, which is what makes the next call try again. Once
    // filled it is not replaced, so clients can keep the reference.
    if (!loaded)
        loaded = Load({std::begin(LibraryNames), std::end(LibraryNames)});
    return *loaded;
}

}  // namespace Engine
