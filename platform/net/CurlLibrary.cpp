// libcurl, loaded when the program first goes on line rather than when it starts: with
// the libraries it needs in turn (TLS, Kerberos, LDAP, SSH, ...), linking it outright
// doubles the dynamic linker's work at every start-up, for a window that may never
// download anything. The functions the layer calls are defined here and forward to the
// library; when it cannot be loaded, each fails the way libcurl fails to start.

#include <curl/curl.h>

#include <cstdarg>

#include "platform/os/SystemLibrary.h"

namespace {

// Holds one pointer for each libcurl function that the definitions below forward to. Each member's
// type comes from that function's own declaration in curl.h, so every call passes exactly the
// parameters the header declares.
struct CurlFunctions
{
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_pause) easyPause;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_wakeup) multiWakeup;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_url) url;
    decltype(&curl_url_set) urlSet;
    decltype(&curl_url_get) urlGet;
    decltype(&curl_url_cleanup) urlCleanup;
    // Releases memory that the loaded libcurl allocated, such as the text that curl_url_get
    // returns; curl_free forwards to it.
    decltype(&curl_free) free;
};

const CurlFunctions* Load()
{
    // Static, so the library object is constructed once and lasts until the program exits; the
    // pointers taken from it are used for the rest of the run.
    static const SystemLibrary library("libcurl.so.4");
    static CurlFunctions f;
    // The && chain stops at the first check that fails, so the members after a missing function
    // stay unset. The whole table is then withheld below, so none of them is ever called.
    const bool found =
        library.Loaded() && library.Find("curl_global_init", f.globalInit) &&
        library.Find("curl_easy_init", f.easyInit) &&
        library.Find("curl_easy_setopt", f.easySetopt) &&
        library.Find("curl_easy_getinfo", f.easyGetinfo) &&
        library.Find("curl_easy_pause", f.easyPause) &&
        library.Find("curl_easy_cleanup", f.easyCleanup) &&
        library.Find("curl_easy_strerror", f.easyStrerror) &&
        library.Find("curl_slist_append", f.slistAppend) &&
        library.Find("curl_slist_free_all", f.slistFreeAll) &&
        library.Find("curl_multi_init", f.multiInit) &&
        library.Find("curl_multi_add_handle", f.multiAddHandle) &&
        library.Find("curl_multi_remove_handle", f.multiRemoveHandle) &&
        library.Find("curl_multi_perform", f.multiPerform) &&
        library.Find("curl_multi_poll", f.multiPoll) &&
        library.Find("curl_multi_wakeup", f.multiWakeup) &&
        library.Find("curl_multi_info_read", f.multiInfoRead) &&
        library.Find("curl_multi_cleanup", f.multiCleanup) && library.Find("curl_url", f.url) &&
        library.Find("curl_url_set", f.urlSet) && library.Find("curl_url_get", f.urlGet) &&
        library.Find("curl_url_cleanup", f.urlCleanup) && library.Find("curl_free", f.free);
    return found ? &f : nullptr;
}

// Null when libcurl is not there or lacks a function the layer calls.
const CurlFunctions* Curl()
{
    // Load runs on the first call only, once even when several threads call together, and its
    // answer is kept, null included: a library that was missing is not looked for again.
    static const CurlFunctions* const functions = Load();
    return functions;
}

}  // namespace

CURLcode curl_global_init(long flags)
{
    const auto* curl = Curl();
    // Without the library, each creating function returns null and each function with a status
    // returns its family's failure code. That is CURLE_FAILED_INIT for global and easy calls,
    // CURLM_INTERNAL_ERROR for the multi interface and CURLUE_OUT_OF_MEMORY for the URL interface.
    return curl ? curl->globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init()
{
    const auto* curl = Curl();
    return curl ? curl->easyInit() : nullptr;
}

// libcurl reads one argument after the option, whose type the option's number range
// gives; it is passed on as that type.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...)
{
    const auto* curl = Curl();
    if (!curl) {
        return CURLE_FAILED_INIT;
    }
    va_list arguments;
    va_start(arguments, option);
    CURLcode result = CURLE_OK;
    // Option numbers are grouped by argument type in ranges: long options lie below
    // CURLOPTTYPE_OBJECTPOINT, so CURLOPT_MAXREDIRS is read as long. Object, function and blob
    // options fall to the pointer branch, so CURLOPT_URL is read as a pointer, while curl_off_t
    // options lie from CURLOPTTYPE_OFF_T up to CURLOPTTYPE_BLOB.
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = curl->easySetopt(handle, option, va_arg(arguments, long));
    } else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB) {
        result = curl->easySetopt(handle, option, va_arg(arguments, curl_off_t));
    } else {
        result = curl->easySetopt(handle, option, va_arg(arguments, void*));
    }
    // va_end pairs with the va_start above; the early return comes before va_start, so it needs
    // none.
    va_end(arguments);
    return result;
}

