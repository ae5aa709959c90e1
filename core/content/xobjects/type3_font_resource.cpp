#include "core/content/xobjects/type3_font_resource.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/scaled_stencil_mask.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/page_element_sequence_builder.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_chars.h"
#include "core/content/xobjects/type3_glyph_drawings.h"
#include "core/document/document/repository.h"
#include "core/fonts/base/dictionary_getters.h"
#include "core/fonts/base/font_factory.h"
#include "core/fonts/base/text_state.h"
#include "core/fonts/encodings/character_encodings.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/parsers/content_stream_parser.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/glyph_font.h"
#include "graphics/glyph_mask.h"
#include "graphics/glyph_run_target.h"
#include "graphics/render_state_guard.h"
#include "graphics/render_target.h"

namespace Core {

namespace {

// Producers of bitmap Type 3 fonts name glyph N "aN" without a ToUnicode map; as other readers
// do, such a name off the glyph list stands for the character N (printable ones only).
std::uint16_t NumberedNameUnicode(std::string_view name) {
  constexpr std::uint32_t kFirstPrintable = 0x20;
  constexpr std::size_t kMostDigits = 5;
  if (name.size() < 3 || name.size() > 1 + kMostDigits || name.front() != 'a') return 0;
  std::uint32_t value = 0;
  for (const char c : name.substr(1)) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (value < kFirstPrintable || value > 0xFFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return static_cast<std::uint16_t>(value);
}

// The Type 3 fonts whose glyphs this thread is drawing: a glyph that shows its own font draws
// nothing inside itself, and nesting through other Type 3 fonts stops at this depth.
constexpr std::size_t kMaxNesting = 16;
thread_local std::vector<const Type3FontResource*> drawing;
// The Type 3 fonts whose procedures this thread is parsing.
thread_local std::vector<const Type3FontResource*> parsing;

bool IsDelimiter(char c) { return std::strchr("()<>[]{}/%", c) != nullptr; }
bool IsWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// The six operands of d1 when it is the procedure's first operator; nothing for d0, for a
// procedure that starts otherwise (a q before d1 among them) or for d1 with other operands.
std::optional<std::array<float, 4>> DeclaredBounds(const std::string& content) {
  std::vector<float> operands;
  std::size_t i = 0;
  while (i < content.size()) {
    const char c = content[i];
    if (IsWhite(c)) {
      ++i;
    } else if (c == '%') {
      while (i < content.size() && content[i] != '\n' && content[i] != '\r') ++i;
    } else if (IsDelimiter(c)) {
      return std::nullopt;
    } else {
      const std::size_t start = i;
      while (i < content.size() && !IsWhite(content[i]) && !IsDelimiter(content[i])) ++i;
      const std::string token = content.substr(start, i - start);
      char* end = nullptr;
      const float number = std::strtof(token.c_str(), &end);
      if (end == token.c_str() + token.size()) {
        operands.push_back(number);
        continue;
      }
      if (token != "d1" || operands.size() != 6) return std::nullopt;
      return std::array<float, 4>{operands[2], operands[3], operands[4], operands[5]};
    }
  }
  return std::nullopt;
}

// Whether a procedure sets a colour of its own (without one it paints in the text's colour). Strings
// and inline image data are passed over.
bool SetsOwnColour(const std::string& content) {
  static const char* const kColourOperators[] = {"g", "G", "rg", "RG", "k", "K", "cs", "CS", "sc", "SC", "scn", "SCN"};
  std::size_t i = 0;
  while (i < content.size()) {
    const char c = content[i];
    if (c == '(') {
      int depth = 0;
      for (; i < content.size(); ++i) {
        if (content[i] == '\\') {
          ++i;
        } else if (content[i] == '(') {
          ++depth;
        } else if (content[i] == ')' && --depth == 0) {
          break;
        }
      }
      ++i;
    } else if (c == '%') {
      while (i < content.size() && content[i] != '\n' && content[i] != '\r') ++i;
    } else if (c == '/') {
      // A name, such as the /G of an inline image's colour space, is no operator.
      for (++i; i < content.size() && !IsWhite(content[i]) && !IsDelimiter(content[i]);) ++i;
    } else if (IsWhite(c) || IsDelimiter(c)) {
      ++i;
    } else {
      const std::size_t start = i;
      while (i < content.size() && !IsWhite(content[i]) && !IsDelimiter(content[i])) ++i;
      const std::string_view token(content.data() + start, i - start);
      if (token == "ID") {
        // The data runs to an EI between white space.
        std::size_t end = i;
        while ((end = content.find("EI", end + 1)) != std::string::npos) {
          if (IsWhite(content[end - 1]) && (end + 2 == content.size() || IsWhite(content[end + 2]))) break;
        }
        if (end == std::string::npos) return false;
        i = end + 2;
        continue;
      }
      for (const char* op : kColourOperators) {
        if (token == op) return true;
      }
    }
  }
  return false;
}

// A procedure's data. Threads that select a font together each parse it, and reading a stream
// loads and then lets go of the data held by its shared object: the reads take turns, so that
// one thread never lets go of data another is still copying. Nothing else is locked inside.
std::string ReadProcedure(const PDFObjectReference& reference, PDFFile* file) {
  static std::mutex reading;
  std::lock_guard guard(reading);
  return GatherContent(reference, file);
}

// The device bounds of a glyph-space box's corners, relative to the glyph origin.
std::array<double, 4> DeviceExtent(const std::array<float, 4>& box, const Graphics::Matrix& m) {
  std::array<double, 4> extent = {0, 0, 0, 0};
  bool first = true;
  for (const float x : {box[0], box[2]}) {
    for (const float y : {box[1], box[3]}) {
      const double dx = static_cast<double>(m.a) * x + static_cast<double>(m.c) * y;
      const double dy = static_cast<double>(m.b) * x + static_cast<double>(m.d) * y;
      if (first || dx < extent[0]) extent[0] = dx;
      if (first || dy < extent[1]) extent[1] = dy;
      if (first || dx > extent[2]) extent[2] = dx;
      if (first || dy > extent[3]) extent[3] = dy;
      first = false;
    }
  }
  return extent;
}

// A drawn glyph's alpha as the coverage its fill is laid through.
Graphics::GlyphMask CoverageOf(Graphics::Bitmap& pixels) {
  Graphics::GlyphMask mask;
  const Graphics::Size<int> size = pixels.GetSize();
  mask.width = size.width;
  mask.height = size.height;
  mask.paint.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  const Graphics::LockedData data = pixels.Lock(nullptr, Graphics::LockMode::Read);
  for (int row = 0; row < size.height; ++row) {
    const auto* line =
        reinterpret_cast<const std::uint32_t*>(data.data + static_cast<std::ptrdiff_t>(row) * data.stride);
    std::uint8_t* paint = mask.paint.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(size.width);
    for (int x = 0; x < size.width; ++x) paint[x] = static_cast<std::uint8_t>(line[x] >> 24);
  }
  pixels.Unlock();
  return mask;
}

// The coverage again as a bitmap whose alpha it is, for a target that lays it as a shape mask.
std::shared_ptr<Graphics::Bitmap> AlphaBitmapOf(const Graphics::GlyphMask& mask) {
  auto pixels = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(mask.width, mask.height),
                                                   Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  const Graphics::LockedData data = pixels->Lock(nullptr, Graphics::LockMode::Write);
  for (int row = 0; row < mask.height; ++row) {
    auto* line = reinterpret_cast<std::uint32_t*>(data.data + static_cast<std::ptrdiff_t>(row) * data.stride);
    const std::uint8_t* paint =
        mask.paint.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(mask.width);
    // Premultiplied white at the coverage's alpha.
    for (int x = 0; x < mask.width; ++x) line[x] = paint[x] * 0x01010101u;
  }
  pixels->Unlock();
  return pixels;
}

}  // namespace

std::atomic<std::int64_t> Type3FontResource::serialCounter_{0};

Type3FontResource::Type3FontResource(CFree_Type* freeType)
    : SimpleFontResource(freeType), serial_(serialCounter_.fetch_add(1)) {
  for (auto& glyph : glyphOfCode_) glyph.store(kUnknownGlyph, std::memory_order_relaxed);
}

Type3FontResource::~Type3FontResource() = default;

std::function<std::shared_ptr<FontResource>(CFree_Type*)> Type3FontResource::Constructor() {
  return [](CFree_Type* freeType) { return std::make_shared<Type3FontResource>(freeType); };
}

void Type3FontResource::AddConstructor(FontConstructors& constructors) { constructors.type3 = Constructor(); }

std::int64_t Type3FontResource::GetConstructedCount() { return serialCounter_.load(); }

std::string Type3FontResource::MakeName() const { return "Type3_" + std::to_string(serial_); }

void Type3FontResource::ClearProcedures() {
  std::lock_guard guard(glyphLock_);
  procedures_.clear();
  resources_.reset();
}

void Type3FontResource::ReleaseData() {
  SimpleFontResource::ReleaseData();
  ClearProcedures();
}

void Type3FontResource::LoadFontProgram(const PDFObjectDictionary& font, Repository* repository,
                                        const std::shared_ptr<FontDescription>&) {
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  repository_ = repository;
  ClearProcedures();
  fontBox_ = DictionaryGetters::GetArray(font, file, "FontBBox").GetRectangle(file);
  fontMatrix_ = DictionaryGetters::GetArray(font, file, "FontMatrix").GetMatrix(file);
  const PDFObjectDictionary& charProcs = DictionaryGetters::GetDictionary(font, file, "CharProcs");
  std::vector<std::pair<std::string, std::shared_ptr<PDFObjectReference>>> procedures;
  for (const auto& [name, value] : charProcs) {
    procedures.emplace_back(name, std::make_shared<PDFObjectReference>(value->ExpectReference()));
  }
  std::shared_ptr<const PDFObject> resources;
  if (const PDFObject* entry = DictionaryGetters::Lookup(font, "Resources")) {
    const PDFObject* resolved = entry->Resolve(file);
    if (resolved && resolved->GetType() != EPOT_Null) {
      if (resolved->GetType() != EPOT_Dictionary) throw CFont_Exception(ObjectError::WrongKind, "Bad object type");
      resources = resolved->Clone();
    }
  }
  std::lock_guard guard(glyphLock_);
  procedures_ = std::move(procedures);
  resources_ = std::move(resources);
}

void Type3FontResource::LoadEncoding(const std::shared_ptr<FontDescription>& description, const PDFObject& encoding,
                                     IObjectSource* file) {
  SetEncoding(ReadEncoding(description, encoding, file));
  for (auto& glyph : glyphOfCode_) glyph.store(kUnknownGlyph, std::memory_order_relaxed);
  baseEncoding_ = &Empty();
  const PDFObject* value = encoding.Resolve(file);
  if (value && value->GetType() == EPOT_Dictionary) {
    const PDFObject* base = static_cast<const PDFObjectDictionary&>(*value).Get("BaseEncoding");
    if (base) base = base->Resolve(file);
    if (base && base->GetType() == EPOT_Name) {
      baseEncoding_ = &GetNamedEncoding(static_cast<const PDFObjectName&>(*base).GetName(), GetAllowedBaseEncodings());
    }
  }
}

std::uint16_t Type3FontResource::DecodeUnicodeByEncoding(std::string_view code) const {
  if (const std::uint16_t unit = SimpleFontResource::DecodeUnicodeByEncoding(code)) return unit;
  if (const std::string* own = FindGlyphName(GetEncoding(), GetCode(code))) {
    if (const std::uint16_t unit = NumberedNameUnicode(*own)) return unit;
  }
  const std::string* name = FindGlyphName(*baseEncoding_, GetCode(code));
  if (!name) return 0;
  return CharacterEncodings::Instance()->FindUnicode(*name).value_or(0);
}

void Type3FontResource::LoadBuiltinEncoding(const std::shared_ptr<FontDescription>&) {
  throw CFont_Exception(ObjectError::CannotLoad, "Type3 font hasn't standard encoding.");
}

float Type3FontResource::MeasureAscent() const {
  if (GetDescription() && GetDescription()->Ascent != 0) return GlyphableFontResource::MeasureAscent();
  Math::Point point(0, fontBox_.top);
  return fontMatrix_.TransformPoint(point).y;
}

float Type3FontResource::MeasureDescent() const {
  if (GetDescription() && GetDescription()->Descent != 0) return GlyphableFontResource::MeasureDescent();
  Math::Point point(0, fontBox_.bottom);
  return fontMatrix_.TransformPoint(point).y;
}

FontFamily Type3FontResource::GetFamily() {
  return CachedFamily([this] {
    FontFamily family;
    if (const auto& description = GetDescription()) {
      family.name = !description->FontFamily.empty() ? description->FontFamily : description->FontName;
    } else {
      family.name = MakeName();
    }
    family.programKind = GetProgramKind();
    return family;
  });
}

void Type3FontResource::MakeChars(std::string_view codes, const TextState& state, Math::Matrix& textMatrix,
                                  TextChars& chars) {
  chars.reserve(chars.size() + codes.size(), chars.Codes().size() + codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    chars.Append(state, this, codes.substr(i, 1));
    chars[chars.size() - 1].AdvanceMatrix(state, textMatrix);
  }
}

std::string Type3FontResource::JoinCodes(const TextChars& chars) const { return std::string(chars.Codes()); }

std::int32_t Type3FontResource::FindGlyph(const std::string& name) const {
  // Once made the table never changes: parsing reads it for every character, and a lock taken
  // so would be written by every worker parsing beside the others drawing.
  std::unique_lock guard(glyphLock_, std::defer_lock);
  if (!glyphsMade_.load(std::memory_order_acquire)) guard.lock();
  const auto found = std::lower_bound(glyphs_.begin(), glyphs_.end(), name,
                                      [](const Glyph& glyph, const std::string& key) { return glyph.name < key; });
  if (found == glyphs_.end() || found->name != name) return static_cast<std::int32_t>(glyphs_.size());
  return static_cast<std::int32_t>(found - glyphs_.begin());
}

std::int32_t Type3FontResource::GetGlyphIndex(std::string_view code) const {
  // The index depends on the code's byte alone, and once the table is made never changes.
  const bool made = glyphsMade_.load(std::memory_order_acquire);
  std::atomic<std::int32_t>& known = glyphOfCode_[GetCode(code)];
  if (made) {
    const std::int32_t index = known.load(std::memory_order_relaxed);
    if (index != kUnknownGlyph) return index;
  }
  std::string name = GetGlyphName(code);
  if (name.empty()) name = ".notdef";
  const std::int32_t index = FindGlyph(name);
  if (made) known.store(index, std::memory_order_relaxed);
  return index;
}

std::shared_ptr<PageElementSequence> Type3FontResource::GetGlyph(std::int32_t index) const {
  std::lock_guard guard(glyphLock_);
  if (index < 0 || static_cast<std::size_t>(index) >= glyphs_.size()) return nullptr;
  return glyphs_[static_cast<std::size_t>(index)].sequence;
}

std::size_t Type3FontResource::GetGlyphCount() const {
  std::lock_guard guard(glyphLock_);
  return glyphs_.size();
}

void Type3FontResource::UpdateGlyphDescription(PageRepository& repository) {
  std::vector<std::pair<std::string, std::shared_ptr<PDFObjectReference>>> procedures;
  std::shared_ptr<const PDFObject> resourcesObject;
  {
    std::lock_guard guard(glyphLock_);
    if (!glyphs_.empty()) return;
    procedures = procedures_;
    resourcesObject = resources_;
  }
  if (std::find(parsing.begin(), parsing.end(), this) != parsing.end()) {
    throw CFont_Exception(ObjectError::CannotLoad, "Type3 font glyph procedure selects its own font.");
  }
  parsing.push_back(this);
  struct Pop {
    ~Pop() { parsing.pop_back(); }
  } pop;
  // Parsed without holding a lock (parsing takes the document repository's), into maps of this
  // parse's own: threads that select the font together each parse, and the first table made is
  // kept with the maps its elements were named through.
  std::shared_ptr<PageRepository> own;
  if (resourcesObject) {
    // The font's maps lend the store without owning it: the store owns the font.
    own = std::make_shared<PageRepository>(std::shared_ptr<Repository>(std::shared_ptr<Repository>(), repository_));
    own->LoadResources(resourcesObject.get());
  }
  PageRepository& resources = own ? *own : repository;
  std::vector<Glyph> glyphs;
  glyphs.reserve(procedures.size());
  for (const auto& [name, reference] : procedures) {
    auto sequence = std::make_shared<PageElementSequence>();
    BitmapBounds bounds;
    bool ownColour = false;
    try {
      // One read of the data serves the elements and the declared box, so that they agree.
      const std::string content = ReadProcedure(*reference, resources.GetFile());
      if (!content.empty()) {
        PageElementSequenceBuilder builder(*sequence, resources);
        ContentStreamParser::Parse(content, builder);
        builder.Finish();
      }
      bounds = DeclaredBounds(content);
      ownColour = !bounds && SetsOwnColour(content);
    } catch (const std::exception&) {
      // A procedure that cannot be read draws nothing; the other glyphs stay.
      sequence = std::make_shared<PageElementSequence>();
    }
    glyphs.push_back({name, std::move(sequence), bounds, ownColour});
  }
  const CachedBoxes cachedBoxes = MakeCachedBoxes(glyphs);
  std::lock_guard guard(glyphLock_);
  if (!glyphs_.empty()) return;
  glyphs_ = std::move(glyphs);
  cachedBoxes_ = cachedBoxes;
  glyphResources_ = std::move(own);
  if (!glyphs_.empty()) glyphsMade_.store(true, std::memory_order_release);
}

const Type3FontResource::Glyph* Type3FontResource::GlyphAt(std::int32_t index) const {
  // A table made is never changed again, so its entries stay where they are.
  std::unique_lock guard(glyphLock_, std::defer_lock);
  if (!glyphsMade_.load(std::memory_order_acquire)) guard.lock();
  return index >= 0 && static_cast<std::size_t>(index) < glyphs_.size() ? &glyphs_[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

Type3FontResource::CachedBoxes Type3FontResource::MakeCachedBoxes(const std::vector<Glyph>& glyphs) const {
  // As DrawCached sizes a glyph's bitmap: its own declared box, else the font box, else a
  // declared box of no area.
  const bool hasFontBox = fontBox_.GetWidth() != 0 && fontBox_.GetHeight() != 0;
  const std::array<float, 4> fontBox{fontBox_.left, fontBox_.bottom, fontBox_.right, fontBox_.top};
  CachedBoxes boxes;
  bool first = true;
  for (const Glyph& glyph : glyphs) {
    if (!glyph.sequence || glyph.sequence->GetCount() == 0) continue;
    const bool hasOwnBox =
        glyph.bounds && (*glyph.bounds)[0] != (*glyph.bounds)[2] && (*glyph.bounds)[1] != (*glyph.bounds)[3];
    if (!hasFontBox && !glyph.bounds) return {};
    std::array<float, 4> box = hasOwnBox || !hasFontBox ? *glyph.bounds : fontBox;
    if (box[0] > box[2]) std::swap(box[0], box[2]);
    if (box[1] > box[3]) std::swap(box[1], box[3]);
    for (const float v : box) {
      if (!std::isfinite(v)) return {};
    }
    if (first) {
      boxes.box = box;
      first = false;
    } else {
      boxes.box = {std::min(boxes.box[0], box[0]), std::min(boxes.box[1], box[1]), std::max(boxes.box[2], box[2]),
                   std::max(boxes.box[3], box[3])};
    }
  }
  boxes.known = true;
  return boxes;
}

bool Type3FontResource::MissesWrittenRows(Graphics::RenderTarget& target, const CPhrase& phrase,
                                          const Math::Matrix& glyphMatrix, const Graphics::Matrix& start) const {
  int writtenTop = 0, writtenBottom = 0;
  if (!target.GetWrittenRows(writtenTop, writtenBottom)) return false;
  if (!glyphsMade_.load(std::memory_order_acquire) || !cachedBoxes_.known) return false;
  // Each glyph's device transform has the linear part of the phrase's start and its origin on
  // the line through the start's origin along the text's x direction, at its advance.
  const Math::Matrix& element = phrase.GetParams().matrix;
  Graphics::Matrix transform;
  const Graphics::Matrix atStart = start * ToGraphicsMatrix(transform, glyphMatrix * element);
  for (const float v : {atStart.a, atStart.b, atStart.c, atStart.d, atStart.e, atStart.f})
    if (!std::isfinite(v)) return false;
  // The device image of the text's x direction.
  const Math::MatrixElements e = element.GetElements();
  const double alongX = static_cast<double>(start.a) * e.a + static_cast<double>(start.c) * e.b;
  const double along = static_cast<double>(start.b) * e.a + static_cast<double>(start.d) * e.b;
  // The advances' least and greatest sums, where the glyphs' origins lie.
  const TextChars& chars = phrase.GetChars();
  float advance = 0, least = 0, most = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    advance += chars.WidthAt(i);
    least = std::min(least, advance);
    most = std::max(most, advance);
  }
  const double originLow = atStart.f + std::min(along * least, along * most);
  const double originHigh = atStart.f + std::max(along * least, along * most);
  const double originLeft = atStart.e + std::min(alongX * least, alongX * most);
  const double originRight = atStart.e + std::max(alongX * least, alongX * most);
  // Well inside the origins DrawCached draws from the cache.
  constexpr double kFarthestOrigin = 1e6;
  for (const double v : {originLow, originHigh, originLeft, originRight})
    if (!(std::fabs(v) < kFarthestOrigin)) return false;
  const std::array<double, 4> extent = DeviceExtent(cachedBoxes_.box, atStart);
  // Every glyph's bitmap is no larger than the box's (a pixel of room each way for rounding), so
  // every glyph is cached.
  const double width = std::ceil(extent[2]) - std::floor(extent[0]) + 5;
  const double height = std::ceil(extent[3]) - std::floor(extent[1]) + 5;
  if (!(width * height <= static_cast<double>(kMaxCachedPixels))) return false;
  // A bitmap's rows run from a pixel above its box's to two below, from the whole pixel of its
  // origin or the next; two more pixels of room each way for rounding.
  constexpr double kRoom = 2;
  const double highest = originLow - 1 + std::floor(extent[1]) - 1 - kRoom;
  const double lowest = originHigh + 1 + std::ceil(extent[3]) + 2 + kRoom;
  return lowest <= writtenTop || highest >= writtenBottom;
}

Math::Rectangle Type3FontResource::GetPhraseBounds(const CPhrase& phrase) {
  return const_cast<CPhrase&>(phrase).GetBoundingRect();
}

std::shared_ptr<Graphics::Geometry> Type3FontResource::GetPhraseOutline(const CPhrase&) {
  return std::make_shared<Graphics::Geometry>();
}

bool Type3FontResource::IsDrawnAsBitmap(const BitmapBounds& bounds, const Graphics::Matrix& toDevice,
                                        FontBoxExtent& memo) const {
  return bounds && IsDrawnAsBitmap(DeviceExtent(*bounds, toDevice), toDevice, memo);
}

bool Type3FontResource::IsDrawnAsBitmap(const std::array<double, 4>& glyph, const Graphics::Matrix& toDevice,
                                        FontBoxExtent& memo) const {
  const double x = toDevice.e, y = toDevice.f;
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  if (!memo.made || memo.a != toDevice.a || memo.b != toDevice.b || memo.c != toDevice.c || memo.d != toDevice.d) {
    // Without a font box, a box around the origin stands in for it.
    memo.extent = {-5, -30, 25, 15};
    if (fontBox_.left != 0 || fontBox_.bottom != 0 || fontBox_.right != 0 || fontBox_.top != 0) {
      memo.extent = DeviceExtent({fontBox_.left, fontBox_.bottom, fontBox_.right, fontBox_.top}, toDevice);
    }
    memo = FontBoxExtent{toDevice.a, toDevice.b, toDevice.c, toDevice.d, true, memo.extent};
  }
  const std::array<double, 4>& box = memo.extent;
  const double left = std::floor(box[0]) - 2, top = std::floor(box[1]) - 2;
  double width = std::ceil(x + box[2]) - std::floor(x + box[0]) + 4;
  double height = std::ceil(y + box[3]) - std::floor(y + box[1]) + 4;
  // A box too large to hold is taken for a wrong one and replaced by a fixed size.
  if (width * height > 100000 || width <= 0 || height <= 0) width = height = 100;
  return glyph[0] >= left && glyph[1] >= top && glyph[2] <= left + width && glyph[3] <= top + height;
}

void Type3FontResource::DrawPhrase(const DrawContext& context, const CPhrase& phrase) {
  const TextState& state = phrase.GetTextState();
  const auto& target = context.GetTarget();
  if (!target || (state.renderMode & 3) == 3) return;
  const float size = state.font.GetSize();
  const Math::Matrix glyphMatrix = fontMatrix_ *
                                   Math::Matrix(size * state.horizontalScaling / 100.0f, 0, 0, size, 0, 0) *
                                   Math::Matrix(1, 0, 0, 1, 0, state.rise);
  // On a target that keeps text as text the glyphs go as glyphs of the font, with their text;
  // what the target cannot show so is drawn here.
  auto* runs = dynamic_cast<Graphics::GlyphRunTarget*>(target.get());
  // The transform at the phrase's start: each glyph's is made from it, as a MultiplyTransform
  // of it would, without saving the whole drawing state for every glyph.
  const Graphics::Matrix start = target->GetTransform();
  // A band that none of the phrase's glyph bitmaps reach: as drawing each glyph would pass it by.
  // Checked before the text's fill is made (which is always a brush, as the cache needs).
  if (!runs && MissesWrittenRows(*target, phrase, glyphMatrix, start)) return;
  if (std::find(drawing.begin(), drawing.end(), this) != drawing.end() || drawing.size() >= kMaxNesting) return;
  drawing.push_back(this);
  struct Pop {
    ~Pop() { drawing.pop_back(); }
  } pop;

  Graphics::RenderStateGuard guard(target);
  std::shared_ptr<Graphics::Brush> textFill;
  // The target is in the space the element matrix starts from: a pattern is laid out from there.
  phrase.GetParams().GetFillBrush(textFill, context, phrase.GetParams().matrix);
  const Math::Matrix& element = phrase.GetParams().matrix;
  // The advance so far, in text space before the element matrix.
  Math::Matrix advance;
  const bool cancel = false;
  Graphics::GlyphRun run;
  if (runs && textFill && state.renderMode <= 2 && IsInvertible(glyphMatrix)) run.font = GetDrawnGlyphFont();
  const Math::Matrix toGlyphSpace = run.font ? glyphMatrix.GetInverse() : Math::Matrix();
  auto boxes = run.font ? std::make_shared<Graphics::Geometry>() : nullptr;
  bool transformSet = false;
  static const BitmapBounds kNoBounds;
  FontBoxExtent memo;
  for (const auto c : phrase.GetChars()) {
    const Math::Matrix full = glyphMatrix * advance * element;
    const Glyph* entry = GlyphAt(c.glyph);
    PageElementSequence* const glyph = entry ? entry->sequence.get() : nullptr;
    const bool ownColour = entry && entry->ownColour;
    const BitmapBounds& bounds = entry ? entry->bounds : kNoBounds;
    if (glyph && run.font && !ownColour && runs->CanShowDrawnGlyph(run.font, static_cast<std::uint32_t>(c.glyph)) &&
        AddBoxOf(bounds, full, *boxes)) {
      Math::Point origin(0, 0);
      Math::Point moved = c.GetAdvance(state);
      toGlyphSpace.TransformPoint(origin);
      toGlyphSpace.TransformPoint(moved);
      Graphics::Matrix matrix;
      run.glyphs.push_back(
          {static_cast<std::uint32_t>(c.glyph), ToGraphicsMatrix(matrix, full), c.Text(), moved.x - origin.x});
    } else if (glyph && glyph->GetCount() > 0) {
      Graphics::Matrix transform;
      target->SetTransform(start * ToGraphicsMatrix(transform, full));
      transformSet = true;
      // As the target holds it.
      Graphics::Matrix toDevice = target->GetTransform();
      if (DrawCached(*target, context, c.glyph, *glyph, toDevice, bounds, ownColour, textFill, memo)) {
        c.AdvanceMatrix(state, advance);
        continue;
      }
      target->PushState();
      const ScaledStencilMask::GlyphScope glyphMasks(ownColour ? nullptr : textFill);
      if (IsDrawnAsBitmap(bounds, toDevice, memo)) {
        // A glyph bitmap is laid with its origin on the pixel the origin falls in.
        toDevice.e = std::floor(toDevice.e);
        toDevice.f = std::floor(toDevice.f);
        target->SetTransform(toDevice);
      }
      DrawContext child = DrawContext::CreateChild(context);
      if (!context.GetClip().IsEmpty() && IsInvertible(full)) {
        child.SetClip(TransformBounds(full.GetInverse(), context.GetClip()));
      }
      glyph->Draw(child, cancel);
      target->PopState();
    }
    c.AdvanceMatrix(state, advance);
  }
  if (transformSet && !run.glyphs.empty()) {
    // Back to the phrase's start state exactly, for the run below.
    target->PopState();
    target->PushState();
  }
  if (!run.glyphs.empty()) {
    run.outline = std::move(boxes);
    runs->FillGlyphRun(run, textFill);
  }
}

bool Type3FontResource::AddBoxOf(const BitmapBounds& bounds, const Math::Matrix& toUser,
                                 Graphics::Geometry& boxes) const {
  std::array<float, 4> box{fontBox_.left, fontBox_.bottom, fontBox_.right, fontBox_.top};
  if (bounds && (*bounds)[0] != (*bounds)[2] && (*bounds)[1] != (*bounds)[3]) box = *bounds;
  if (box[0] == box[2] || box[1] == box[3]) return false;
  std::array<Math::Point, 4> corners{Math::Point(box[0], box[1]), Math::Point(box[2], box[1]),
                                     Math::Point(box[2], box[3]), Math::Point(box[0], box[3])};
  for (Math::Point& corner : corners) {
    toUser.TransformPoint(corner);
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) return false;
  }
  boxes.BeginFigure(Graphics::Point<float>(corners[0].x, corners[0].y));
  for (std::size_t i = 1; i < corners.size(); ++i) boxes.LineTo(Graphics::Point<float>(corners[i].x, corners[i].y));
  boxes.EndFigureClose();
  return true;
}

std::shared_ptr<Graphics::GlyphFont> Type3FontResource::GetDrawnGlyphFont() {
  std::lock_guard guard(glyphLock_);
  if (!drawnGlyphFont_) {
    // The glyphs' own size: the font box's larger side, else the units an em takes under the
    // font matrix.
    const auto m = fontMatrix_.GetElements();
    const double scale = std::sqrt(std::fabs(static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c));
    double units = std::max(std::fabs(fontBox_.GetWidth()), std::fabs(fontBox_.GetHeight()));
    if (!std::isfinite(units) || !(units > 0)) units = 1.0 / scale;
    constexpr double kUsualUnits = 1000;
    if (!std::isfinite(units) || !(units > 0)) units = kUsualUnits;
    drawnGlyphFont_ =
        std::make_shared<Graphics::GlyphFont>(std::make_shared<Type3GlyphDrawings>(*this), static_cast<float>(units));
  }
  return drawnGlyphFont_;
}

bool Type3FontResource::DrawCached(Graphics::RenderTarget& target, const DrawContext& context, std::int32_t index,
                                   PageElementSequence& glyph, const Graphics::Matrix& toDevice,
                                   const BitmapBounds& bounds, bool ownColour,
                                   const std::shared_ptr<Graphics::Brush>& textFill, FontBoxExtent& memo) {
  const auto finite = [](float v) { return std::isfinite(v); };
  if (!finite(toDevice.a) || !finite(toDevice.b) || !finite(toDevice.c) || !finite(toDevice.d) || !finite(toDevice.e) ||
      !finite(toDevice.f) || std::fabs(toDevice.e) > 1e7f || std::fabs(toDevice.f) > 1e7f)
    return false;
  if (!ownColour && !textFill) return false;
  // What the bitmap holds: the glyph's own declared box (d1), which a glyph may not pass; else
  // the font box. Bitmap fonts' boxes are often many times a glyph's size, and the cost of a glyph
  // grows with its bitmap's area. Without either there is nothing to size it by, and the glyph is
  // drawn where it falls.
  const bool hasFontBox = fontBox_.GetWidth() != 0 && fontBox_.GetHeight() != 0;
  const bool hasOwnBox = bounds && (*bounds)[0] != (*bounds)[2] && (*bounds)[1] != (*bounds)[3];
  if (!hasFontBox && !bounds) return false;

  // The origin: on the whole pixel it falls in for a bitmap glyph, else to a quarter pixel.
  double originX = std::floor(toDevice.e), originY = std::floor(toDevice.f);
  int phaseX = 0, phaseY = 0;
  // The glyph's own box on the device, made once for both uses below.
  const std::array<double, 4> glyphExtent = bounds ? DeviceExtent(*bounds, toDevice) : std::array<double, 4>{};
  if (!bounds || !IsDrawnAsBitmap(glyphExtent, toDevice, memo)) {
    phaseX = static_cast<int>(std::lround((toDevice.e - originX) * 4));
    phaseY = static_cast<int>(std::lround((toDevice.f - originY) * 4));
    if (phaseX == 4) {
      originX += 1;
      phaseX = 0;
    }
    if (phaseY == 4) {
      originY += 1;
      phaseY = 0;
    }
  }
  const CacheKey key{index,
                     toDevice.a,
                     toDevice.b,
                     toDevice.c,
                     toDevice.d,
                     static_cast<std::uint8_t>(phaseX),
                     static_cast<std::uint8_t>(phaseY),
                     ownColour};
  // The bitmap's size depends on the key's linear part alone: a glyph too large for the cache is
  // never kept, and is left to be drawn where it falls.
  const std::array<double, 4> extent =
      hasOwnBox || !hasFontBox ? glyphExtent
                               : DeviceExtent({fontBox_.left, fontBox_.bottom, fontBox_.right, fontBox_.top}, toDevice);
  const double left = std::floor(extent[0]) - 1, top = std::floor(extent[1]) - 1;
  const double width = std::ceil(extent[2]) + 2 - left, height = std::ceil(extent[3]) + 2 - top;
  if (!(width * height <= static_cast<double>(kMaxCachedPixels))) return false;
  // Nothing of the glyph reaches a band that none of its bitmap's rows reach. A bitmap font's
  // box is often many times a glyph, so every line reaches every band of a page and its glyphs
  // would otherwise each be looked up and laid once per band.
  int writtenTop = 0, writtenBottom = 0;
  if (target.GetWrittenRows(writtenTop, writtenBottom) &&
      (originY + top + height <= writtenTop || originY + top >= writtenBottom))
    return true;
  const CachedGlyph* cached = cache_.Find(key);
  if (!cached) {
    // Drawn without the cache's lock (a glyph may show another Type 3 font); a thread that drew
    // the same entry meanwhile keeps its own.
    auto made = std::make_shared<CachedGlyph>();
    made->left = static_cast<std::int32_t>(left);
    made->top = static_cast<std::int32_t>(top);
    made->pixels =
        std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(static_cast<int>(width), static_cast<int>(height)),
                                           Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
    auto cell = std::make_shared<Graphics::BitmapRenderTarget>(made->pixels, Graphics::RuntimeMode::Software);
    cell->BeginPaint();
    cell->Clear(0u);
    cell->SetTransform(Graphics::Matrix(toDevice.a, toDevice.b, toDevice.c, toDevice.d,
                                        static_cast<float>(phaseX / 4.0 - left),
                                        static_cast<float>(phaseY / 4.0 - top)));
    {
      const ScaledStencilMask::GlyphScope glyphMasks(ownColour ? nullptr : textFill);
      DrawContext inner(cell);
      inner.SetScreen(context.IsScreen());
      const bool cancel = false;
      glyph.Draw(inner, cancel);
    }
    cell->EndPaint();
    std::size_t bytes = sizeof(CachedGlyph) + made->pixels->GetSize().width * made->pixels->GetSize().height * 4u;
    if (!ownColour) {
      // What the fill is laid through is the drawing's alpha; its colours are not kept.
      made->mask = CoverageOf(*made->pixels);
      made->mask.left = made->left;
      made->mask.top = made->top;
      made->pixels.reset();
      bytes = made->mask.Bytes() + sizeof(CachedGlyph);
    }
    cached = cache_.Store(key, std::move(made), bytes);
  }

  // Laid on device pixels; the target's clip and state apply.
  const int wholeX = static_cast<int>(originX), wholeY = static_cast<int>(originY);
  if (!ownColour && target.FillGlyphMask(cached->mask, wholeX, wholeY, textFill)) return true;
  const float x = static_cast<float>(originX) + static_cast<float>(cached->left);
  const float y = static_cast<float>(originY) + static_cast<float>(cached->top);
  target.PushState();
  struct Pop {
    Graphics::RenderTarget& target;
    ~Pop() { target.PopState(); }
  } pop{target};
  if (ownColour) {
    target.SetTransform(Graphics::Matrix(1, 0, 0, 1, x, y));
    target.SetInterpolationMode(Graphics::InterpolationMode::NearestNeighbor);
    target.DrawBitmap(cached->pixels, 1.0f);
    return true;
  }
  auto shape = std::make_shared<Graphics::BitmapBrush>(AlphaBitmapOf(cached->mask));
  shape->SetTransform(Graphics::Matrix(1, 0, 0, 1, x, y));
  shape->SetInterpolationMode(Graphics::InterpolationMode::NearestNeighbor);
  target.SetShapeMask(shape, Graphics::SoftMaskType::Alpha);
  target.SetTransform(Graphics::Matrix());
  target.FillRectangle(Graphics::Rect<float>(x, y, x + static_cast<float>(cached->mask.width),
                                             y + static_cast<float>(cached->mask.height)),
                       textFill);
  return true;
}

}  // namespace Core
