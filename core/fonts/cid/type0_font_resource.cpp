/*
 * Answers questions about a code by turning it into a CID through encoding_ and passing that CID
 * to the descendant, which holds the metrics, the face and the glyph mapping. Loading follows a
 * fixed order: the descendant, the collection names, the encoding, the UCS2 map, and last the
 * search for an installed substitute, which relies on all of them. For a font to be embedded,
 * AddUsedCodes gathers codes here and CIDs in the descendant, and GetPDFObject later writes both
 * objects from them. The descendant may be null, so the queries test it before use.
 */
#include "core/fonts/cid/type0_font_resource.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "core/content/text/text_chars.h"
#include "core/document/document/repository.h"
#include "core/fonts/base/dictionary_getters.h"
#include "core/fonts/base/phrase_outline.h"
#include "core/fonts/cid/cid_font_resource.h"
#include "core/fonts/cid/to_unicode_cmap_writer.h"
#include "core/fonts/cid/type0_cid_font_resource.h"
#include "core/fonts/cid/type2_cid_font_resource.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/system/system_fonts.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

Type0FontResource::Type0FontResource(std::int32_t descendantKind, CFree_Type* freeType, const SystemFonts* systemFonts)
    : systemFonts_(systemFonts) {
  // Any other kind leaves descendant_ null. Construction still succeeds; LoadFontDictionary is
  // what raises the error.
  if (descendantKind == 0)
    descendant_ = std::make_shared<Type0CIDFontResource>(freeType);
  else if (descendantKind == 1)
    descendant_ = std::make_shared<Type2CIDFontResource>(freeType, systemFonts);
}

Type0FontResource::~Type0FontResource() = default;

std::optional<std::uint32_t> Type0FontResource::GetCID(std::string_view code) const {
  if (code.empty()) return std::nullopt;
  // All the bytes are split although just the first code counts, so callers should pass one code
  // at a time.
  std::vector<CMapCode> codes = encoding_.SplitCodes(code);
  if (codes.empty()) return std::nullopt;
  return static_cast<std::uint32_t>(codes.front().cid);
}

// Appends to chars and moves textMatrix in place, so a caller can pass the same matrix on to the
// next string and continue where this one ended.
void Type0FontResource::MakeChars(std::string_view codes, const TextState& state, Math::Matrix& textMatrix,
                                  TextChars& chars) {
  // Most codes take two bytes; the store grows for shorter ones.
  chars.reserve(chars.size() + codes.size() / 2 + 1, chars.Codes().size() + codes.size());
  // Split a window at a time, so that what the split holds stays small for a long string. A code
  // is at most four bytes: the last code of a window that does not end the string may be cut
  // short, so it is split again at the start of the next.
  constexpr std::size_t kWindow = 4096;
  std::size_t pos = 0;
  while (pos < codes.size()) {
    const std::string_view window = codes.substr(pos, kWindow);
    std::vector<CMapCode> split = encoding_.SplitCodes(window);
    // Without this exit pos would stay put and the loop would not end.
    if (split.empty()) break;
    const bool last = pos + window.size() == codes.size();
    // With two-byte codes and 5000 bytes, the first window splits into 2048 codes, 2047 are kept
    // and pos becomes 4094; the second window takes the remaining 906 bytes. A lone code is kept
    // even if cut, since dropping it would leave pos unchanged.
    if (!last && split.size() > 1) split.pop_back();
    for (const CMapCode& code : split) {
      chars.Append(state, this, code.bytes);
      // The character is stored with its state first, then moves the matrix, so that the next one
      // starts where this one ends.
      chars[chars.size() - 1].AdvanceMatrix(state, textMatrix);
      // Counts the bytes of kept codes, not the window size, which is what makes a dropped code be
      // read again.
      pos += code.bytes.size();
    }
    if (last) break;
  }
}

std::string Type0FontResource::JoinCodes(const TextChars& chars) const { return std::string(chars.Codes()); }

std::shared_ptr<Graphics::Geometry> Type0FontResource::GetPhraseOutline(const CPhrase& phrase) {
  return BuildPhraseOutline(descendant_ ? descendant_->GetFace().get() : nullptr, phrase);
}

std::shared_ptr<FreeTypeFace> Type0FontResource::GetPhraseFace() const {
  return descendant_ ? descendant_->GetFace() : nullptr;
}

std::set<std::string> Type0FontResource::GetFontNames() const {
  // GetFamily is not const in the base interface, though here it just asks the descendant; hence
  // the cast.
  std::string name = const_cast<Type0FontResource*>(this)->GetFamily().name;
  if (name.empty()) return {};
  return {name};
}

