#pragma once
// Posting a body to a web address (libcurl).

#include <span>
#include <string>
#include <vector>

namespace Platform {

// Starts and stops the transfer library for the whole process: StartHttp once before the first
// post, StopHttp after the last, each while no other thread runs.
void StartHttp();
void StopHttp();

// Posts `body` to `address` (http or https only, redirects included) with the given header lines
// ("Name: value"), reading and discarding the answer. Connecting may take 30 seconds and the whole
// transfer 600. False when the transfer fails or the server answers with an error status.
bool HttpPost(const std::string& address, std::span<const char> body, const std::vector<std::string>& headers);

}  // namespace Platform
