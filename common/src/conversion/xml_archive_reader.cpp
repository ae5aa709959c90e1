#include "conversion/xml_archive_reader.h"

#include "common/conversion/archive_error.h"
#include "common/text_conversion.h"

namespace Common::Conversion {

namespace {

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

bool IsNameChar(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' || c == L':' ||
         c == L'.' || c == L'-';
}

std::string Narrow(std::wstring_view name) { return WideToUtf8(name); }

}  // namespace

XmlArchiveReader::XmlArchiveReader(std::string_view text) {
  if (text.size() > MaxTextBytes) Fail("archive text too long");
  text_ = Utf8ToWide(text);
  // A malformed sequence decodes to U+FFFD and so does not encode back to the same bytes.
  if (WideToUtf8(text_) != text) Fail("archive text is not UTF-8");
}

void XmlArchiveReader::Fail(const std::string& why) const {
  throw ArchiveError("invalid archive: " + why + " at character " + std::to_string(pos_));
}

void XmlArchiveReader::ReadHeader() {
  SkipSpace();
  Expect(L"<?xml");
  const std::size_t end = text_.find(L"?>", pos_);
  if (end == std::wstring::npos) Fail("unterminated XML declaration");
  pos_ = end + 2;
  SkipSpace();
  if (Consume(L"<!DOCTYPE")) {
    SkipSpace();
    if (Name() != L"boost_serialization") Fail("unexpected document type");
    SkipSpace();
    Expect(L">");
  }
  SkipSpace();
  Expect(L"<");
  if (Name() != L"boost_serialization") Fail("missing boost_serialization element");
  bool signed_ = false;
  bool versioned = false;
  Attributes([&](const std::wstring& name, const std::wstring& value) {
    if (name == L"signature") {
      if (value != L"serialization::archive") Fail("wrong signature");
      signed_ = true;
    } else if (name == L"version") {
      bool ok = false;
      Decimal(value, MaxArchiveVersion, ok);
      if (!ok) Fail("unsupported archive version");
      versioned = true;
    } else {
      Fail("unknown archive attribute");
    }
  });
  if (!signed_ || !versioned) Fail("archive signature or version missing");
}

void XmlArchiveReader::ReadTrailer() {
  EndTag(L"boost_serialization");
  SkipSpace();
  if (pos_ != text_.size()) Fail("text after the archive");
}

std::wstring XmlArchiveReader::StartRecord(std::string_view expected) {
  SkipSpace();
  Expect(L"<");
  std::wstring name = Name();
  if (!expected.empty() && name != std::wstring(expected.begin(), expected.end())) {
    Fail("expected element " + std::string(expected) + ", found " + Narrow(name));
  }
  Attributes([&](const std::wstring& attribute, const std::wstring& value) {
    bool ok = false;
    if (attribute == L"class_id" || attribute == L"tracking_level") {
      Decimal(value, 0xFFFFFFFFu, ok);
    } else if (attribute == L"version") {
      // Every record is of version 0; a newer layout is not ours to guess.
      Decimal(value, 0, ok);
    }
    if (!ok) Fail("bad class attribute " + Narrow(attribute));
  });
  return name;
}

void XmlArchiveReader::Field(std::string_view name, bool& value) {
  const std::wstring text = FieldText(name);
  if (text != L"0" && text != L"1") Fail("bad boolean in " + std::string(name));
  value = text == L"1";
}

void XmlArchiveReader::Field(std::string_view name, std::uint32_t& value) {
  bool ok = false;
  const std::uint64_t number = Decimal(FieldText(name), 0xFFFFFFFFu, ok);
  if (!ok) Fail("bad number in " + std::string(name));
  value = static_cast<std::uint32_t>(number);
}

void XmlArchiveReader::Field(std::string_view name, std::wstring& value) { value = FieldText(name); }

void XmlArchiveReader::OptionalField(std::string_view name, std::wstring& value) {
  SkipSpace();
  const std::wstring start = L"<" + std::wstring(name.begin(), name.end()) + L">";
  if (std::wstring_view(text_).substr(pos_, start.size()) != start) {
    value.clear();
    return;
  }
  value = FieldText(name);
}

std::wstring XmlArchiveReader::FieldText(std::string_view name) {
  SkipSpace();
  Expect(L"<");
  const std::wstring found = Name();
  const std::wstring wanted(name.begin(), name.end());
  if (found != wanted) Fail("expected element " + std::string(name) + ", found " + Narrow(found));
  Expect(L">");
  const std::size_t end = text_.find(L'<', pos_);
  if (end == std::wstring::npos) Fail("unterminated element " + std::string(name));
  if (end - pos_ > MaxValueLength) Fail("value too long in " + std::string(name));
  std::wstring value = Unescape(std::wstring_view(text_).substr(pos_, end - pos_));
  pos_ = end;
  EndTag(wanted);
  return value;
}

void XmlArchiveReader::EndTag(const std::wstring& name) {
  SkipSpace();
  Expect(L"</");
  if (Name() != name) Fail("end tag does not close " + Narrow(name));
  SkipSpace();
  Expect(L">");
}

void XmlArchiveReader::SkipSpace() {
  while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
}

bool XmlArchiveReader::Consume(std::wstring_view literal) {
  if (std::wstring_view(text_).substr(pos_, literal.size()) != literal) return false;
  pos_ += literal.size();
  return true;
}

void XmlArchiveReader::Expect(std::wstring_view literal) {
  if (!Consume(literal)) Fail("expected \"" + Narrow(literal) + "\"");
}

std::wstring XmlArchiveReader::Name() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && IsNameChar(text_[pos_]) && pos_ - start < 256) ++pos_;
  if (pos_ == start) Fail("expected a name");
  return text_.substr(start, pos_ - start);
}

