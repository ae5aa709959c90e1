#include "platform/http_transfer.h"

#include <algorithm>
#include <limits>

#include "curl_library.h"

namespace Platform {

namespace {

constexpr long kConnectTimeoutSeconds = 30;
constexpr long kStallSeconds = 60;
constexpr long kMaxRedirects = 10;
// The longest a transfer waits on its sockets before it asks its callbacks again: a cancel is
// noticed this soon even while nothing moves (libcurl alone asks about once a second).
constexpr int kPollMilliseconds = 100;

struct Context {
  const HttpCallbacks* callbacks;
  std::int64_t maxBodyBytes;
  // With a time-out of the caller's: the longest time no byte may move.
  std::chrono::milliseconds stall{0};
  std::chrono::steady_clock::time_point lastMove = std::chrono::steady_clock::now();
  curl_off_t lastDownloaded = 0;
  curl_off_t lastUploaded = 0;
  std::int64_t received = 0;
  bool cancelled = false;
  bool tooLarge = false;
  bool stalled = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* context = static_cast<Context*>(user);
  const std::size_t bytes = size * count;
  if (bytes == 0 || !data) return 0;
  // Counted here as well: a body without an announced length is only known as it arrives.
  if (static_cast<std::int64_t>(bytes) > context->maxBodyBytes - context->received) {
    context->tooLarge = true;
    return 0;
  }
  context->received += static_cast<std::int64_t>(bytes);
  if (context->callbacks->body && !context->callbacks->body(data, bytes)) {
    context->cancelled = true;
    // Fewer bytes than given ends the transfer.
    return 0;
  }
  return bytes;
}

int Progress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal, curl_off_t uploaded) {
  auto* context = static_cast<Context*>(user);
  if (context->stall.count() > 0) {
    // libcurl's own low-speed check averages over several seconds; this one counts from the
    // last byte that moved (it is asked at least about once a second).
    const auto now = std::chrono::steady_clock::now();
    if (downloaded != context->lastDownloaded || uploaded != context->lastUploaded) {
      context->lastDownloaded = downloaded;
      context->lastUploaded = uploaded;
      context->lastMove = now;
    } else if (now - context->lastMove >= context->stall) {
      context->stalled = true;
      return 1;
    }
  }
  if (context->callbacks->progress && !context->callbacks->progress(downloadTotal, downloaded, uploadTotal, uploaded)) {
    context->cancelled = true;
    return 1;
  }
  return 0;
}

// Performs the transfer, waking at least every kPollMilliseconds.
CURLcode Perform(const CurlLibrary& c, CURL* curl) {
  CURLM* multi = c.multiInit();
  if (!multi) return CURLE_OUT_OF_MEMORY;
  if (c.multiAddHandle(multi, curl) != CURLM_OK) {
    c.multiCleanup(multi);
    return CURLE_FAILED_INIT;
  }
  int running = 1;
  CURLMcode state = CURLM_OK;
  while (state == CURLM_OK) {
    state = c.multiPerform(multi, &running);
    if (state != CURLM_OK || running == 0) break;
    state = c.multiPoll(multi, nullptr, 0, kPollMilliseconds, nullptr);
  }
  CURLcode result = state == CURLM_OK ? CURLE_FAILED_INIT : CURLE_OUT_OF_MEMORY;
  int queued = 0;
  while (CURLMsg* message = c.multiInfoRead(multi, &queued)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == curl) result = message->data.result;
  }
  c.multiRemoveHandle(multi, curl);
  c.multiCleanup(multi);
  return result;
}

