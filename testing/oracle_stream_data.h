#pragma once
// A stream's data as the outside tools read it from a file, as stored and decoded, and JBIG2 data
// as jbig2dec decodes it.

#include <filesystem>
#include <optional>

#include "testing/test_bytes.h"

namespace KeloTest {

// qpdf's raw data of the stream object (encrypted data deciphered, filters left on); nothing
// when qpdf fails.
std::optional<Bytes> QpdfRawStream(const std::filesystem::path& pdf, int object);
// qpdf's data of the stream object with every filter it knows undone.
std::optional<Bytes> QpdfDecodedStream(const std::filesystem::path& pdf, int object);
// mutool's decoded data of the stream object.
std::optional<Bytes> MutoolDecodedStream(const std::filesystem::path& pdf, int object);
// The page that the jbig2dec program decodes from embedded JBIG2 data, its rows with 0 for black
// as the JBIG2Decode filter gives them; nothing when jbig2dec fails.
std::optional<Bytes> Jbig2decPage(const Bytes& embedded);

}  // namespace KeloTest