float Type0FontResource::GetWidth(std::string_view code) const {
  if (!descendant_) return 0;
  auto cid = GetCID(code);
  // Bytes that hold no code get the default width rather than 0, so they still take up room.
  return cid ? descendant_->GetMetrics().GetWidth(*cid) : descendant_->GetMetrics().GetDefaultWidth();
}

// 0 is the missing glyph, returned for bytes without a code and for a font without a descendant.
// CIDToGID goes through the substitute's glyph table when one is set.
std::int32_t Type0FontResource::GetGlyphIndex(std::string_view code) const {
  auto cid = GetCID(code);
  if (!cid || !descendant_) return 0;
  return static_cast<std::int32_t>(descendant_->CIDToGID(*cid));
}

VerticalMetrics Type0FontResource::GetVerticalMetrics(std::string_view code) const {
  if (!descendant_) return {};
  const CidMetrics& metrics = descendant_->GetMetrics();
  // The defaults serve twice: in full for bytes without a code, and in part for a CID without an
  // entry of its own.
  const CidVerticalMetrics defaults = metrics.GetDefaultVertical();
  const auto cid = GetCID(code);
  if (!cid) return {defaults.w1y, defaults.vx, defaults.vy};
  if (const auto listed = metrics.FindVerticalMetrics(*cid)) return {listed->w1y, listed->vx, listed->vy};
  // A CID that W2 does not list hangs from above the middle of its horizontal advance.
  return {defaults.w1y, metrics.GetWidth(*cid) * 500.0f, defaults.vy};
}

float Type0FontResource::GetAscent() const { return descendant_ ? descendant_->GetAscent() : 0; }
float Type0FontResource::GetDescent() const { return descendant_ ? descendant_->GetDescent() : 0; }
bool Type0FontResource::IsSerif() const {
  return descendant_ && descendant_->GetDescription() && descendant_->GetDescription()->Serif;
}
FontFamily Type0FontResource::GetFamily() { return descendant_ ? descendant_->GetFamily() : FontFamily{}; }
bool Type0FontResource::GetSerifFlag() const { return descendant_ && descendant_->GetSerifFlag(); }
bool Type0FontResource::IsSubset() const { return descendant_ && descendant_->IsSubset(); }
bool Type0FontResource::IsEmbeddingRequired() const { return descendant_ && descendant_->IsEmbeddingRequired(); }

std::int32_t Type0FontResource::GetStyle() {
  // The lambda runs under CachedStyle. Its result is 0 for regular, 1 for bold, 2 for italic and 3
  // for both; without a face it is 0.
  return CachedStyle([this] {
    if (!descendant_ || !descendant_->GetFace()) return 0;
    const auto& face = descendant_->GetFace();
    // The FreeType face is shared, so its fields are read while the lock is held.
    auto lock = face->Lock();
    const FT_Long flags = face->GetFace()->style_flags;
    const bool italic = (flags & FT_STYLE_FLAG_ITALIC) != 0, bold = (flags & FT_STYLE_FLAG_BOLD) != 0;
    return italic && bold ? 3 : italic ? 2 : bold ? 1 : 0;
  });
}

void Type0FontResource::SetEmbeddingRequired(bool required) {
  // Kept here as well as in the descendant: GetPDFObject tests this copy, while
  // IsEmbeddingRequired answers from the descendant.
  embeddingRequired_ = required;
  if (descendant_) descendant_->SetEmbeddingRequired(required);
  AddUsedCodes({EncodeUnicode(u' ')});
}

void Type0FontResource::AddUsedCodes(const std::vector<std::string>& codes) {
  std::set<std::uint32_t> cids;
  for (const std::string& code : codes) {
    // The code is recorded even when it has no CID, since the ToUnicode map is written from codes.
    // The set ignores repeats, so its size grows just when a new code arrives, and GetPDFObject
    // relies on that.
    usedCodes_.insert(code);
    // A code the encoding does not map (CID 0) adds no glyph of its own.
    if (auto cid = GetCID(code); cid && *cid != 0) cids.insert(*cid);
  }
  if (descendant_) descendant_->AddUsedCIDs(cids);
}

