/*
 * Lets tests watch the base class at work without any real font program. LoadFontDictionary of the
 * base calls the overrides here, which append a word to `steps` instead of loading anything, while
 * widths and codes come from small fixed rules that a test can adjust through public fields.
 * Constructors wraps the same class in one lambda per font kind, so the kind string alone tells
 * which constructor the factory picked.
 */
#pragma once
// Font classes for the spine's tests: a glyphable font that answers every operation trivially,
// records the order in which the load steps ran, and says which class the factory made.

#include <stdexcept>
#include <string>
#include <vector>

#include "core/fonts/base/font_factory.h"
#include "core/fonts/base/glyphable_font_resource.h"
#include "core/objects/model/pdf_objects.h"

namespace Core::FakeFonts {

class FakeFont : public GlyphableFontResource {
 public:
  FakeFont(CFree_Type* freeType, std::string kind) : GlyphableFontResource(freeType), kind_(std::move(kind)) {}

  const std::string& Kind() const { return kind_; }
  // A dictionary holding only BaseFont gives "standard", "program", "builtin encoding", "standard
  // widths", "metrics". Entries pile up over reloads, as nothing here clears them.
  std::vector<std::string> steps;
  // Encoding the fake uses: the byte of the character when it is in `encodable`.
  std::string encodable = " Aa";
  float spaceWidth = 0.25f;
  int widthCalls = 0;

  // Throws, so a test that splits text with this fake fails at once and does not go on with no
  // characters.
  void MakeChars(std::string_view, const TextState&, Math::Matrix&, TextChars&) override { throw std::logic_error(""); }
  std::string JoinCodes(const TextChars&) const override { return {}; }
  float GetWidth(std::string_view code) const override {
    // GetWidth is const, yet the count must rise on each call; the cast is legal because the
    // lambdas below create non-const objects.
    ++const_cast<FakeFont*>(this)->widthCalls;
    return code == " " ? spaceWidth : (code == std::string(1, '\0') ? 0.125f : 0.5f);
  }
  std::int32_t GetGlyphIndex(std::string_view) const override { return 0; }
  VerticalMetrics GetVerticalMetrics(std::string_view) const override { return {}; }
  // One zero byte, not an empty string; GetWidth gives it 0.125, which sets it apart from a space
  // or another code.
  std::string GetFirstCode() const override { return std::string(1, '\0'); }
  Math::Rectangle GetPhraseBounds(const CPhrase&) override { return {}; }
  std::shared_ptr<Graphics::Geometry> GetPhraseOutline(const CPhrase&) override { return nullptr; }
  void DrawPhrase(const DrawContext&, const CPhrase&) override {}
  std::int32_t GetStyle() override {
    return CachedStyle([] { return 0; });
  }
  bool IsEmbeddingRequired() const override { return false; }
  void SetEmbeddingRequired(bool) override {}
  void AddUsedCodes(const std::vector<std::string>&) override {}
  bool IsSubtype(std::string_view name) const override { return name == kind_; }
  std::string EncodeUnicodeByEncoding(char16_t unit) const override {
    // The range test comes first because the cast keeps only the low byte: U+0141 would otherwise
    // turn into 0x41 and pass as "A".
    if (unit < 128 && encodable.find(static_cast<char>(unit)) != std::string::npos) {
      return std::string(1, static_cast<char>(unit));
    }
    return {};
  }
  std::uint16_t DecodeUnicodeByEncoding(std::string_view code) const override {
    // Does not consult `encodable`, so "B" decodes to 66 although encoding it yields nothing by
    // default.
    return code.size() == 1 ? static_cast<std::uint8_t>(code[0]) : 0;
  }

  // Kinds other than "TrueType" answer 0, the "Type3" fake included.
  std::int32_t GetProgramKind() const override { return kind_ == "TrueType" ? 1 : 0; }
  std::shared_ptr<FontDescription> GetStandardDescription(const PDFObjectName* baseFont) override {
    steps.push_back("standard");
    // The step is recorded before this throw, so a failed load still shows how far it came.
    if (!baseFont) throw std::runtime_error("font without BaseFont entry");
    auto description = std::make_shared<FontDescription>();
    description->FontName = baseFont->GetName();
    return description;
  }
  void LoadFontProgram(const PDFObjectDictionary&, Repository*, const std::shared_ptr<FontDescription>&) override {
    steps.push_back("program");
  }
  std::string GetEncodingKey() const override { return "Encoding"; }
  void LoadEncoding(const std::shared_ptr<FontDescription>&, const PDFObject&, IObjectSource*) override {
    steps.push_back("encoding");
  }
  // Also recorded for an entry naming StandardEncoding, because LoadStandardEncoding is not
  // overridden and its base version calls this one.
  void LoadBuiltinEncoding(const std::shared_ptr<FontDescription>&) override { steps.push_back("builtin encoding"); }
  void LoadWidths(const PDFObjectDictionary&, IObjectSource*) override { steps.push_back("widths"); }
  void LoadStandardWidths(const std::shared_ptr<FontDescription>&, const PDFObjectName*) override {
    steps.push_back("standard widths");
  }
  void TransformMetrics(const Math::Matrix&) override { steps.push_back("metrics"); }

  using FontResource::DrawOutline;

 protected:
  void ReleaseData() override {
    steps.push_back("release");
    // Without the base call the description and kept metrics would outlive the release.
    GlyphableFontResource::ReleaseData();
  }

 private:
  std::string kind_;
};

// Constructors that make a FakeFont named after the class ("Type0/1" for a Type 0 font with a
// CIDFontType2 descendant).
inline FontConstructors Constructors() {
  FontConstructors constructors;
  constructors.type1 = [](CFree_Type* ft) { return std::make_shared<FakeFont>(ft, "Type1"); };
  constructors.trueType = [](CFree_Type* ft) { return std::make_shared<FakeFont>(ft, "TrueType"); };
  constructors.type3 = [](CFree_Type* ft) { return std::make_shared<FakeFont>(ft, "Type3"); };
  constructors.type0 = [](CFree_Type* ft, std::int32_t kind) {
    return std::make_shared<FakeFont>(ft, "Type0/" + std::to_string(kind));
  };
  return constructors;
}

}  // namespace Core::FakeFonts
