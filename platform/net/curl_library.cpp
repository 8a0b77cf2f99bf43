/*
 * Looks up the libcurl functions by name at run time and starts the library once for the whole
 * process. curlLibrary() calls open() on first use and keeps the outcome, so each caller shares
 * one table of function pointers or gets null.
 */
#include "platform/net/curl_library.h"

#include <cstdio>
#include <optional>

#include "platform/dynamic/library.h"

namespace platform::net {

namespace {

std::optional<CurlLibrary> open() {
  dynamic::Library library("libcurl.so.4");
  CurlLibrary curl{};
  // The chain stops at the first name not found, and one missing function rejects the whole
  // library, so callers need not test single pointers.
  const bool found = library.find("curl_global_init", curl.global_init) &&
                     library.find("curl_easy_init", curl.easy_init) &&
                     library.find("curl_easy_cleanup", curl.easy_cleanup) &&
                     library.find("curl_easy_setopt", curl.easy_setopt) &&
                     library.find("curl_easy_getinfo", curl.easy_getinfo) &&
                     library.find("curl_easy_strerror", curl.easy_strerror) &&
                     library.find("curl_slist_append", curl.slist_append) &&
                     library.find("curl_slist_free_all", curl.slist_free_all) &&
                     library.find("curl_multi_init", curl.multi_init) &&
                     library.find("curl_multi_cleanup", curl.multi_cleanup) &&
                     library.find("curl_multi_add_handle", curl.multi_add_handle) &&
                     library.find("curl_multi_remove_handle", curl.multi_remove_handle) &&
                     library.find("curl_multi_perform", curl.multi_perform) &&
                     library.find("curl_multi_poll", curl.multi_poll) &&
                     library.find("curl_multi_wakeup", curl.multi_wakeup) &&
                     library.find("curl_multi_info_read", curl.multi_info_read);
  if (!found) {
    std::fprintf(stderr, "network: cannot use libcurl (%s)\n", library.failure().c_str());
    return std::nullopt;
  }
  // global_init must succeed before other curl functions are used, so the table is handed out only
  // afterwards.
  if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    std::fprintf(stderr, "network: libcurl cannot start\n");
    return std::nullopt;
  }
  return curl;
}

}  // namespace

const CurlLibrary* curlLibrary() {
  // C++ runs this initialiser once even when threads race here. A failure is kept too: later calls
  // return null without trying again.
  static const std::optional<CurlLibrary> library = open();
  return library ? &*library : nullptr;
}

}  // namespace platform::net
