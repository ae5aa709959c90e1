#pragma once
// The segments of JBIG2 data in sequential organisation, found from their headers alone (nothing
// is decoded), so that a decoder can be fed and bounded one segment at a time and a page's size
// is known before anything is allocated for it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Core {

struct JBIG2Segment {
  // Segment types that matter before decoding.
  static constexpr std::uint8_t kPageInformation = 48;

  std::size_t begin = 0;  // the first byte of its header
  std::size_t end = 0;  // past its data; the end of the input for data of unknown length
  std::uint8_t type = 0;
  // For page information: the bytes of the page's rows (each row in whole bytes); nullopt while
  // its height is left to its stripes.
  std::optional<std::uint64_t> pageBytes;
};

// The segments whose headers and data are whole, in order, read as jbig2dec reads them. A header
// that announces data of unknown length (an immediate generic region ended by a marker) takes
// the rest of the input and ends the scan; a header or data cut short ends it without that
// segment.
std::vector<JBIG2Segment> ScanJBIG2Segments(std::span<const std::uint8_t> data);

}  // namespace Core
