#pragma once
// The record of one form field as Copy puts it on the clipboard under the private type
// "AnnotationClipboardData" and Paste reads it back. The block is self-contained: a versioned
// header, the fixed part (little-endian, 32-bit fields aligned to 4, 240 bytes), then the texts
// (UTF-16 code units), the option pairs and the push button's icon by value. Every length is
// checked against the block before it is used: a block that does not add up reads as nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tools {

struct AnnotationClipboardRecord {
  // Field kinds: 0 none, 1 text, 2 push button, 3 radio button, 4 check box, 5 list box,
  // 6 combo box, 7 signature.
  enum Kind : std::int32_t { kNone = 0, kText, kPushButton, kRadioButton, kCheckBox, kListBox, kComboBox, kSignature };

  // Only width and height are used by Paste.
  float left = 0, bottom = 0, right = 0, top = 0;
  std::int32_t kind = kNone;
  // Colours are 0x00BBGGRR; a border colour 0 is none.
  std::uint32_t borderColor = 0;
  float borderWidth = 0;
  bool noBackground = false;
  std::uint32_t backgroundColor = 0;
  // 0 solid, 1 dashed, 2 beveled, 3 inset, 4 underline.
  std::int32_t borderStyle = 0;
  bool visible = true;
  std::int32_t rotation = 0;
  std::wstring tooltip;
  // 0 none, 1 invert, 2 outline, 3 push, 4 toggle.
  std::int32_t highlightMode = 0;
  std::wstring fontFamily;
  std::int32_t fontEntry = 0;
  std::int32_t fontSize = 0;  // 0: automatic
  std::int32_t fontFace = 0;  // 0 regular, 1 bold, 2 italic, 3 bold italic
  std::uint32_t fontColor = 0;
  bool readOnly = false;
  bool noExport = false;
  bool required = false;
  std::wstring caption;  // push button
  std::wstring choiceValue;  // list and combo box
  bool password = false;  // text field
  std::wstring objectText;
  std::wstring valueText;
  bool multiline = false;
  std::int32_t textObjectNumber = 0;
  std::int32_t alignment = 0;  // 0 left, 1 centred, 2 right
  // The option record of list and combo boxes: two texts and (text, text) pairs.
  std::wstring optionsFirst;
  std::wstring optionsSecond;
  std::vector<std::pair<std::wstring, std::wstring>> options;
  // The push button's normal icon as the data that rebuilds it, and its fit.
  std::string icon;
  std::int32_t scaleWhen = 'A';
  std::int32_t scaleHow = 'P';
  std::int32_t captionPosition = 0;
  bool iconFlag = false;

  float Width() const { return right > left ? right - left : left - right; }
  float Height() const { return top > bottom ? top - bottom : bottom - top; }

  bool operator==(const AnnotationClipboardRecord&) const = default;
};

// The clipboard type the record travels under.
inline constexpr const char* kAnnotationClipboardFormat = "AnnotationClipboardData";
// The size of the fixed part behind the header.
inline constexpr std::size_t kAnnotationRecordFixedSize = 240;

std::string EncodeAnnotationRecord(const AnnotationClipboardRecord& record);
// None for a block of another version, a wrong length, a text or list running past its end, or
// an unknown kind.
std::optional<AnnotationClipboardRecord> DecodeAnnotationRecord(const std::string& block);

}  // namespace Tools
