/*
 * Follows the tokens of an inline image's dictionary to work out where its data end. Observe is a
 * small state machine over key_ and depth_: a name becomes the key, then the next value or whole
 * array fills a field and clears the key. End turns the fields into an end marker or a byte
 * length, and has to be asked before Observe gets the INLINEDATA token, which closes the image.
 */
#include "core/parsers/inline_image_shape.h"

#include <string>
#include <string_view>

#include "ContentStreamParser.h"
#include "core/parsers/content_token_source.h"

namespace Core {

void InlineImageShape::Observe(std::uint32_t type, const unsigned char* start, const unsigned char* stop) {
  static const std::uint32_t kBeginImage = ContentTokenSource::KeywordType("BI");
  // Every token of the content comes here; those outside an image go at once.
  if (!open_ && type != kBeginImage) return;
  static const std::uint32_t kEndImage = ContentTokenSource::KeywordType("EI");
  static const std::uint32_t kArrayOpen = ContentTokenSource::KeywordType("[");
  static const std::uint32_t kArrayClose = ContentTokenSource::KeywordType("]");
  static const std::uint32_t kTrue = ContentTokenSource::KeywordType("true");
  if (type == kBeginImage) {
    *this = InlineImageShape();
    // Set after the reset, which clears it along with the entries of an earlier image.
    open_ = true;
    return;
  }
  if (!open_) return;
  if (type == INLINEDATA || type == kEndImage || type == ContentTokenSource::kEof) {
    open_ = false;
    return;
  }
  const std::string_view text(reinterpret_cast<const char*>(start), static_cast<std::size_t>(stop - start + 1));
  const bool filterKey = key_ == "F" || key_ == "Filter";
  if (type == kArrayOpen) {
    if (key_.empty()) return;
    if (++depth_ == 1) firstInArray_ = true;
    return;
  }
  if (type == kArrayClose) {
    // The key lives until the outermost bracket closes, so a nested array stays part of the same
    // value.
    if (depth_ > 0 && --depth_ == 0) key_.clear();
    return;
  }
  if (depth_ > 0) {
    // Only the first element of a Filter or ColorSpace array tells anything here.
    if (depth_ == 1 && firstInArray_ && type == NAME) {
      const std::string_view name = text;  // a name token holds the bytes after "/"
      if (filterKey) {
        filtered_ = true;
        filter_ = std::string(name);
      } else if (key_ == "CS" || key_ == "ColorSpace") {
        // An indexed image stores one index per pixel whatever its base space; other array spaces
        // are left unknown.
        components_ = name == "I" || name == "Indexed" ? 1 : -1;
      }
    }
    firstInArray_ = false;
    return;
  }
  if (key_.empty()) {
    if (type == NAME) key_ = std::string(text);
    return;
  }
  if (type == NAME) {
    const std::string_view name = text;  // a name token holds the bytes after "/"
    if (filterKey) {
      filtered_ = true;
      filter_ = std::string(name);
    } else if (key_ == "CS" || key_ == "ColorSpace") {
      if (name == "G" || name == "DeviceGray") {
        components_ = 1;
      } else if (name == "RGB" || name == "DeviceRGB") {
        components_ = 3;
      } else if (name == "CMYK" || name == "DeviceCMYK") {
        components_ = 4;
      } else {
        components_ = -1;  // named in the resources: not known here
      }
    }
  } else if (type == INTEGER) {
    std::int64_t value = 0;
    // Digits stop counting once the value reaches 2^40, so a long number cannot overflow yet stays
    // above the limits in End. A "+" adds nothing, and a "-" gives -1, which End takes as unknown.
    for (const char c : text) value = c >= '0' && c <= '9' && value < (1LL << 40) ? value * 10 + (c - '0') : value;
    if (text[0] == '-') value = -1;
    if (key_ == "W" || key_ == "Width") width_ = value;
    if (key_ == "H" || key_ == "Height") height_ = value;
    if (key_ == "BPC" || key_ == "BitsPerComponent") bits_ = value;
  } else if (type == kTrue && (key_ == "IM" || key_ == "ImageMask")) {
    mask_ = true;
  }
  // A value ends its entry even when the key is not one used here.
  key_.clear();
}

ContentLexing::InlineDataEnd InlineImageShape::End() const {
  ContentLexing::InlineDataEnd known;
  if (!open_) return known;
  // The dimensions give the size of decoded data, so with a filter they are not used.
  if (filtered_) {
    if (filter_ == "A85" || filter_ == "ASCII85Decode") known.kind = ContentLexing::InlineDataEnd::kAscii85;
    if (filter_ == "AHx" || filter_ == "ASCIIHexDecode") known.kind = ContentLexing::InlineDataEnd::kAsciiHex;
    return known;
  }
  // A mask has one bit per pixel, whatever the other entries say.
  const std::int64_t components = mask_ ? 1 : components_;
  const std::int64_t bits = mask_ ? 1 : bits_;
  constexpr std::int64_t kSide = 1 << 24;
  if (width_ <= 0 || height_ <= 0 || components <= 0 || bits <= 0 || bits > 16 || width_ > kSide || height_ > kSide)
    return known;
  known.kind = ContentLexing::InlineDataEnd::kLength;
  // Rows are padded to whole bytes: 10 pixels of one 1-bit component take (10 + 7) / 8 = 2 bytes,
  // so 5 rows take 10. The limits above keep the result within 2^51.
  known.length = height_ * ((width_ * components * bits + 7) / 8);
  return known;
}

}  // namespace Core
