/*
 * Gives fonts with one-byte codes their encoding, widths and text. ReadEncoding turns an Encoding
 * entry, a name or a dictionary, into a table from code to glyph name, and LoadWidths reads the
 * Widths array or falls back to a standard description. TransformMetrics then scales the widths
 * and derives the text of each code from encoding_, so both must be in place before it runs.
 * Measuring and decoding afterwards only read those tables; the set of used codes can still grow
 * and has its own mutex.
 */
#include "core/fonts/simple/simple_font_resource.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/content/text/text_char.h"
#include "core/content/text/text_chars.h"
#include "core/fonts/base/dictionary_getters.h"
#include "core/fonts/encodings/character_encodings.h"
#include "core/fonts/simple/glyph_name_unicode.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

SimpleFontResource::SimpleFontResource(CFree_Type* freeType) : GlyphableFontResource(freeType) {}

SimpleFontResource::~SimpleFontResource() = default;

void SimpleFontResource::SetEncoding(Encoding encoding) {
  // Replaces the pointer and leaves the old table untouched, since other fonts may share it.
  encoding_ = std::make_shared<const Encoding>(std::move(encoding));
}

void SimpleFontResource::ShareEncoding(std::shared_ptr<const Encoding> encoding) {
  // Null becomes the empty table because the lookups dereference encoding_ without a test.
  encoding_ = encoding ? std::move(encoding) : Shared(Empty());
}

std::shared_ptr<const Encoding> SimpleFontResource::Shared(const Encoding& table) {
  // No owner: the table lives as long as the process.
  return std::shared_ptr<const Encoding>(std::shared_ptr<const Encoding>(), &table);
}

void SimpleFontResource::ReleaseData() {
  GlyphableFontResource::ReleaseData();
  // The encoding stays, so names can still be looked up, but every width now comes from
  // MissingWidth.
  widths_.clear();
}

std::string SimpleFontResource::GetGlyphName(std::string_view code) const {
  const std::string* name = FindGlyphName(*encoding_, GetCode(code));
  return name ? *name : std::string();
}

std::vector<std::string> SimpleFontResource::SplitCodes(std::string_view codes) {
  std::vector<std::string> result;
  result.reserve(codes.size());
  for (char byte : codes) result.emplace_back(1, byte);
  return result;
}

void SimpleFontResource::MakeChars(std::string_view codes, const TextState& state, Math::Matrix& textMatrix,
                                   TextChars& chars) {
  chars.reserve(chars.size() + codes.size(), chars.Codes().size() + codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::string_view code = codes.substr(i, 1);
    // Append must come first: the advance uses the width stored with the character just added.
    chars.Append(state, this, code);
    TextChar::AdvanceMatrix(state, code, chars.WidthAt(chars.size() - 1), textMatrix);
  }
}

std::string SimpleFontResource::JoinCodes(const TextChars& chars) const {
  std::string codes;
  codes.reserve(chars.size());
  for (const auto c : chars) {
    if (!c.code.empty()) codes.push_back(c.code.front());
  }
  return codes;
}

std::uint8_t SimpleFontResource::GetCode(std::string_view code) const {
  // The cast keeps bytes above 127 positive: 0xE9 is 233, not -23. An empty code counts as code 0.
  return code.empty() ? 0 : static_cast<std::uint8_t>(code.front());
}

float SimpleFontResource::WidthFromTables(std::string_view code) const {
  const std::uint32_t value = GetCode(code);
  const std::uint32_t first = static_cast<std::uint32_t>(firstChar_);
  // With firstChar_ 32, code 65 reads index 33. Testing value >= first keeps the subtraction from
  // wrapping, and a negative firstChar_ becomes a huge unsigned number that no code reaches.
  if (value >= first && value - first < widths_.size()) return widths_[value - first];
  const auto& description = GetDescription();
  if (!description) return 0;
  // Scaled here because TransformMetrics scales only widths_, not the description.
  return std::fabs(GetFontMatrix().GetElements().a * description->MissingWidth);
}

float SimpleFontResource::GetWidth(std::string_view code) const { return WidthFromTables(code); }

VerticalMetrics SimpleFontResource::GetVerticalMetrics(std::string_view code) const {
  return {-1000.0f, GetWidth(code) / 2, GetAscent()};
}

std::string SimpleFontResource::GetFirstCode() const {
  if (encoding_->empty()) return "!";
  return std::string(1, static_cast<char>(encoding_->begin()->first));
}

bool SimpleFontResource::IsEmbeddingRequired() const { return embeddingRequired_; }

