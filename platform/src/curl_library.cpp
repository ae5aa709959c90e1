#include "curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace Platform {

namespace {

constexpr const char* kCurlLibrary = "libcurl.so.4";

std::mutex& CurlMutex() {
  static std::mutex mutex;
  return mutex;
}

CurlLibrary& TheCurl() {
  static CurlLibrary curl;
  return curl;
}

template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

}  // namespace

const CurlLibrary* LoadCurlLibrary() {
  std::lock_guard guard(CurlMutex());
  CurlLibrary& curl = TheCurl();
  if (curl.ready) return &curl;
  void* library = ::dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  CurlLibrary bound;
  const bool complete =
      Bind(library, "curl_global_init", bound.globalInit) &&
      Bind(library, "curl_global_cleanup", bound.globalCleanup) && Bind(library, "curl_easy_init", bound.easyInit) &&
      Bind(library, "curl_easy_setopt", bound.easySetopt) && Bind(library, "curl_easy_perform", bound.easyPerform) &&
      Bind(library, "curl_easy_cleanup", bound.easyCleanup) && Bind(library, "curl_easy_getinfo", bound.easyGetinfo) &&
      Bind(library, "curl_easy_reset", bound.easyReset) && Bind(library, "curl_slist_append", bound.slistAppend) &&
      Bind(library, "curl_slist_free_all", bound.slistFreeAll) && Bind(library, "curl_mime_init", bound.mimeInit) &&
      Bind(library, "curl_mime_addpart", bound.mimeAddpart) && Bind(library, "curl_mime_name", bound.mimeName) &&
      Bind(library, "curl_mime_data", bound.mimeData) && Bind(library, "curl_mime_filedata", bound.mimeFiledata) &&
      Bind(library, "curl_mime_free", bound.mimeFree) && Bind(library, "curl_multi_init", bound.multiInit) &&
      Bind(library, "curl_multi_add_handle", bound.multiAddHandle) &&
      Bind(library, "curl_multi_remove_handle", bound.multiRemoveHandle) &&
      Bind(library, "curl_multi_perform", bound.multiPerform) && Bind(library, "curl_multi_poll", bound.multiPoll) &&
      Bind(library, "curl_multi_info_read", bound.multiInfoRead) &&
      Bind(library, "curl_multi_cleanup", bound.multiCleanup);
  if (!complete || bound.globalInit(CURL_GLOBAL_ALL) != CURLE_OK) {
    ::dlclose(library);
    return nullptr;
  }
  bound.ready = true;
  curl = bound;
  return &curl;
}

void StopCurlLibrary() {
  std::lock_guard guard(CurlMutex());
  CurlLibrary& curl = TheCurl();
  if (!curl.ready) return;
  curl.globalCleanup();
  // Initialised again by the next transfer.
  curl.ready = false;
}

}  // namespace Platform