// Raises CFont_Exception when a required entry is missing or unusable. The descendant is loaded
// before the encoding, so a failure further down leaves it loaded.
void Type0FontResource::LoadFontDictionary(const PDFObjectDictionary& font, Repository* repository) {
  IObjectSource* file = repository ? repository->GetPDFFile() : nullptr;
  // The array may hold more, but the first element is the one used.
  const PDFObjectArray& descendants = DictionaryGetters::GetArray(font, file, "DescendantFonts");
  if (descendants.Size() == 0) throw CFont_Exception(ObjectError::CannotLoad, "Empty DescendantFonts");
  const PDFObject* element = descendants.Get(0);
  const PDFObjectDictionary& descendantDictionary = DictionaryGetters::CastToDictionary(*element, file);
  // Null when the constructor got a kind it does not know; this test must come before the first
  // use below.
  if (!descendant_) throw CFont_Exception(ObjectError::CannotLoad, "Unknown Descendant Font");
  descendant_->Load(element, repository);
  SetProgramSource(descendant_->GetProgramSource());

  const PDFObjectDictionary& info = DictionaryGetters::GetDictionary(descendantDictionary, file, "CIDSystemInfo");
  // The last argument marks the string as required, which is why the result is used without a null
  // test.
  auto requiredString = [&](std::string_view key) {
    const PDFObjectString* value = DictionaryGetters::GetString(info, file, key, true);
    return value->GetBytes();
  };
  registry_ = requiredString("Registry");
  ordering_ = requiredString("Ordering");
  const PDFObject* supplement = DictionaryGetters::Lookup(info, "Supplement");
  // Reset first, so that a second load without the entry does not keep the earlier number. A
  // missing or null Supplement counts as 0.
  supplement_ = 0;
  if (supplement) {
    const PDFObject* resolved = supplement->Resolve(file);
    if (resolved && resolved->GetType() != EPOT_Null)
      supplement_ = static_cast<std::int32_t>(DictionaryGetters::CastToInt(*resolved, file).GetValue());
  }

  // The encoding is looked up unresolved, because NoteCMapRepairs below takes the entry as it
  // stands in the font dictionary, while Load takes the resolved object.
  const PDFObject* encoding = DictionaryGetters::Lookup(font, "Encoding");
  if (!encoding) throw CFont_Exception(ObjectError::CannotLoad, "Dictionary have not entry: Encoding");
  const PDFObject* resolved = encoding->Resolve(file);
  if (!resolved) throw CFont_Exception(ObjectError::WrongKind, "Bad object type");
  if (!encoding_.Load(const_cast<PDFObject*>(resolved), file, false))
    throw CFont_Exception(ObjectError::CannotLoad, "Bad font encoding");
  NoteCMapRepairs(encoding_, *encoding, repository, CMapRole::Encoding);

  // The font's own ToUnicode map takes precedence, and the Identity ordering names no character
  // collection to look up.
  if (!GetToUnicode() && ordering_ != "Identity") {
    auto ucs2 = std::make_shared<FontCMap>();
    // Registry Adobe and ordering Japan1 give the name Adobe-Japan1-UCS2. If that map cannot be
    // loaded, ucs2_ is null and later lookups take their other paths.
    PDFObjectName name(registry_ + "-" + ordering_ + "-UCS2");
    ucs2_ = ucs2->Load(&name, file, false) ? std::move(ucs2) : nullptr;
  }
  const auto& description = descendant_->GetDescription();
  const bool unloaded = descendant_->IsProgramUnloaded();
  // Comes after the encoding and UCS2 map are in place, since CIDUnicodes reads both. A font that
  // has a face, or no description, is left as it is.
  if (!descendant_->GetFace() && description && (!description->HasFontFile() || unloaded))
    FindCollectionSubstitute(unloaded);
  // The face is asked for again here, after the search, so the note tells whether a substitute was
  // found.
  if (unloaded) {
    const auto& face = descendant_->GetFace();
    descendant_->NoteUnloadedProgram(
        repository, face ? "drawn with the installed font " + face->GetFontName() + " by its characters"
                         : "its glyphs are not drawn");
  }
}

