#include "platform/http_post.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>

namespace Platform {

namespace {

constexpr long kConnectTimeoutSeconds = 30;
constexpr long kTransferTimeoutSeconds = 600;
constexpr const char* kCurlLibrary = "libcurl.so.4";

std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// libcurl is opened on the first post rather than linked: with the TLS and directory libraries it
// brings, loading it costs every process several megabytes and a slower start, for a transfer that
// most runs never make.
struct Curl {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_global_cleanup) globalCleanup = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;
  bool ready = false;
};

std::mutex& CurlMutex() {
  static std::mutex mutex;
  return mutex;
}

Curl& TheCurl() {
  static Curl curl;
  return curl;
}

template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

// The loaded library, or null when it cannot be opened. The library stays loaded for the life of
// the process, as libcurl may keep threads and handlers of its own.
const Curl* LoadCurl() {
  std::lock_guard guard(CurlMutex());
  Curl& curl = TheCurl();
  if (curl.ready) return &curl;
  void* library = ::dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  Curl bound;
  const bool complete =
      Bind(library, "curl_global_init", bound.globalInit) &&
      Bind(library, "curl_global_cleanup", bound.globalCleanup) && Bind(library, "curl_easy_init", bound.easyInit) &&
      Bind(library, "curl_easy_setopt", bound.easySetopt) && Bind(library, "curl_easy_perform", bound.easyPerform) &&
      Bind(library, "curl_easy_cleanup", bound.easyCleanup) && Bind(library, "curl_slist_append", bound.slistAppend) &&
      Bind(library, "curl_slist_free_all", bound.slistFreeAll);
  if (!complete || bound.globalInit(CURL_GLOBAL_ALL) != CURLE_OK) {
    ::dlclose(library);
    return nullptr;
  }
  bound.ready = true;
  curl = bound;
  return &curl;
}

}  // namespace

void StopHttp() {
  std::lock_guard guard(CurlMutex());
  Curl& curl = TheCurl();
  if (!curl.ready) return;
  curl.globalCleanup();
  // Initialised again by the next post.
  curl.ready = false;
  curl.globalInit = nullptr;
}

bool HttpPost(const std::string& address, std::span<const char> body, const std::vector<std::string>& headers) {
  const Curl* library = LoadCurl();
  if (!library) return false;
  const Curl& c = *library;
  CURL* curl = c.easyInit();
  if (!curl) return false;
  curl_slist* headerList = nullptr;
  for (const std::string& header : headers) headerList = c.slistAppend(headerList, header.c_str());

  c.easySetopt(curl, CURLOPT_URL, address.c_str());
  c.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  c.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  c.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  c.easySetopt(curl, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
  c.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  c.easySetopt(curl, CURLOPT_POST, 1L);
  c.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  // Never null: without data libcurl would read the body from standard input.
  c.easySetopt(curl, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
  c.easySetopt(curl, CURLOPT_HTTPHEADER, headerList);
  c.easySetopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
  // An error status from the server is a failed post, not a success.
  c.easySetopt(curl, CURLOPT_FAILONERROR, 1L);

  const CURLcode result = c.easyPerform(curl);
  c.easyCleanup(curl);
  c.slistFreeAll(headerList);
  return result == CURLE_OK;
}

}  // namespace Platform
