/*
 * Walks JBIG2 segment headers from front to back, jumping over each segment's data to the next
 * header. Only page information has its data read, for the size of the page's rows. Whatever does
 * not fit in the input ends the walk, so `at` never passes the end and the subtractions from
 * data.size() cannot wrap.
 */
#include "core/codecs/jbig2/jbig2_segment_scan.h"

namespace Core {
namespace {

std::uint32_t Big32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

constexpr std::uint32_t kUnknown = 0xFFFFFFFFu;

// Width, height, two resolutions, flags and striping.
constexpr std::size_t kPageInformationSize = 19;

std::optional<std::uint64_t> PageBytes(std::span<const std::uint8_t> info) {
  const std::uint64_t width = Big32(info.data()), height = Big32(info.data() + 4);
  const bool striped = (info[17] & 0x80) != 0;
  if (height == kUnknown && striped) return std::nullopt;
  // Rows are rounded up to whole bytes: width 10 and height 3 give 2 * 3 = 6. The 64-bit product
  // cannot overflow.
  return (width + 7) / 8 * height;
}

}  // namespace

std::vector<JBIG2Segment> ScanJBIG2Segments(std::span<const std::uint8_t> data) {
  std::vector<JBIG2Segment> segments;
  std::size_t at = 0;
  while (data.size() - at >= 6) {
    const std::uint8_t* header = data.data() + at;
    const std::uint32_t number = Big32(header);
    const std::uint8_t flags = header[4];
    // Referred-to segments: a count in three bits, or 29 bits and their retain flags.
    std::uint64_t referred = header[5] >> 5;
    std::uint64_t length = 6;
    if (referred == 7) {
      if (data.size() - at < 9) break;
      referred = Big32(header + 5) & 0x1FFFFFFF;
      length = 9 + (referred + 1) / 8;
    }
    // The segment's own number sets the width of its references: number 300 takes 2 bytes for
    // each.
    const std::uint64_t referenceSize = number <= 256 ? 1 : number <= 65536 ? 2 : 4;
    // With no references and a one-byte page number the header is 6 + 0 + 1 + 4 = 11 bytes, the
    // last four being the data length.
    length += referred * referenceSize + ((flags & 0x40) ? 4 : 1) + 4;
    if (length > data.size() - at) break;
    JBIG2Segment segment;
    segment.begin = at;
    segment.type = flags & 0x3F;
    const std::uint32_t dataLength = Big32(header + length - 4);
    const std::size_t dataStart = at + static_cast<std::size_t>(length);
    if (dataLength == kUnknown) {
      segment.end = data.size();
      segments.push_back(segment);
      break;
    }
    if (dataLength > data.size() - dataStart) break;
    segment.end = dataStart + dataLength;
    if (segment.type == JBIG2Segment::kPageInformation) {
      // Too short to be read: no page comes of it.
      segment.pageBytes =
          dataLength >= kPageInformationSize ? PageBytes(data.subspan(dataStart, kPageInformationSize)) : 0;
    }
    segments.push_back(segment);
    at = segment.end;
  }
  return segments;
}

}  // namespace Core