void SimpleFontResource::SetEmbeddingRequired(bool required) { embeddingRequired_ = required; }

void SimpleFontResource::AddUsedCodes(const std::vector<std::string>& codes) {
  std::lock_guard lock(usedMutex_);
  usedCodes_.insert(codes.begin(), codes.end());
}

std::set<std::string> SimpleFontResource::GetUsedCodes() const {
  std::lock_guard lock(usedMutex_);
  // Returns a copy made under the lock, so the caller can iterate while other threads add codes.
  return usedCodes_;
}

std::string SimpleFontResource::EncodeUnicodeByEncoding(char16_t unit) const {
  // Goes by way of the glyph name, so a character is encodable only if it has a name and the
  // encoding holds that name.
  const std::string name = CharacterEncodings::Instance()->FindGlyphName(unit);
  if (name.empty()) return {};
  const auto code = FindCodeOfGlyph(*encoding_, name);
  return code ? std::string(1, static_cast<char>(*code)) : std::string();
}

std::uint16_t SimpleFontResource::DecodeUnicodeByEncoding(std::string_view code) const {
  const std::uint8_t byte = code.empty() ? 0 : static_cast<std::uint8_t>(code.front());
  const char32_t value = unicodeOfCode_[byte];
  // Only one unit fits the result, so a character past U+FFFF gives its high surrogate and a
  // longer text its first unit; DecodeTextByEncoding returns the whole.
  if (value >= 0x10000) return static_cast<std::uint16_t>(0xD800 + ((value - 0x10000) >> 10));
  if (value != 0) return static_cast<std::uint16_t>(value);
  const auto found = textOfCode_.find(byte);
  return found == textOfCode_.end() ? 0 : found->second.front();
}

std::u16string SimpleFontResource::DecodeTextByEncoding(std::string_view code) const {
  const std::uint8_t byte = code.empty() ? 0 : static_cast<std::uint8_t>(code.front());
  const char32_t value = unicodeOfCode_[byte];
  if (value >= 0x10000) {
    return {static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10)),
            static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF))};
  }
  if (value != 0) return std::u16string(1, static_cast<char16_t>(value));
  if (const auto found = textOfCode_.find(byte); found != textOfCode_.end()) return found->second;
  // A kind may know more of the code than its name (a Type 3 font's base encoding).
  return FontResource::DecodeTextByEncoding(code);
}

void SimpleFontResource::LoadWidths(const PDFObjectDictionary& font, IObjectSource* file) {
  const PDFObjectNumber* first = DictionaryGetters::GetNumber(font, file, "FirstChar", false);
  const PDFObjectNumber* last = DictionaryGetters::GetNumber(font, file, "LastChar", false);
  if ((first && first->GetType() != EPOT_Int) || (last && last->GetType() != EPOT_Int)) {
    throw CFont_Exception(ObjectError::WrongKind, "Bad object type");
  }
  const PDFObjectArray* widths = DictionaryGetters::GetArray(font, file, "Widths", false);
  if (first && last && widths) {
    // Filled apart and moved in at the end, so a bad element throws with the old widths still
    // intact.
    std::vector<float> values;
    values.reserve(widths->Size());
    for (std::size_t i = 0; i < widths->Size(); ++i) {
      const PDFObject* element = widths->Get(i)->Resolve(file);
      if (!element || (element->GetType() != EPOT_Int && element->GetType() != EPOT_Real)) {
        throw CFont_Exception(ObjectError::WrongKind, "Bad object type");
      }
      // The table gets its length from the Widths array; LastChar only has to be present and an
      // integer.
      values.push_back(static_cast<const PDFObjectNumber*>(element)->AsReal());
    }
    firstChar_ = static_cast<std::int32_t>(first->AsInteger());
    widths_ = std::move(values);
    return;
  }
  const PDFObjectName* baseFont = DictionaryGetters::GetName(font, file, "BaseFont", false);
  std::shared_ptr<FontDescription> standard;
  try {
    // Only this lookup is guarded; an error from LoadStandardWidths below goes on to the caller.
    standard = GetStandardDescription(baseFont);
  } catch (const std::runtime_error&) {
    // A font whose program has its own advances still measures without a Widths array.
    if (!HasProgramWidths()) throw;
    widths_.clear();
    return;
  }
  LoadStandardWidths(standard, baseFont);
}

void SimpleFontResource::LoadStandardWidths(const std::shared_ptr<FontDescription>&, const PDFObjectName*) {
  throw std::runtime_error("only Type1 font can have default widths");
}

