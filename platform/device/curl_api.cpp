/*
 * Fills one table of libcurl function pointers, either by looking each symbol up in the shared
 * object or by taking the addresses the linker supplied. Both forms of load() give the table or
 * nothing. curlApi() runs the one that was built a single time, initialises libcurl globally and
 * keeps the outcome, good or bad, until the process ends.
 */
#include "platform/device/curl_api.hpp"

#ifdef HB_CURL_SONAME
#include <dlfcn.h>
#endif

#include <optional>

namespace hb::device {

namespace {

#ifdef HB_CURL_SONAME
// F is deduced from the table's field, so the symbol is cast to the type curl.h declares for that
// field. Nothing checks that the name and the field belong together.
template <typename F>
bool resolve(void* library, const char* name, F& entry) {
    entry = reinterpret_cast<F>(dlsym(library, name));
    return entry != nullptr;
}

std::optional<CurlApi> load() {
    // Never closed: the workers' handles live until the process ends.
    void* lib = dlopen(HB_CURL_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!lib) return std::nullopt;
    CurlApi api{};
    const bool all = resolve(lib, "curl_global_init", api.global_init) && resolve(lib, "curl_easy_init", api.easy_init) &&
                     resolve(lib, "curl_easy_cleanup", api.easy_cleanup) && resolve(lib, "curl_easy_reset", api.easy_reset) &&
                     resolve(lib, "curl_easy_setopt", api.easy_setopt) && resolve(lib, "curl_easy_getinfo", api.easy_getinfo) &&
                     resolve(lib, "curl_easy_strerror", api.easy_strerror) &&
                     resolve(lib, "curl_slist_append", api.slist_append) &&
                     resolve(lib, "curl_slist_free_all", api.slist_free_all) && resolve(lib, "curl_multi_init", api.multi_init) &&
                     resolve(lib, "curl_multi_cleanup", api.multi_cleanup) &&
                     resolve(lib, "curl_multi_add_handle", api.multi_add_handle) &&
                     resolve(lib, "curl_multi_remove_handle", api.multi_remove_handle) &&
                     resolve(lib, "curl_multi_perform", api.multi_perform) &&
                     resolve(lib, "curl_multi_info_read", api.multi_info_read) &&
                     resolve(lib, "curl_multi_poll", api.multi_poll) && resolve(lib, "curl_multi_wakeup", api.multi_wakeup);
    // The && chain stops at the first missing symbol and leaves the fields after it null, so a
    // partly filled table must not leave here.
    if (!all) return std::nullopt;
    return api;
}
#else
std::optional<CurlApi> load() {
    // Filled by position, so the order must follow the fields of CurlApi. The compiler does not
    // catch every swap: easy_cleanup and easy_reset have the same type.
    return CurlApi{&curl_global_init,   &curl_easy_init,        &curl_easy_cleanup,        &curl_easy_reset,
                   &curl_easy_setopt,   &curl_easy_getinfo,     &curl_easy_strerror,       &curl_slist_append,
                   &curl_slist_free_all, &curl_multi_init,      &curl_multi_cleanup,       &curl_multi_add_handle,
                   &curl_multi_remove_handle, &curl_multi_perform, &curl_multi_info_read, &curl_multi_poll,
                   &curl_multi_wakeup};
}
#endif

}  // namespace

const CurlApi* curlApi() {
    // Concurrent first callers wait for this one initialisation. A failure is stored too, so later
    // calls get nullptr without another attempt.
    static const std::optional<CurlApi> api = [] {
        auto loaded = load();
        if (loaded && loaded->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) loaded.reset();
        return loaded;
    }();
    return api ? &*api : nullptr;
}

}  // namespace hb::device
