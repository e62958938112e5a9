#pragma once
// libcurl's entry points as the HTTP client uses them. Where the build names
// libcurl's shared object (HB_CURL_SONAME) it is loaded at the first call of
// curlApi(), so a run that makes no request never loads libcurl and the
// libraries it pulls in (TLS, Kerberos, LDAP...); elsewhere the program links
// it. Thread-safe.
#include <curl/curl.h>

namespace hb::device {

struct CurlApi {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_reset) easy_reset;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_wakeup) multi_wakeup;
};

// The entry points with curl_global_init done, or nullptr when libcurl cannot
// be loaded or lacks one of them.
const CurlApi* curlApi();

}  // namespace hb::device
