#include "platform/http_post.h"

#include "curl_library.h"

namespace Platform {

namespace {

constexpr long kConnectTimeoutSeconds = 30;
constexpr long kTransferTimeoutSeconds = 600;

std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

void StopHttp() { StopCurlLibrary(); }

bool HttpPost(const std::string& address, std::span<const char> body, const std::vector<std::string>& headers) {
  const CurlLibrary* library = LoadCurlLibrary();
  if (!library) return false;
  const CurlLibrary& c = *library;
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
