#pragma once
// Posting a body to a web address (libcurl, loaded on the first post).

#include <span>
#include <string>
#include <vector>

namespace Platform {

// Releases the transfer library's global state after the last post, while no other thread posts.
// The library is loaded and set up again by a later post.
void StopHttp();

// Posts `body` to `address` (http or https only, redirects included) with the given header lines
// ("Name: value"), reading and discarding the answer. Connecting may take 30 seconds and the whole
// transfer 600. False when the transfer fails, the server answers with an error status or libcurl cannot be loaded.
bool HttpPost(const std::string& address, std::span<const char> body, const std::vector<std::string>& headers);

}  // namespace Platform
