#pragma once
// Downloads and form uploads over HTTP (libcurl, loaded on the first transfer, as for HttpPost).
// Every transfer: http and https only, for the address and for redirects; at most 10 redirects;
// 30 seconds to connect; a transfer that moves no byte for 60 seconds ends; certificates and host
// names of https servers are verified; an error status from the server fails the transfer. Each
// transfer also has limits that its caller sets: the most bytes of the answer's body it takes and
// the time it may take from start to end; past either it stops and fails.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

enum class HttpResult {
  Ok,
  // The transfer failed: no library, a bad address, a network or server error.
  Failed,
  // A callback asked to stop.
  Cancelled,
  // The answer's body is larger than the transfer's size limit.
  TooLarge,
  // The transfer did not end within its deadline (or could not connect, or stalled).
  TimedOut,
};

struct HttpLimits {
  // The most bytes of the answer's body a transfer takes.
  std::int64_t maxBodyBytes = std::int64_t{256} << 20;
  // The whole transfer, from connecting to the last byte.
  std::chrono::milliseconds deadline = std::chrono::minutes(30);
};

struct HttpCallbacks {
  // Bytes of the answer's body, in order; false stops the transfer.
  std::function<bool(const char* data, std::size_t size)> body;
  // The byte counts so far; totals are 0 while unknown. False stops the transfer.
  std::function<bool(std::int64_t downloadTotal, std::int64_t downloaded, std::int64_t uploadTotal,
                     std::int64_t uploaded)>
      progress;
};

// An HTTP proxy that carries the requests of both schemes.
struct HttpProxy {
  std::string host;
  std::uint16_t port = 80;
  // The proxy's own login, sent to it alone; none when `user` is empty.
  std::string user;
  std::string password;
};

struct HttpOptions {
  // Connecting, and the longest time no byte moves (noticed within about a second); 0 keeps the
  // defaults (30 and 60 seconds).
  std::chrono::milliseconds timeout{0};
  // The whole transfer, from connecting to the last byte, where it is shorter than the limits'
  // deadline: a server that sends a byte now and then keeps clear of `timeout`, not of this. 0 keeps
  // the limits' deadline.
  std::chrono::milliseconds deadline{0};
  // Requests go through this proxy; without one libcurl's own proxy settings apply.
  std::optional<HttpProxy> proxy;
};

// One part of a multipart form: a file read during the transfer (sent with its file name), or
// the given contents.
struct HttpFormPart {
  std::string name;
  std::string contents;
  std::filesystem::path file;
  bool isFile = false;
};

class HttpTransfer {
 public:
  explicit HttpTransfer(HttpLimits limits = {}) : limits_(limits) {}
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Fetches the address (following redirects, each sending the address it came from as referrer).
  HttpResult Get(const std::string& address, const std::string& userAgent, const HttpCallbacks& callbacks);
  // Posts the parts as multipart/form-data, in their order.
  HttpResult PostForm(const std::string& address, const std::vector<HttpFormPart>& parts,
                      const HttpCallbacks& callbacks);
  // Posts `body` with the given header lines ("Name: value"; a "User-Agent" line sets the user
  // agent) under `options` in place of the transfer's own. A POST is not redirected.
  HttpResult Post(const std::string& address, const std::string& body, const std::vector<std::string>& headers,
                  const HttpOptions& options, const HttpCallbacks& callbacks);

  // The content type the server gave the last successful answer; empty when it gave none.
  const std::string& ContentType() const { return contentType_; }

  // The limits of the following transfers.
  void SetLimits(const HttpLimits& limits) { limits_ = limits; }
  const HttpLimits& Limits() const { return limits_; }
  // The time-out and proxy of the following Get and PostForm transfers.
  void SetOptions(const HttpOptions& options) { options_ = options; }
  const HttpOptions& Options() const { return options_; }

 private:
  HttpLimits limits_;
  HttpOptions options_;
  std::string contentType_;
};

}  // namespace Platform