std::shared_ptr<std::vector<std::uint32_t>> Type0FontResource::CIDUnicodes() const {
  // 0 for a CID without a character. The collection's UCS2 map answers by CID; the font's own
  // ToUnicode map answers by code, reached from each CID through the encoding.
  auto unicodes = std::make_shared<std::vector<std::uint32_t>>(0x10000, 0);
  const std::shared_ptr<FontCMap>& toUnicode = GetToUnicode();
  if (!ucs2_ && !toUnicode) return nullptr;
  // Starts at 1: CID 0 is the missing glyph and keeps the value 0.
  for (std::uint32_t cid = 1; cid < unicodes->size(); ++cid) {
    if (ucs2_) {
      (*unicodes)[cid] = ucs2_->GetUnicodeOfValue(cid);
      // When the UCS2 map exists it alone decides, even for a CID it has no character for.
      continue;
    }
    // Goes backwards through the encoding: if code 0x8140 maps to CID 633, CID 633 gets the
    // character that ToUnicode gives for 0x8140.
    const std::string code = encoding_.GetCodeOfCID(static_cast<std::int32_t>(cid));
    if (code.empty()) continue;
    const std::u16string text = toUnicode->GetUnicode(code);
    // One character each: a ligature's several have no one glyph.
    if (text.size() == 1 && (text[0] < 0xD800 || text[0] > 0xDFFF)) (*unicodes)[cid] = text[0];
  }
  return unicodes;
}

// Called once descendant_ is known to be set, so it is used here without a test. Each early return
// leaves the font without a face.
void Type0FontResource::FindCollectionSubstitute(bool anyFamily) {
  if (!systemFonts_ || !descendant_->GetFreeType()) return;
  // Without a UCS2 map there is no collection to match, so the search goes on just for a font
  // whose program failed.
  if (!ucs2_ && !anyFamily) return;
  const std::shared_ptr<std::vector<std::uint32_t>> unicodes = CIDUnicodes();
  if (!unicodes) return;
  // Installed families that cover each collection, most likely first.
  static const std::map<std::string, std::vector<std::string>> kFamilies = {
      {"Japan1", {"IPAMincho", "IPAPMincho", "IPAGothic", "Noto Serif CJK JP", "Noto Sans CJK JP", "MS Mincho"}},
      {"GB1", {"WenQuanYi Zen Hei", "Noto Sans CJK SC", "Noto Serif CJK SC", "SimSun"}},
      {"CNS1", {"WenQuanYi Zen Hei", "Noto Sans CJK TC", "Noto Serif CJK TC", "MingLiU"}},
      {"Korea1", {"UnBatang", "Noto Sans CJK KR", "Noto Serif CJK KR", "Batang"}},
  };
  // A font whose own program failed may hold any characters: after its collection's families,
  // the general Unicode families of its style.
  const auto& description = descendant_->GetDescription();
  const bool serif = description && description->Serif;
  static const std::vector<std::string> kSansFamilies = {"Nimbus Sans", "DejaVu Sans", "Liberation Sans", "Noto Sans"};
  static const std::vector<std::string> kSerifFamilies = {"Nimbus Roman", "DejaVu Serif", "Liberation Serif",
                                                          "Noto Serif"};
  std::vector<std::string> candidates;
  // An ordering outside the table adds no families; with anyFamily false the list is then empty
  // and nothing is substituted.
  if (auto families = kFamilies.find(ordering_); families != kFamilies.end()) candidates = families->second;
  if (anyFamily)
    candidates.insert(candidates.end(), (serif ? kSerifFamilies : kSansFamilies).begin(),
                      (serif ? kSerifFamilies : kSansFamilies).end());
  for (const std::string& family : candidates) {
    const SystemFontInfo* info = systemFonts_->FindFamily(family, 1);
    // The lookup may answer with another family, so the name must match exactly; otherwise a font
    // that lacks the collection could be taken for one that covers it.
    if (!info || info->FamilyName != family) continue;
    auto face = info->Open(*descendant_->GetFreeType());
    if (!face) continue;
    const std::map<char32_t, std::uint32_t>& glyphOfUnicode = face->GetUnicodeGlyphMap();
    // Glyphs indexed by CID: a CID for U+3042 gets the glyph that the installed face holds for
    // U+3042. CIDs without a character or glyph stay 0.
    auto glyphs = std::make_shared<std::vector<std::uint32_t>>(0x10000, 0);
    for (std::uint32_t cid = 1; cid < glyphs->size(); ++cid) {
      const std::uint32_t unicode = (*unicodes)[cid];
      if (unicode == 0) continue;
      if (auto found = glyphOfUnicode.find(unicode); found != glyphOfUnicode.end()) (*glyphs)[cid] = found->second;
    }
    // Table and face are handed over together, because the glyph numbers mean something in this
    // face alone. The first family that opens wins, however many CIDs it covers.
    descendant_->SetSubstitute(std::move(face), std::move(glyphs));
    SetProgramSource(1);
    return;
  }
}

