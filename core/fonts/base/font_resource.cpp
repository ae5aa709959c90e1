#include "core/fonts/base/font_resource.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/text/phrase.h"
#include "core/document/document/repository.h"
#include "core/fonts/base/dictionary_getters.h"
#include "core/fonts/base/phrase_outline.h"
#include "core/fonts/cmaps/font_cmap.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/brush.h"
#include "graphics/geometry.h"
#include "graphics/glyph_run.h"
#include "graphics/glyph_run_target.h"
#include "graphics/render_state_guard.h"
#include "graphics/render_target.h"

namespace Core {

FontResource::FontResource() : Resource(ERK_Font) {}

FontResource::~FontResource() = default;

void FontResource::DoLoad(const PDFObject& object, Repository* repository) {
  fontObject_ = std::shared_ptr<PDFObject>(object.Clone());
  IObjectSource* file = repository ? repository->GetPDFFile() : nullptr;
  const PDFObjectDictionary& font = DictionaryGetters::CastToDictionary(*fontObject_, file);
  toUnicode_.reset();
  if (const PDFObject* entry = DictionaryGetters::Lookup(font, "ToUnicode")) {
    const PDFObject* value = entry->Resolve(file);
    if (!value) throw CFont_Exception(ObjectError::WrongKind, "Bad object type");
    if (value->GetType() != EPOT_Null) {
      // A map that cannot be loaded is dropped: the encoding answers instead.
      auto cmap = std::make_shared<FontCMap>();
      if (cmap->Load(const_cast<PDFObject*>(value), file, false)) {
        NoteCMapRepairs(*cmap, *entry, repository, CMapRole::ToUnicode);
        toUnicode_ = std::move(cmap);
      }
    }
  }
  readAs_.reset();
  const PDFObjectDictionary* read = &font;
  // A BaseFont written as a string is read as the name it spells, as other readers read it.
  if (const PDFObject* base = font.Get("BaseFont");
      base && base->Resolve(file) &&
      (base->Resolve(file)->GetType() == EPOT_Literal || base->Resolve(file)->GetType() == EPOT_HexString)) {
    readAs_ = CloneAs(font);
    readAs_->Set("BaseFont", PDFObjectName(static_cast<const PDFObjectString*>(base->Resolve(file))->GetBytes()));
    read = readAs_.get();
  }
  try {
    LoadFontDictionary(*read, repository);
  } catch (const std::exception& error) {
    // A font whose program cannot be used is drawn with the standard substitute for its flags
    // and widths, as a font without an embedded program is, and its text still reads through its
    // encoding and ToUnicode map; a font that cannot be read even so is left out as before.
    std::shared_ptr<PDFObjectDictionary> substitute = WithoutPrograms(*read, file, true);
    if (!substitute) throw;
    LoadFontDictionary(*substitute, repository);
    readAs_ = std::move(substitute);
    if (PDFFile* pdf = repository ? repository->GetPDFFile() : nullptr) {
      const std::int32_t number = GetReference() ? static_cast<std::int32_t>(GetReference()->GetNumber()) : 0;
      const PDFObject* base = read->Get("BaseFont");
      const PDFObject* name = base ? base->Resolve(file) : nullptr;
      const std::string named =
          name && name->GetType() == EPOT_Name ? " /" + static_cast<const PDFObjectName*>(name)->GetName() : "";
      pdf->AddRepair(FileRepair::Kind::FontSubstituted, number, -1,
                     "font" + (number ? " " + std::to_string(number) : std::string()) + named + " cannot be loaded (" +
                         CCore_Exception::ShortMessage(error.what()) + "); drawn with the standard substitute");
    }
  }
}

std::shared_ptr<PDFObjectDictionary> FontResource::WithoutPrograms(const PDFObjectDictionary& font, IObjectSource* file,
                                                                   bool descend) {
  static constexpr const char* kPrograms[] = {"FontFile", "FontFile2", "FontFile3"};
  auto copy = std::shared_ptr<PDFObjectDictionary>(CloneAs(font));
  bool changed = false;
  if (const PDFObject* entry = font.Get("FontDescriptor")) {
    const PDFObject* descriptor = entry->Resolve(file);
    if (descriptor && descriptor->GetType() == EPOT_Dictionary) {
      auto stripped = CloneAs(static_cast<const PDFObjectDictionary&>(*descriptor));
      for (const char* key : kPrograms) changed = stripped->Detach(key) != nullptr || changed;
      copy->Set("FontDescriptor", std::move(stripped));
    }
  }
  if (const PDFObject* entry = descend ? font.Get("DescendantFonts") : nullptr) {
    const PDFObject* array = entry->Resolve(file);
    if (array && array->GetType() == EPOT_Array) {
      auto descendants = std::make_unique<PDFObjectArray>();
      const auto& list = static_cast<const PDFObjectArray&>(*array);
      for (std::size_t i = 0; i < list.Size(); ++i) {
        const PDFObject* element = list.Get(i) ? list.Get(i)->Resolve(file) : nullptr;
        if (element && element->GetType() == EPOT_Dictionary) {
          auto descendant = WithoutPrograms(static_cast<const PDFObjectDictionary&>(*element), file, false);
          changed = descendant != nullptr || changed;
          if (descendant) {
            descendants->Add(descendant->Clone());
            continue;
          }
        }
        if (list.Get(i)) descendants->Add(list.Get(i)->Clone());
      }
      copy->Set("DescendantFonts", std::move(descendants));
    }
  }
  return changed ? copy : nullptr;
}

void FontResource::NoteCMapRepairs(const FontCMap& cmap, const PDFObject& entry, Repository* repository,
                                   CMapRole role) {
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  const unsigned bit = static_cast<unsigned>(role);
  if (cmap.GetRepairs().empty() || !file || (notedCMapRepairs_ & bit) != 0) return;
  notedCMapRepairs_ |= bit;
  std::int32_t number = 0;
  if (entry.GetType() == EPOT_Reference) {
    number = static_cast<std::int32_t>(static_cast<const PDFObjectReference&>(entry).GetNumber());
  } else if (const auto* reference = GetReference()) {
    number = static_cast<std::int32_t>(reference->GetNumber());
  }
  const std::string where = (number != 0 ? "object " + std::to_string(number) + ": " : std::string()) +
                            (role == CMapRole::ToUnicode ? "ToUnicode map: " : "Encoding CMap: ");
  for (const std::string& line : cmap.GetRepairs())
    file->AddRepair(FileRepair::Kind::CMapRepaired, number, -1, where + line);
}

std::unique_ptr<PDFObject> FontResource::GetPDFObject(Repository*) {
  if (GetReference()) return CloneReference();
  return fontObject_ ? fontObject_->Clone() : nullptr;
}

std::uint16_t FontResource::GetUnicode(std::string_view code) const {
  if (toUnicode_) {
    const std::u16string text = toUnicode_->GetUnicode(code);
    if (!text.empty()) return static_cast<std::uint16_t>(text.front());
  }
  return DecodeUnicodeByEncoding(code);
}

std::u16string FontResource::GetUnicodeText(std::string_view code) const {
  if (toUnicode_) {
    std::u16string text = toUnicode_->GetUnicode(code);
    if (!text.empty()) return text;
  }
  return DecodeTextByEncoding(code);
}

std::u16string FontResource::DecodeTextByEncoding(std::string_view code) const {
  const std::uint16_t unit = DecodeUnicodeByEncoding(code);
  return unit ? std::u16string(1, static_cast<char16_t>(unit)) : std::u16string();
}

std::string FontResource::EncodeUnicode(char32_t character) const {
  std::string code = CodeOfCharacter(character);
  if (code.empty()) code.assign(1, '\0');
  return code;
}

bool FontResource::CanEncodeUnicode(char32_t character) const { return !CodeOfCharacter(character).empty(); }

std::string FontResource::CodeOfCharacter(char32_t character) const {
  // A surrogate code point alone is no character.
  if (character > 0x10FFFF || (character >= 0xD800 && character < 0xE000)) return {};
  if (toUnicode_) return toUnicode_->GetCodeOfUnicode(character);
  return character <= 0xFFFF ? EncodeUnicodeByEncoding(static_cast<char16_t>(character)) : std::string();
}

float FontResource::GetSpaceWidth() {
  std::lock_guard lock(cacheMutex_);
  if (spaceWidth_ == 0) spaceWidth_ = GetWidth(EncodeUnicode(u' '));
  return spaceWidth_;
}

// The encodings' code space is that of UTF-16 units; beyond it only the ToUnicode map answers.
bool FontResource::CanEncode(char32_t character) const { return character <= 0xFFFF || CanEncodeUnicode(character); }

std::set<std::string> FontResource::GetFontNames() const { return {}; }

bool FontResource::IsVertical() const { return false; }

bool FontResource::IsType3() const { return false; }

void FontResource::UpdateGlyphDescription(PageRepository&) {
  throw std::logic_error("UpdateGlyphDescription called for non Type3 font.");
}

Math::Rectangle FontResource::PhraseBounds(const Graphics::Geometry* outline, const Math::Matrix& textMatrix,
                                           const Math::Matrix& elementMatrix) {
  if (!outline) return Math::Rectangle(0.0f, 0.0f, 0.0f, 0.0f);
  Graphics::Matrix transform;
  ToGraphicsMatrix(transform, textMatrix.GetInverse() * elementMatrix);
  return ToNormalizedRect(outline->GetBound(transform));
}

Math::Rectangle FontResource::GetPhraseBounds(const CPhrase& phrase) {
  const auto outline = GetPhraseOutline(phrase);
  return PhraseBounds(outline.get(), phrase.GetTextState().textMatrix, phrase.GetParams().matrix);
}

namespace {

// The phrase's fill or stroke brush. A phrase draws on the target in the space its element matrix
// starts from, unlike a path drawn under that matrix: a pattern is laid out from the target's space
// as it stands, and a shading pattern's BBox also clips the target until its state is restored.
void PhraseBrush(const DrawContext& context, const GraphicsStateParams& params, bool stroke,
                 std::shared_ptr<Graphics::Brush>& out) {
  if (stroke) {
    params.GetStrokeBrush(out, context, params.matrix, true);
  } else {
    params.GetFillBrush(out, context, params.matrix, true);
  }
}

// On a target that keeps text as text, a filled phrase goes as its glyphs with their Unicode
// text; false, with nothing drawn, for any other drawing.
bool DrawGlyphRun(const DrawContext& context, const CPhrase& phrase, const std::shared_ptr<FreeTypeFace>& face,
                  const std::shared_ptr<Graphics::Geometry>& outline) {
  const auto& target = context.GetTarget();
  auto* runs = dynamic_cast<Graphics::GlyphRunTarget*>(target.get());
  if (!runs) return false;
  Graphics::GlyphRun run;
  run.font = face ? face->GetGlyphFont() : nullptr;
  if (!run.font) return false;
  const GraphicsStateParams& params = phrase.GetParams();
  Graphics::RenderStateGuard guard(target);
  std::shared_ptr<Graphics::Brush> fill;
  PhraseBrush(context, params, false, fill);
  if (!fill) return false;
  // Every character is a glyph, a space too: its text keeps the words apart.
  const TextChars& chars = phrase.GetChars();
  run.glyphs.reserve(chars.size());
  std::size_t next = 0;
  Graphics::Matrix matrix;
  ForEachPhraseGlyph(
      phrase, [](std::uint32_t glyph) { return std::optional<std::uint32_t>(glyph); },
      [&](std::optional<std::uint32_t> glyph, const Math::Matrix& glyphMatrix) {
        run.glyphs.push_back({*glyph, ToGraphicsMatrix(matrix, glyphMatrix), chars[next++].Text()});
      });
  run.outline = outline;
  target->MultiplyTransform(ToGraphicsMatrix(matrix, phrase.GetTextState().textMatrix.GetInverse() * params.matrix));
  runs->FillGlyphRun(run, fill);
  return true;
}

// Whether a glyph's device box lies wholly above or below rows [top, bottom), with the margin
// that the skipping of whole elements keeps (coverage reaches about a pixel beyond the box).
bool OutsideRows(const Graphics::Rect<float>& box, int top, int bottom) {
  constexpr float kMargin = 2.0f;
  if (!std::isfinite(box.top) || !std::isfinite(box.bottom)) return false;
  const float high = std::min(box.top, box.bottom), low = std::max(box.top, box.bottom);
  return low + kMargin < static_cast<float>(top) || high - kMargin > static_cast<float>(bottom);
}

}  // namespace

void FontResource::DrawPhraseOutline(const DrawContext& context, const CPhrase& phrase) {
  int mode = phrase.GetTextState().renderMode & 3;
  // A singular text matrix shows nothing (its element matrix is singular too).
  if (mode == 3 || !context.GetTarget() || !IsInvertible(phrase.GetTextState().textMatrix)) return;
  if (phrase.GetTextState().renderMode == 0 && DrawGlyphFills(context, phrase)) return;
  const auto outline = GetPhraseOutline(phrase);
  if (!outline || outline->IsEmpty()) return;
  outline->SetFillRule(Graphics::FillRule::NonZero);
  if ((mode == 0 || mode == 2) && DrawGlyphRun(context, phrase, GetPhraseFace(), outline)) {
    if (mode == 0) return;
    // Filled and stroked: the stroke goes over the glyphs shown as text, as it goes over a fill.
    mode = 1;
  }
  const GraphicsStateParams& params = phrase.GetParams();
  const auto& target = context.GetTarget();
  const auto fine = FineSmallText(*target, phrase, outline);
  // The fill and the stroke each under their own state: a shading pattern clips to its BBox the
  // paint it gives alone.
  for (const int paint : {0, 1}) {
    if (mode != 2 && mode != paint) continue;
    Graphics::RenderStateGuard guard(target);
    std::shared_ptr<Graphics::Brush> brush;
    PhraseBrush(context, params, paint == 1, brush);
    SnapBaseline(*target, phrase);
    DrawOutline(context, fine, phrase.GetTextState().textMatrix, params.matrix, paint, paint == 0 ? brush : nullptr,
                paint == 1 ? brush : nullptr, params.lineWidth, params.GetStrokeParameters());
  }
}

bool FontResource::DrawGlyphFills(const DrawContext& context, const CPhrase& phrase) {
  const auto& target = context.GetTarget();
  if (!dynamic_cast<Graphics::BitmapRenderTarget*>(target.get())) return false;
  const std::shared_ptr<FreeTypeFace> face = GetPhraseFace();
  if (!face) return false;
  const GraphicsStateParams& params = phrase.GetParams();
  std::shared_ptr<Graphics::Brush> fill;
  params.GetFillBrush(fill, context, Math::Matrix());
  if (!fill || fill->GetType() != Graphics::Brush::Type::Solid) return false;
  const bool fine = IsSmallText(*target, phrase);
  Graphics::RenderStateGuard guard(target);
  SnapBaseline(*target, phrase);
  // Each glyph is placed by the target's transform after the snap times its own matrix: that
  // product's left side is read back once, as setting it and multiplying per glyph would give.
  target->SetTransform(target->GetTransform());
  const Graphics::Matrix base = target->GetTransform();
  const Math::Matrix local = phrase.GetTextState().textMatrix.GetInverse() * params.matrix;
  // A band of rows places only the glyphs that reach it: a line across two bands is drawn in
  // both, each glyph in one of them as a rule.
  int top = 0, bottom = 0;
  const bool band = target->GetWrittenRows(top, bottom);
  Graphics::Matrix transform;
  ForEachPhraseGlyph(
      phrase, [&face, fine](std::uint32_t glyph) { return face->GetGlyphFill(glyph, fine); },
      [&](std::shared_ptr<Graphics::Geometry> outline, const Math::Matrix& glyphMatrix) {
        if (outline->IsEmpty()) return;
        const Graphics::Matrix placed = base * ToGraphicsMatrix(transform, glyphMatrix * local);
        if (band && OutsideRows(outline->GetBound(placed), top, bottom)) return;
        target->SetTransform(placed);
        target->FillGeometry(std::move(outline), fill);
      });
  return true;
}

bool FontResource::IsSmallText(Graphics::RenderTarget& target, const CPhrase& phrase) {
  // Below this many pixels to the em, stems are about a pixel wide or less: eight samples across
  // a pixel round a 0.4-pixel stem to 0.375 or 0.5 of it, and it reads pale or blotched.
  constexpr double kSmallEm = 20;
  if (!dynamic_cast<Graphics::BitmapRenderTarget*>(&target)) return false;
  const auto element = phrase.GetParams().matrix.GetElements();
  const double elementArea = static_cast<double>(element.a) * element.d - static_cast<double>(element.b) * element.c;
  const double em = phrase.GetTextState().font.GetSize() *
                    std::sqrt(std::fabs(elementArea * static_cast<double>(target.GetTransform().GetDeterminant())));
  return std::isfinite(em) && em > 0 && em < kSmallEm;
}

std::shared_ptr<Graphics::Geometry> FontResource::FineSmallText(Graphics::RenderTarget& target, const CPhrase& phrase,
                                                                const std::shared_ptr<Graphics::Geometry>& outline) {
  if (!IsSmallText(target, phrase)) return outline;
  // A copy, so that the outline shared with other drawings keeps its own setting.
  auto fine = std::make_shared<Graphics::Geometry>(*outline);
  fine->SetFineCoverage(true);
  return fine;
}

void FontResource::SnapBaseline(Graphics::RenderTarget& target, const CPhrase& phrase) {
  const Math::Matrix& textMatrix = phrase.GetTextState().textMatrix;
  const auto* font = phrase.GetTextState().font.GetFont().get();
  // Pixels only: a vector surface keeps the exact place.
  if ((font && font->IsVertical()) || !dynamic_cast<Graphics::BitmapRenderTarget*>(&target)) return;
  Graphics::Matrix local;
  ToGraphicsMatrix(local, textMatrix.GetInverse() * phrase.GetParams().matrix);
  const Graphics::Matrix device = target.GetTransform() * local;
  // Only text that runs along the pixel rows, upright or mirrored.
  if (device.b != 0 || device.c != 0) return;
  const auto t = textMatrix.GetElements();
  if (t.b != 0 || t.c != 0) return;
  const float y = device.TransformPoint(Graphics::Point<float>(t.e, t.f)).y;
  if (!std::isfinite(y)) return;
  target.SetTransform(Graphics::Matrix(1, 0, 0, 1, 0, std::floor(y) - y) * target.GetTransform());
}

void FontResource::DrawOutline(const DrawContext& context, const std::shared_ptr<Graphics::Geometry>& outline,
                               const Math::Matrix& textMatrix, const Math::Matrix& elementMatrix,
                               std::int32_t renderMode, const std::shared_ptr<Graphics::Brush>& fill,
                               const std::shared_ptr<Graphics::Brush>& stroke, float lineWidth,
                               const Graphics::StrokeParameters& strokeParameters) {
  const auto& target = context.GetTarget();
  if (!target || !outline) return;
  const int mode = renderMode & 3;
  if (mode == 3) return;
  Graphics::RenderStateGuard guard(target);
  Graphics::Matrix transform;
  target->MultiplyTransform(ToGraphicsMatrix(transform, textMatrix.GetInverse() * elementMatrix));
  if (mode == 0 || mode == 2) target->FillGeometry(outline, fill);
  if (mode == 1 || mode == 2) target->StrokeGeometry(outline, stroke, lineWidth, strokeParameters);
}

}  // namespace Core