void SimpleFontResource::TransformMetrics(const Math::Matrix& matrix) {
  const float scale = matrix.GetElements().a;
  // Scales in place, so a second call without reloading would scale twice. With a = 0.001 a width
  // of 500 becomes 0.5; fabs keeps widths positive under a mirrored matrix.
  for (float& width : widths_) width = std::fabs(scale * width);
  // Zero marks a code without a single character, which sends the decoders on to textOfCode_. Both
  // are emptied first so that nothing of an earlier encoding remains.
  unicodeOfCode_.fill(0);
  textOfCode_.clear();
  for (const auto& [code, name] : *encoding_) {
    const std::u32string text = GlyphNameToCodePoints(name);
    if (text.size() == 1) {
      unicodeOfCode_[code] = text.front();
    } else if (!text.empty()) {
      // Longer texts only, never an empty one, which lets DecodeUnicodeByEncoding take the front
      // unit untested.
      textOfCode_[code] = GlyphNameToUTF16(name);
    }
  }
}

void SimpleFontResource::CompleteEncoding(Encoding&) const {}

Encoding SimpleFontResource::GetBuiltinEncoding(const std::shared_ptr<FontDescription>&) { return Standard(); }

Encoding SimpleFontResource::ReadEncoding(const std::shared_ptr<FontDescription>& description,
                                          const PDFObject& encoding, IObjectSource* file) {
  const PDFObject* value = encoding.Resolve(file);
  if (value && value->GetType() == EPOT_Name) {
    // A bare name gives its table as it stands; CompleteEncoding applies only to a BaseEncoding
    // inside a dictionary.
    return GetNamedEncoding(static_cast<const PDFObjectName*>(value)->GetName(), GetAllowedBaseEncodings());
  }
  if (value && value->GetType() == EPOT_Dictionary) {
    return LoadEncodingDictionary(description, static_cast<const PDFObjectDictionary&>(*value), file);
  }
  throw CFont_Exception(ObjectError::WrongKind, "Bad Encoding entry in Font dictionary");
}

Encoding SimpleFontResource::LoadEncodingDictionary(const std::shared_ptr<FontDescription>& description,
                                                    const PDFObjectDictionary& encoding, IObjectSource* file) {
  if (const PDFObjectName* type = DictionaryGetters::GetName(encoding, file, "Type", false)) {
    if (!type->Is("Encoding")) throw CFont_Exception(ObjectError::WrongKind, "Bad encoding type");
  }
  Encoding result = LoadBaseEncoding(description, encoding, file);
  if (const PDFObjectArray* differences = DictionaryGetters::GetArray(encoding, file, "Differences", false)) {
    // Laid over the base, so a difference replaces the name of its code and the other codes keep
    // theirs.
    for (auto& [code, name] : ParseDifferences(*differences, file)) result[code] = std::move(name);
  }
  return result;
}

Encoding SimpleFontResource::LoadBaseEncoding(const std::shared_ptr<FontDescription>& description,
                                              const PDFObjectDictionary& encoding, IObjectSource* file) {
  const PDFObjectName* base = DictionaryGetters::GetName(encoding, file, "BaseEncoding", false);
  if (!base) return GetBuiltinEncoding(description);
  // StandardEncoding named as a base is that table, not the font's own encoding.
  if (base->Is("StandardEncoding")) return Standard();
  Encoding result = GetNamedEncoding(base->GetName(), GetAllowedBaseEncodings());
  CompleteEncoding(result);
  return result;
}

// Reads runs of one number followed by names: [65 /A /B 97 /a] gives 65 A, 66 B and 97 a. If a
// code occurs twice, the later name wins.
Encoding SimpleFontResource::ParseDifferences(const PDFObjectArray& differences, IObjectSource* file) {
  Encoding result;
  std::size_t index = 0;
  while (index < differences.Size()) {
    const PDFObject* start = differences.Get(index)->Resolve(file);
    if (!start || start->GetType() != EPOT_Int) throw CFont_Exception(ObjectError::WrongKind, "Bad object type");
    // Keeps the low byte, so 321 starts at code 65.
    std::uint8_t code = static_cast<std::uint8_t>(static_cast<const PDFObjectInt*>(start)->GetValue() & 0xFF);
    ++index;
    while (index < differences.Size()) {
      const PDFObject* element = differences.Get(index)->Resolve(file);
      // Ends the run without consuming the element; the outer loop then requires it to be an
      // integer and throws otherwise.
      if (!element || element->GetType() != EPOT_Name) break;
      result[code] = static_cast<const PDFObjectName*>(element)->GetName();
      ++code;  // wraps from 255 to 0
      ++index;
    }
  }
  return result;
}

}  // namespace Core
