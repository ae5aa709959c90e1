#pragma once
// Inflating a large FlateDecode stream straight from the PDF file into a file of its own,
// without holding the content in memory.

#include <cstddef>
#include <filesystem>

#include "core/codecs/codec_result.h"

namespace Core {

class PDFObjectStream;

// Reads the PDF file from the stream's data position and inflates its bytes as they lie
// there (not decrypted; DecodeParms not applied) into `target`, until the Flate stream or
// the file ends. Only for a stream whose filter is exactly FlateDecode. The target is
// written through a temporary file in its folder and replaced only on success, so a
// failure leaves an existing target untouched. False for another filter, when a file
// cannot be read or written, when the data is not Flate data at all, or when the output
// would pass `maxOutput` bytes.
bool InflateStreamToFile(const PDFObjectStream& stream, const std::filesystem::path& pdfFile,
                         const std::filesystem::path& target, std::size_t maxOutput = kDefaultDecodeCeiling);

}  // namespace Core
