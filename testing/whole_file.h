#pragma once
// Whole files read and written in one call.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace KeloTest {

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Replaces the file's content with the bytes; raises std::filesystem::filesystem_error when the
// file cannot be written, so that a test never goes on with a fixture it did not make.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace KeloTest