std::string Type0FontResource::EncodeUnicodeByEncoding(char16_t unit) const {
  if (!ucs2_) return {};
  std::uint32_t cid = ucs2_->GetCodeValueOfUnicode(unit);
  // CID 0 is the missing glyph: a character the collection lacks has no code.
  if (cid == 0) return {};
  // The reverse of decoding: character to CID in the UCS2 map, then CID to code in the encoding.
  // The result is empty if no code leads to that CID.
  return encoding_.GetCodeOfCID(static_cast<std::int32_t>(cid));
}

std::uint16_t Type0FontResource::DecodeUnicodeByEncoding(std::string_view code) const {
  auto cid = GetCID(code);
  if (!cid) return 0;
  if (ucs2_) return ucs2_->GetUnicodeOfValue(*cid);
  if (!descendant_) return 0;
  // The program's map is keyed by glyph, so the CID must pass through CIDToGID first.
  const auto& map = GetProgramUnicode();
  auto found = map.find(static_cast<std::uint16_t>(descendant_->CIDToGID(*cid)));
  return found == map.end() ? 0 : found->second;
}

const std::map<std::uint16_t, std::uint16_t>& Type0FontResource::GetProgramUnicode() const {
  // Filled one time under call_once, so threads can share the map, and the face should be in place
  // at the first call.
  std::call_once(programUnicodeOnce_, [this] {
    if (!descendant_ || !descendant_->GetFace()) return;
    // The encoding's answer is one UTF-16 unit: a glyph of a character beyond it decodes to none.
    for (const auto& [glyph, unicode] : descendant_->GetFace()->GetTextGlyphMap())
      if (unicode <= 0xFFFF) programUnicode_.emplace(glyph, static_cast<std::uint16_t>(unicode));
  });
  return programUnicode_;
}

// Writes or reuses the embedded font and returns a reference to it. Fonts not marked for embedding
// take the base class's path.
std::unique_ptr<PDFObject> Type0FontResource::GetPDFObject(Repository* repository) {
  if (!embeddingRequired_ || !descendant_) return FontResource::GetPDFObject(repository);
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  const auto& description = descendant_->GetDescription();
  if (!file || !description) throw CFont_Exception(ObjectError::CannotLoad, "Bad font file.");
  // Reuse needs the same file, no new codes and an object that is still there. With 12 codes
  // written and 12 now, the old reference is returned; a 13th code makes the font be written
  // again.
  if (const PDFObjectReference* written = GetReference();
      written && writtenTo_ == file && writtenCodes_ == usedCodes_.size() && file->HasObject(*written))
    return CloneReference();

  auto font = std::make_shared<PDFObjectDictionary>();
  font->Set("Type", PDFObjectName("Font"));
  font->Set("Subtype", PDFObjectName("Type0"));
  font->Set("BaseFont", PDFObjectName(descendant_->GetSubsetTag() + "+" + description->FontName));
  PDFObjectArray descendants;
  // Saving the descendant writes its own dictionary and subset program, and what it returns
  // becomes the sole array element.
  descendants.Add(descendant_->Save(repository));
  font->Set("DescendantFonts", descendants);
  // Identity-H reads each two-byte code as the CID itself: bytes 00 41 are CID 65.
  font->Set("Encoding", PDFObjectName("Identity-H"));

  static const std::map<std::uint16_t, char32_t> kNoGlyphs;
  const std::map<std::uint16_t, char32_t>& glyphs =
      descendant_->GetFace() ? descendant_->GetFace()->GetTextGlyphMap() : kNoGlyphs;
  // Built from the codes used so far, so that text can be copied and searched in the written font.
  std::string text = MakeToUnicodeCMap(glyphs, usedCodes_);
  auto toUnicode = std::make_shared<PDFObjectStream>();
  toUnicode->SetData(std::vector<std::uint8_t>(text.begin(), text.end()));
  toUnicode->SetState(StreamState::Decoded);
  toUnicode->SetReleasable(false);
  font->Set("ToUnicode", *file->AddIndirectObject(toUnicode));

  if (const PDFObjectReference* reference = GetReference()) {
    // A rewrite keeps the object number, so references saved earlier reach the new dictionary with
    // its larger subset.
    file->SetIndirectObject(font, reference->GetNumber());
  } else {
    auto added = file->AddIndirectObject(font);
    SetReference(added.get());
  }
  writtenTo_ = file;
  // Recorded last: if a step above throws, the next save does not mistake this one for complete.
  writtenCodes_ = usedCodes_.size();
  return CloneReference();
}

void Type0FontResource::ReleaseData() {
  encoding_.Reset();
  // Unloaded as a resource, so that the next load reads its widths and program again.
  if (descendant_) descendant_->Release();
}

}  // namespace Core