// Runs one transfer on a fresh handle that `configure` completes.
template <typename Configure>
HttpResult Run(const std::string& address, const HttpLimits& limits, const HttpOptions& options,
               const HttpCallbacks& callbacks, std::string* contentType, Configure&& configure) {
  const CurlLibrary* library = LoadCurlLibrary();
  if (!library) return HttpResult::Failed;
  const CurlLibrary& c = *library;
  CURL* curl = c.easyInit();
  if (!curl) return HttpResult::Failed;
  Context context{&callbacks, std::max<std::int64_t>(limits.maxBodyBytes, 0)};
  context.stall = options.timeout;
  c.easySetopt(curl, CURLOPT_URL, address.c_str());
  c.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  c.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  c.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  c.easySetopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  if (options.timeout.count() > 0) {
    c.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                 static_cast<long>(std::min<std::chrono::milliseconds::rep>(options.timeout.count(),
                                                                            std::numeric_limits<long>::max())));
  } else {
    c.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  }
  // A body announced as too large is refused before any of it arrives.
  c.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(context.maxBodyBytes));
  const std::chrono::milliseconds deadline =
      options.deadline.count() > 0 ? std::min(options.deadline, limits.deadline) : limits.deadline;
  // At least a millisecond: 0 would mean no deadline.
  c.easySetopt(curl, CURLOPT_TIMEOUT_MS,
               static_cast<long>(
                   std::clamp<std::chrono::milliseconds::rep>(deadline.count(), 1, std::numeric_limits<long>::max())));
  c.easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  c.easySetopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  std::string proxy;
  if (options.proxy && !options.proxy->host.empty()) {
    proxy = "http://" + options.proxy->host + ":" + std::to_string(options.proxy->port);
    c.easySetopt(curl, CURLOPT_PROXY, proxy.c_str());
    if (!options.proxy->user.empty()) {
      c.easySetopt(curl, CURLOPT_PROXYUSERNAME, options.proxy->user.c_str());
      c.easySetopt(curl, CURLOPT_PROXYPASSWORD, options.proxy->password.c_str());
    }
  }
  c.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  c.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  c.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  c.easySetopt(curl, CURLOPT_FAILONERROR, 1L);
  c.easySetopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  c.easySetopt(curl, CURLOPT_WRITEDATA, &context);
  c.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  c.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  c.easySetopt(curl, CURLOPT_XFERINFODATA, &context);
  const bool configured = configure(c, curl);
  const CURLcode result = configured ? Perform(c, curl) : CURLE_FAILED_INIT;
  if (result == CURLE_OK && contentType) {
    const char* type = nullptr;
    *contentType = c.easyGetinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type ? type : "";
  }
  c.easyCleanup(curl);
  if (result == CURLE_OK) return HttpResult::Ok;
  if (context.tooLarge || result == CURLE_FILESIZE_EXCEEDED) return HttpResult::TooLarge;
  if (result == CURLE_OPERATION_TIMEDOUT || context.stalled) return HttpResult::TimedOut;
  return context.cancelled ? HttpResult::Cancelled : HttpResult::Failed;
}

}  // namespace

HttpResult HttpTransfer::Get(const std::string& address, const std::string& userAgent, const HttpCallbacks& callbacks) {
  contentType_.clear();
  return Run(address, limits_, options_, callbacks, &contentType_, [&](const CurlLibrary& c, CURL* curl) {
    c.easySetopt(curl, CURLOPT_HTTPGET, 1L);
    c.easySetopt(curl, CURLOPT_AUTOREFERER, 1L);
    if (!userAgent.empty()) c.easySetopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
    return true;
  });
}

HttpResult HttpTransfer::PostForm(const std::string& address, const std::vector<HttpFormPart>& parts,
                                  const HttpCallbacks& callbacks) {
  contentType_.clear();
  curl_mime* form = nullptr;
  const CurlLibrary* library = nullptr;
  const HttpResult result =
      Run(address, limits_, options_, callbacks, &contentType_, [&](const CurlLibrary& c, CURL* curl) {
        library = &c;
        form = c.mimeInit(curl);
        if (!form) return false;
        for (const HttpFormPart& part : parts) {
          curl_mimepart* added = c.mimeAddpart(form);
          if (!added || c.mimeName(added, part.name.c_str()) != CURLE_OK) return false;
          // A file part also sends the file's name.
          const CURLcode content = part.isFile ? c.mimeFiledata(added, part.file.c_str())
                                               : c.mimeData(added, part.contents.data(), part.contents.size());
          if (content != CURLE_OK) return false;
        }
        c.easySetopt(curl, CURLOPT_MIMEPOST, form);
        return true;
      });
  if (form) library->mimeFree(form);
  return result;
}

HttpResult HttpTransfer::Post(const std::string& address, const std::string& body,
                              const std::vector<std::string>& headers, const HttpOptions& options,
                              const HttpCallbacks& callbacks) {
  contentType_.clear();
  curl_slist* headerList = nullptr;
  const CurlLibrary* library = nullptr;
  bool listed = true;
  const HttpResult result =
      Run(address, limits_, options, callbacks, &contentType_, [&](const CurlLibrary& c, CURL* curl) {
        library = &c;
        for (const std::string& header : headers) {
          curl_slist* longer = c.slistAppend(headerList, header.c_str());
          if (!longer) {
            listed = false;
            break;
          }
          headerList = longer;
        }
        if (!listed) return false;
        c.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        c.easySetopt(curl, CURLOPT_POST, 1L);
        c.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // Never null: without data libcurl would read the body from standard input.
        c.easySetopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        c.easySetopt(curl, CURLOPT_HTTPHEADER, headerList);
        return true;
      });
  if (headerList) library->slistFreeAll(headerList);
  return result;
}

}  // namespace Platform