// Every piece of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...)
{
    const auto* curl = Curl();
    if (!curl) {
        return CURLE_FAILED_INIT;
    }
    va_list arguments;
    va_start(arguments, info);
    const CURLcode result = curl->easyGetinfo(handle, info, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

CURLcode curl_easy_pause(CURL* handle, int bitmask)
{
    const auto* curl = Curl();
    return curl ? curl->easyPause(handle, bitmask) : CURLE_FAILED_INIT;
}

void curl_easy_cleanup(CURL* handle)
{
    // A handle can exist only when the library loaded: the creating functions return null
    // otherwise, and Curl()'s answer never changes. Without the library there is nothing to
    // release.
    if (const auto* curl = Curl()) {
        curl->easyCleanup(handle);
    }
}

const char* curl_easy_strerror(CURLcode code)
{
    const auto* curl = Curl();
    // The text is a literal with static storage, so callers may keep the pointer. Describe in
    // TransferErrors.cpp falls back to this text: a Transfer whose handles could not be made reads
    // 'The download failed: libcurl (libcurl.so.4) could not be loaded.'.
    return curl ? curl->easyStrerror(code) : "libcurl (libcurl.so.4) could not be loaded";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text)
{
    const auto* curl = Curl();
    return curl ? curl->slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list)
{
    if (const auto* curl = Curl()) {
        curl->slistFreeAll(list);
    }
}

CURLM* curl_multi_init()
{
    const auto* curl = Curl();
    return curl ? curl->multiInit() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle)
{
    const auto* curl = Curl();
    return curl ? curl->multiAddHandle(multi, handle) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle)
{
    const auto* curl = Curl();
    return curl ? curl->multiRemoveHandle(multi, handle) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running)
{
    const auto* curl = Curl();
    return curl ? curl->multiPerform(multi, running) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int extraCount, int timeoutMs,
                          int* ready)
{
    const auto* curl = Curl();
    return curl ? curl->multiPoll(multi, extra, extraCount, timeoutMs, ready)
                : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_wakeup(CURLM* multi)
{
    const auto* curl = Curl();
    return curl ? curl->multiWakeup(multi) : CURLM_INTERNAL_ERROR;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left)
{
    const auto* curl = Curl();
    return curl ? curl->multiInfoRead(multi, left) : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi)
{
    const auto* curl = Curl();
    return curl ? curl->multiCleanup(multi) : CURLM_INTERNAL_ERROR;
}

CURLU* curl_url()
{
    const auto* curl = Curl();
    return curl ? curl->url() : nullptr;
}

CURLUcode curl_url_set(CURLU* handle, CURLUPart part, const char* text, unsigned int flags)
{
    const auto* curl = Curl();
    return curl ? curl->urlSet(handle, part, text, flags) : CURLUE_OUT_OF_MEMORY;
}

CURLUcode curl_url_get(CURLU* handle, CURLUPart part, char** text, unsigned int flags)
{
    const auto* curl = Curl();
    return curl ? curl->urlGet(handle, part, text, flags) : CURLUE_OUT_OF_MEMORY;
}

void curl_url_cleanup(CURLU* handle)
{
    if (const auto* curl = Curl()) {
        curl->urlCleanup(handle);
    }
}

void curl_free(void* pointer)
{
    if (const auto* curl = Curl()) {
        curl->free(pointer);
    }
}
