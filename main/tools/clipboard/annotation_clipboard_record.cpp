#include "main/tools/clipboard/annotation_clipboard_record.h"

#include <array>
#include <cstring>
#include <limits>

namespace Tools {

namespace {

constexpr std::array<char, 4> kMagic{'K', 'A', 'C', 'R'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 16;

// Offsets in the fixed part.
enum Offset : std::size_t {
  kRect = 0,
  kKind = 20,
  kBorderColor = 24,
  kBorderWidth = 28,
  kNoBackground = 32,
  kBackgroundColor = 36,
  kBorderStyle = 40,
  kVisible = 44,
  kRotation = 48,
  kTooltip = 52,
  kHighlight = 56,
  kFamily = 60,
  kFontEntry = 88,
  kFontSize = 92,
  kFontFace = 96,
  kFontColor = 100,
  kReadOnly = 104,
  kNoExport = 105,
  kRequired = 106,
  kCaption = 108,
  kChoiceValue = 116,
  kPassword = 120,
  kObjectText = 124,
  kValueText = 128,
  kMultiline = 132,
  kTextNumber = 136,
  kAlignment = 140,
  kOptions = 144,
  kIcon = 216,
  kIconFit = 224,
};

void Put32(std::string& block, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) block[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
void PutFloat(std::string& block, std::size_t at, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  Put32(block, at, bits);
}
std::uint32_t Get32(const std::string& block, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(block[at + i])) << (8 * i);
  return value;
}
float GetFloat(const std::string& block, std::size_t at) {
  const std::uint32_t bits = Get32(block, at);
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void AppendText(std::string& block, const std::wstring& text) {
  for (const wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    auto unit = [&](std::uint16_t u) {
      block.push_back(static_cast<char>(u & 0xFF));
      block.push_back(static_cast<char>(u >> 8));
    };
    if (code >= 0x10000 && code <= 0x10FFFF) {
      unit(static_cast<std::uint16_t>(0xD800 + ((code - 0x10000) >> 10)));
      unit(static_cast<std::uint16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      unit(static_cast<std::uint16_t>(code));
    }
  }
}

// The number of UTF-16 units the text is written with.
std::uint32_t Units(const std::wstring& text) {
  std::uint32_t units = 0;
  for (const wchar_t c : text) units += static_cast<std::uint32_t>(c) >= 0x10000 ? 2 : 1;
  return units;
}

// Reads the variable part front to back; every read is checked against what is left.
class Reader {
 public:
  Reader(const std::string& block, std::size_t at) : block_(block), at_(at) {}
  bool Text(std::uint32_t units, std::wstring& text) {
    if (units > (block_.size() - at_) / 2) return false;
    text.clear();
    for (std::uint32_t i = 0; i < units; ++i) {
      const std::uint32_t unit = Unit(i);
      if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
        const std::uint32_t low = Unit(i + 1);
        if (low >= 0xDC00 && low < 0xE000) {
          text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
          ++i;
          continue;
        }
      }
      text.push_back(static_cast<wchar_t>(unit));
    }
    at_ += static_cast<std::size_t>(units) * 2;
    return true;
  }
  bool Word(std::uint32_t& value) {
    if (block_.size() - at_ < 4) return false;
    value = Get32(block_, at_);
    at_ += 4;
    return true;
  }
  bool Bytes(std::uint32_t count, std::string& bytes) {
    if (count > block_.size() - at_) return false;
    bytes.assign(block_, at_, count);
    at_ += count;
    return true;
  }
  bool AtEnd() const { return at_ == block_.size(); }

 private:
  std::uint32_t Unit(std::uint32_t i) const {
    const std::size_t p = at_ + static_cast<std::size_t>(i) * 2;
    return static_cast<unsigned char>(block_[p]) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(block_[p + 1])) << 8);
  }

  const std::string& block_;
  std::size_t at_;
};

}  // namespace

std::string EncodeAnnotationRecord(const AnnotationClipboardRecord& r) {
  std::string block(kHeaderSize + kAnnotationRecordFixedSize, '\0');
  std::memcpy(block.data(), kMagic.data(), kMagic.size());
  Put32(block, 4, kVersion);
  Put32(block, 8, static_cast<std::uint32_t>(kAnnotationRecordFixedSize));
  const std::size_t f = kHeaderSize;
  PutFloat(block, f + kRect, r.left);
  PutFloat(block, f + kRect + 4, r.bottom);
  PutFloat(block, f + kRect + 8, r.right);
  PutFloat(block, f + kRect + 12, r.top);
  Put32(block, f + kKind, static_cast<std::uint32_t>(r.kind));
  Put32(block, f + kBorderColor, r.borderColor);
  PutFloat(block, f + kBorderWidth, r.borderWidth);
  block[f + kNoBackground] = r.noBackground ? 1 : 0;
  Put32(block, f + kBackgroundColor, r.backgroundColor);
  Put32(block, f + kBorderStyle, static_cast<std::uint32_t>(r.borderStyle));
  block[f + kVisible] = r.visible ? 1 : 0;
  Put32(block, f + kRotation, static_cast<std::uint32_t>(r.rotation));
  Put32(block, f + kHighlight, static_cast<std::uint32_t>(r.highlightMode));
  Put32(block, f + kFontEntry, static_cast<std::uint32_t>(r.fontEntry));
  Put32(block, f + kFontSize, static_cast<std::uint32_t>(r.fontSize));
  Put32(block, f + kFontFace, static_cast<std::uint32_t>(r.fontFace));
  Put32(block, f + kFontColor, r.fontColor);
  block[f + kReadOnly] = r.readOnly ? 1 : 0;
  block[f + kNoExport] = r.noExport ? 1 : 0;
  block[f + kRequired] = r.required ? 1 : 0;
  block[f + kPassword] = r.password ? 1 : 0;
  block[f + kMultiline] = r.multiline ? 1 : 0;
  Put32(block, f + kTextNumber, static_cast<std::uint32_t>(r.textObjectNumber));
  Put32(block, f + kAlignment, static_cast<std::uint32_t>(r.alignment));
  // The text slots hold the lengths in code units; the texts follow the fixed part in slot order.
  Put32(block, f + kTooltip, Units(r.tooltip));
  Put32(block, f + kFamily, Units(r.fontFamily));
  Put32(block, f + kCaption, Units(r.caption));
  Put32(block, f + kChoiceValue, Units(r.choiceValue));
  Put32(block, f + kObjectText, Units(r.objectText));
  Put32(block, f + kValueText, Units(r.valueText));
  Put32(block, f + kOptions, Units(r.optionsFirst));
  Put32(block, f + kOptions + 4, Units(r.optionsSecond));
  Put32(block, f + kOptions + 8, static_cast<std::uint32_t>(r.options.size()));
  Put32(block, f + kIcon, static_cast<std::uint32_t>(r.icon.size()));
  Put32(block, f + kIconFit, static_cast<std::uint32_t>(r.scaleWhen));
  Put32(block, f + kIconFit + 4, static_cast<std::uint32_t>(r.scaleHow));
  Put32(block, f + kIconFit + 8, static_cast<std::uint32_t>(r.captionPosition));
  block[f + kIconFit + 12] = r.iconFlag ? 1 : 0;
  for (const std::wstring* text : {&r.tooltip, &r.fontFamily, &r.caption, &r.choiceValue, &r.objectText, &r.valueText,
                                   &r.optionsFirst, &r.optionsSecond})
    AppendText(block, *text);
  for (const auto& [first, second] : r.options) {
    std::string lengths(8, '\0');
    Put32(lengths, 0, Units(first));
    Put32(lengths, 4, Units(second));
    block += lengths;
    AppendText(block, first);
    AppendText(block, second);
  }
  block += r.icon;
  Put32(block, 12, static_cast<std::uint32_t>(block.size()));
  return block;
}

std::optional<AnnotationClipboardRecord> DecodeAnnotationRecord(const std::string& block) {
  if (block.size() < kHeaderSize + kAnnotationRecordFixedSize ||
      block.size() > std::numeric_limits<std::uint32_t>::max())
    return std::nullopt;
  if (std::memcmp(block.data(), kMagic.data(), kMagic.size()) != 0 || Get32(block, 4) != kVersion ||
      Get32(block, 8) != kAnnotationRecordFixedSize || Get32(block, 12) != block.size())
    return std::nullopt;
  const std::size_t f = kHeaderSize;
  AnnotationClipboardRecord r;
  r.kind = static_cast<std::int32_t>(Get32(block, f + kKind));
  if (r.kind < AnnotationClipboardRecord::kNone || r.kind > AnnotationClipboardRecord::kSignature) return std::nullopt;
  r.left = GetFloat(block, f + kRect);
  r.bottom = GetFloat(block, f + kRect + 4);
  r.right = GetFloat(block, f + kRect + 8);
  r.top = GetFloat(block, f + kRect + 12);
  r.borderColor = Get32(block, f + kBorderColor);
  r.borderWidth = GetFloat(block, f + kBorderWidth);
  r.noBackground = block[f + kNoBackground] != 0;
  r.backgroundColor = Get32(block, f + kBackgroundColor);
  r.borderStyle = static_cast<std::int32_t>(Get32(block, f + kBorderStyle));
  r.visible = block[f + kVisible] != 0;
  r.rotation = static_cast<std::int32_t>(Get32(block, f + kRotation));
  r.highlightMode = static_cast<std::int32_t>(Get32(block, f + kHighlight));
  r.fontEntry = static_cast<std::int32_t>(Get32(block, f + kFontEntry));
  r.fontSize = static_cast<std::int32_t>(Get32(block, f + kFontSize));
  r.fontFace = static_cast<std::int32_t>(Get32(block, f + kFontFace));
  r.fontColor = Get32(block, f + kFontColor);
  r.readOnly = block[f + kReadOnly] != 0;
  r.noExport = block[f + kNoExport] != 0;
  r.required = block[f + kRequired] != 0;
  r.password = block[f + kPassword] != 0;
  r.multiline = block[f + kMultiline] != 0;
  r.textObjectNumber = static_cast<std::int32_t>(Get32(block, f + kTextNumber));
  r.alignment = static_cast<std::int32_t>(Get32(block, f + kAlignment));
  r.scaleWhen = static_cast<std::int32_t>(Get32(block, f + kIconFit));
  r.scaleHow = static_cast<std::int32_t>(Get32(block, f + kIconFit + 4));
  r.captionPosition = static_cast<std::int32_t>(Get32(block, f + kIconFit + 8));
  r.iconFlag = block[f + kIconFit + 12] != 0;

  Reader reader(block, kHeaderSize + kAnnotationRecordFixedSize);
  const std::pair<std::size_t, std::wstring*> texts[] = {
      {kTooltip, &r.tooltip},         {kFamily, &r.fontFamily},        {kCaption, &r.caption},
      {kChoiceValue, &r.choiceValue}, {kObjectText, &r.objectText},    {kValueText, &r.valueText},
      {kOptions, &r.optionsFirst},    {kOptions + 4, &r.optionsSecond}};
  for (const auto& [slot, text] : texts)
    if (!reader.Text(Get32(block, f + slot), *text)) return std::nullopt;
  const std::uint32_t pairs = Get32(block, f + kOptions + 8);
  // Each pair takes at least its two lengths.
  if (pairs > (block.size() - kHeaderSize - kAnnotationRecordFixedSize) / 8) return std::nullopt;
  for (std::uint32_t i = 0; i < pairs; ++i) {
    std::uint32_t first = 0, second = 0;
    std::pair<std::wstring, std::wstring> option;
    if (!reader.Word(first) || !reader.Word(second) || !reader.Text(first, option.first) ||
        !reader.Text(second, option.second))
      return std::nullopt;
    r.options.push_back(std::move(option));
  }
  if (!reader.Bytes(Get32(block, f + kIcon), r.icon) || !reader.AtEnd()) return std::nullopt;
  return r;
}

}  // namespace Tools
