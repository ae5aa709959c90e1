#pragma once
// The key that protects secret settings values, so that they never sit in the hive files in the
// clear. It lives in its own file beside the hives, readable by the user only, and is made
// from the system's random source the first time it is asked for.

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/error_code.h"

namespace Platform::Registry {

inline constexpr std::size_t kSecretKeySize = 32;

// Reads the key, creating it first when there is none; several processes asking at once all
// get the same key. A key file of the wrong size gives BadDatabase (1009).
ErrorCode LoadSecretKey(std::string& key);

// Where the key lives, as the environment says now.
std::filesystem::path SecretKeyFile();

}  // namespace Platform::Registry
