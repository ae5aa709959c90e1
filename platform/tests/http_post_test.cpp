#include "platform/http_post.h"

#include <gtest/gtest.h>

#include <string>

namespace http_post_test {
namespace {

// Addresses that fail before anything goes over the network. The transfers that reach a server
// are tested through the core's file posting, against a server of the test's own.
TEST(HttpPost, OnlyTheWebsProtocols) {
  const std::string body = "%PDF-1.7";
  for (const char* address : {"file:///dev/null", "ftp://127.0.0.1/x", "not a url", ""}) {
    SCOPED_TRACE(address);
    EXPECT_FALSE(Platform::HttpPost(address, body, {"Content-Type: application/pdf"}));
  }
  Platform::StopHttp();
}

}  // namespace
}  // namespace http_post_test
