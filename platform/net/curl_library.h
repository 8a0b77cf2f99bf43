// libcurl, opened when the network first needs it rather than when the process starts: with
// its TLS, name lookup and compression libraries it is some twenty-five libraries that the
// first frame never uses. Only the functions the transfers call are looked up.
#pragma once

#include <curl/curl.h>

namespace platform::net {

struct CurlLibrary {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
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
  decltype(&::curl_multi_poll) multi_poll;
  decltype(&::curl_multi_wakeup) multi_wakeup;
  decltype(&::curl_multi_info_read) multi_info_read;
};

// libcurl opened and globally initialised, or null when it cannot be opened (the transfers
// then fail). Safe from any thread; the first call opens it and later calls are cheap.
const CurlLibrary* curlLibrary();

}  // namespace platform::net