template <typename Attribute>
void XmlArchiveReader::Attributes(Attribute&& attribute) {
  for (int count = 0;; ++count) {
    SkipSpace();
    if (Consume(L">")) return;
    if (count >= 8) Fail("too many attributes");
    const std::wstring name = Name();
    SkipSpace();
    Expect(L"=");
    SkipSpace();
    Expect(L"\"");
    const std::size_t end = text_.find(L'"', pos_);
    if (end == std::wstring::npos || end - pos_ > 256) Fail("bad attribute value");
    const std::wstring value = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    attribute(name, value);
  }
}

std::wstring XmlArchiveReader::Unescape(std::wstring_view raw) const {
  static constexpr struct {
    std::wstring_view name;
    wchar_t character;
  } entities[] = {{L"amp", L'&'}, {L"lt", L'<'}, {L"gt", L'>'}, {L"quot", L'"'}, {L"apos", L'\''}};
  std::wstring out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != L'&') {
      out += raw[i];
      continue;
    }
    const std::size_t semicolon = raw.find(L';', i);
    if (semicolon == std::wstring_view::npos || semicolon - i > 12) Fail("unterminated entity");
    const std::wstring_view entity = raw.substr(i + 1, semicolon - i - 1);
    bool known = false;
    for (const auto& e : entities) {
      if (entity == e.name) {
        out += e.character;
        known = true;
      }
    }
    if (!known && entity.size() > 1 && entity[0] == L'#') {
      // A character reference, decimal or hexadecimal: a Unicode scalar other than NUL.
      std::uint64_t code = 0;
      bool ok = true;
      const bool hex = entity[1] == L'x';
      const std::wstring_view digits = entity.substr(hex ? 2 : 1);
      ok = !digits.empty();
      for (wchar_t c : digits) {
        int digit = -1;
        if (c >= L'0' && c <= L'9') digit = c - L'0';
        if (hex && c >= L'a' && c <= L'f') digit = c - L'a' + 10;
        if (hex && c >= L'A' && c <= L'F') digit = c - L'A' + 10;
        if (digit < 0) ok = false;
        if (ok) code = code * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
      }
      if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) Fail("bad character reference");
      out += static_cast<wchar_t>(code);
      known = true;
    }
    if (!known) Fail("unknown entity");
    i = semicolon;
  }
  return out;
}

std::uint64_t XmlArchiveReader::Decimal(std::wstring_view digits, std::uint64_t limit, bool& ok) {
  ok = !digits.empty() && digits.size() <= 10;
  std::uint64_t value = 0;
  for (wchar_t c : digits) {
    if (c < L'0' || c > L'9') ok = false;
    if (ok) value = value * 10 + static_cast<std::uint64_t>(c - L'0');
  }
  ok = ok && value <= limit;
  return value;
}

}  // namespace Common::Conversion
