#pragma once
// libcurl, opened on the first transfer rather than linked: with the TLS and directory libraries
// it brings, loading it costs every process several megabytes and a slower start, for transfers
// that most runs never make. Every transfer of the platform layer calls it through this table.

#include <curl/curl.h>

namespace Platform {

struct CurlLibrary {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_global_cleanup) globalCleanup = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_reset) easyReset = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;
  decltype(&curl_mime_init) mimeInit = nullptr;
  decltype(&curl_mime_addpart) mimeAddpart = nullptr;
  decltype(&curl_mime_name) mimeName = nullptr;
  decltype(&curl_mime_data) mimeData = nullptr;
  decltype(&curl_mime_filedata) mimeFiledata = nullptr;
  decltype(&curl_mime_free) mimeFree = nullptr;
  decltype(&curl_multi_init) multiInit = nullptr;
  decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
  decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
  decltype(&curl_multi_perform) multiPerform = nullptr;
  decltype(&curl_multi_poll) multiPoll = nullptr;
  decltype(&curl_multi_info_read) multiInfoRead = nullptr;
  decltype(&curl_multi_cleanup) multiCleanup = nullptr;
  bool ready = false;
};

// The loaded and initialised library, or null when it cannot be opened. It stays loaded for the
// life of the process, as libcurl may keep threads and handlers of its own.
const CurlLibrary* LoadCurlLibrary();

// Releases the library's global state (see StopHttp).
void StopCurlLibrary();

}  // namespace Platform
