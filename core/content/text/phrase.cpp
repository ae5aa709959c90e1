#include "core/content/text/phrase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/content/elements/clipping.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/drawing_work_budget.h"
#include "core/content/elements/editable_page_element_visitor.h"
#include "core/content/elements/graphics_state_stack.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/elements/page_element_visitor.h"
#include "core/content/elements/soft_mask_services.h"
#include "core/content/text/text_object.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/base/writer_state_stack.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/geometry.h"
#include "graphics/render_state_guard.h"
#include "graphics/render_target.h"

namespace Core {

namespace {

bool IsString(const PDFObject& object) {
  return object.GetType() == EPOT_Literal || object.GetType() == EPOT_HexString;
}

// Decodes the bytes through the state's font; without a font nothing is shown and the matrix
// stays.
TextChars Decode(std::string_view bytes, const TextState& state, Math::Matrix& textMatrix) {
  TextChars chars;
  if (const auto& font = state.font.GetFont()) font->MakeChars(bytes, state, textMatrix, chars);
  return chars;
}

// A TJ adjustment in thousandths of text space: against the writing direction.
void Adjust(Math::Matrix& textMatrix, float adjustment, const TextState& state) {
  const float size = state.font.GetSize();
  const auto& font = state.font.GetFont();
  if (font && font->IsVertical()) {
    textMatrix.Translate(0.0f, -adjustment / 1000.0f * size, true);
  } else {
    textMatrix.Translate(-adjustment / 1000.0f * size * state.horizontalScaling / 100.0f, 0.0f, true);
  }
}

void WriteLiteral(OutputBuffer& out, std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + 8);
  text.push_back('(');
  for (char c : bytes) {
    switch (c) {
      case '\n': text += "\\n"; break;
      case '\r': text += "\\r"; break;
      case '(':
      case ')':
      case '\\':
        text.push_back('\\');
        text.push_back(c);
        break;
      default: text.push_back(c);
    }
  }
  text += ")Tj\n";
  out.WriteStdString(text);
}

// The placement frame maps a vector without translation, absolute values taken.
Math::Point MapVector(const Math::Matrix& placement, float x, float y) {
  Math::Point vector(x, y);
  placement.TransformSize(vector);
  return vector;
}

// A font's ascent or descent along the placement frame's y.
float MapMetric(const Math::Matrix& placement, float metric) {
  const float y = MapVector(placement, 0.0f, metric).y;
  return metric < 0 ? -y : y;
}

// The font's descent and ascent, lower first: a font whose matrix turns its glyphs upside down
// (bitmap Type 3 fonts shown through a flipped text matrix) has its ascent below its descent, and
// a line laid out from those would move its text by a line's height.
std::pair<float, float> GlyphSpan(const CCore_Font& font) { return std::minmax({font.GetAscent(), font.GetDescent()}); }

Math::Point MapAdvance(const Math::Matrix& placement, float width, float ascent, float descent) {
  const float height = ascent - descent;
  Math::Point advance = MapVector(placement, width, height);
  if (height < 0) advance.y = -advance.y;
  return advance;
}

}  // namespace

CPhrase::CPhrase(TextObject* textObject, const TextState& state, const GraphicsStateParams& params)
    : CPhrase(textObject, std::make_shared<TextState>(state), params) {}

CPhrase::CPhrase(TextObject* textObject, std::shared_ptr<TextState> state, const GraphicsStateParams& params)
    : GraphicsObject(params), textState_(std::move(state)), textObject_(textObject) {}

CPhrase::CPhrase(TextObject* textObject, const Math::Matrix& textMatrix, const TextState& state,
                 const GraphicsStateParams& params)
    : CPhrase(textObject, state, params) {
  EditParams().matrix = textMatrix * params.matrix;
}

CPhrase::CPhrase(TextObject* textObject, const PDFObject& string, Math::Matrix& textMatrix, const TextState& state,
                 const GraphicsStateParams& params)
    : CPhrase(textObject, textMatrix, state, params) {
  try {
    Load_String(string, state, textMatrix);
  } catch (const COperand_Exception&) {
    chars_.clear();
  }
}

CPhrase::CPhrase(const CPhrase& other)
    : GraphicsObject(other), chars_(other.chars_), textState_(other.textState_), textObject_(other.textObject_) {}

CPhrase::~CPhrase() = default;

TextState& CPhrase::EditTextState() {
  if (textState_.use_count() > 1) textState_ = std::make_shared<TextState>(*textState_);
  return *textState_;
}

void CPhrase::Load_String(const PDFObject& string, const TextState& state, Math::Matrix& textMatrix) {
  if (!IsString(string)) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, "Core::CPhrase::Load_String", "Text string");
  }
  chars_ = Decode(static_cast<const PDFObjectString&>(string).GetBytes(), state, textMatrix);
}

std::vector<std::unique_ptr<CPhrase>> CPhrase::GetPhrases(TextObject* textObject, const PDFObjectArray& items,
                                                          Math::Matrix& textMatrix, const TextState& state,
                                                          const GraphicsStateParams& params, std::size_t& skipped) {
  std::vector<std::unique_ptr<CPhrase>> phrases;
  // One state for all the array's phrases.
  std::shared_ptr<TextState> shared;
  float adjustment = 0;
  for (std::size_t i = 0; i < items.Size(); ++i) {
    const PDFObject* item = items.Get(i);
    const auto type = item ? item->GetType() : EPOT_Null;
    if (type == EPOT_Int || type == EPOT_Real) {
      adjustment += static_cast<const PDFObjectNumber*>(item)->AsReal();
    } else if (type == EPOT_Literal || type == EPOT_HexString) {
      const std::string& bytes = static_cast<const PDFObjectString*>(item)->GetBytes();
      if (bytes.empty()) continue;
      if (adjustment != 0) Adjust(textMatrix, adjustment, state);
      adjustment = 0;
      if (!shared) shared = std::make_shared<TextState>(state);
      std::unique_ptr<CPhrase> phrase(new CPhrase(textObject, shared, params));
      phrase->EditParams().matrix = textMatrix * params.matrix;
      phrase->chars_ = Decode(bytes, state, textMatrix);
      phrases.push_back(std::move(phrase));
    } else {
      ++skipped;
    }
  }
  if (adjustment != 0) Adjust(textMatrix, adjustment, state);
  return phrases;
}

std::vector<std::unique_ptr<CPhrase>> CPhrase::GetPhrases(TextObject* textObject, const PDFObjectArray& items,
                                                          Math::Matrix& textMatrix, const TextState& state,
                                                          const GraphicsStateParams& params) {
  std::size_t skipped = 0;
  auto phrases = GetPhrases(textObject, items, textMatrix, state, params, skipped);
  if (skipped != 0) KELO_CORE_THROW(COperand_Exception, ContentError::Operand, "Core::CPhrase::GetPhrases", "Load_TJ");
  return phrases;
}

float CPhrase::GetWidth() const { return chars_.SumWidths(); }

std::wstring CPhrase::GetText() const {
  std::wstring text;
  text.reserve(chars_.size());
  for (const auto c : chars_) {
    text.push_back(c.unicode != 0 ? static_cast<wchar_t>(c.unicode) : L' ');
    for (char32_t more : c.more) text.push_back(static_cast<wchar_t>(more));
  }
  return text;
}

namespace {

// The length of the element matrix's image of the y unit vector.
float YScale(const Math::Matrix& matrix) {
  const Math::LinearPart m = matrix.GetLinearPart();
  return std::sqrt(m.c * m.c + m.d * m.d);
}

}  // namespace

float CPhrase::GetEffectiveFontSize() const {
  return std::abs(textState_->font.GetSize()) * YScale(GetParams().matrix);
}

float CPhrase::PageToTextSize(float pageSize) const {
  const float scale = YScale(GetParams().matrix);
  return scale < 0.00001f ? pageSize : pageSize / scale;
}

void CPhrase::SetEffectiveFontSize(float size) {
  const float current = GetEffectiveFontSize();
  if (current == 0.0f) return;
  EditParams().matrix.Scale(size / current * 100.0f, true);
}

Math::Rectangle CPhrase::GetCharRect(std::size_t index) const {
  float left = 0;
  for (std::size_t i = 0; i < index; ++i) left += chars_[i].width;
  const float right = left + chars_[index].width;
  Math::Rectangle rect(left, textState_->font.GetAscent(), right, textState_->font.GetDescent());
  return GetPlacementMatrix().TransformRectangle(rect);
}

Math::Point CPhrase::GetSpaceSize() const {
  const float height = textState_->font.GetAscent() - textState_->font.GetDescent();
  const auto& font = textState_->font.GetFont();
  const float space = font ? font->GetSpaceWidth() : 0.0f;
  if (space == 0.0f) return Math::Point(0.0f, height);
  const float width = (space * textState_->font.GetSize() + textState_->charSpacing + textState_->wordSpacing) *
                      textState_->horizontalScaling / 100.0f;
  Math::Point size = MapVector(GetPlacementMatrix(), width, height);
  return Math::Point(std::abs(size.x), std::abs(size.y));
}

float CPhrase::GetMaxCharWidth() const { return std::abs(MapVector(GetPlacementMatrix(), chars_.MaxWidth(), 0.0f).x); }

Math::Rectangle CPhrase::GetGlyphBounds() {
  const auto& font = textState_->font.GetFont();
  return font ? font->GetPhraseBounds(*this) : Math::Rectangle();
}

std::shared_ptr<Graphics::Geometry> CPhrase::GetGlyphGeometry() {
  const auto& font = textState_->font.GetFont();
  if (!font || font->IsType3()) return std::make_shared<Graphics::Geometry>();
  return font->GetPhraseOutline(*this);
}

void CPhrase::InsertUnicode(std::size_t index, char32_t unicode) {
  if (index > chars_.size()) throw std::out_of_range("CPhrase::InsertUnicode: index past the characters");
  const auto& font = textState_->font.GetFont();
  if (!font) throw std::logic_error("CPhrase::InsertUnicode: the phrase has no font");
  chars_.Insert(index, TextChar(*textState_, TextChar::EncodeOf(*font, unicode)));
}

void CPhrase::InsertChar(std::size_t index, const TextChar& c) { chars_.Insert(index, c); }

TextChar CPhrase::RemoveChar(std::size_t index) { return chars_.Erase(index); }

void CPhrase::UpdateWidths() {
  // Read in place: a copy took a use of the font for every phrase the text blocks split off.
  const TextState& state = *textState_;
  const FontResource* font = state.font.GetFont().get();
  for (std::size_t i = 0; i < chars_.size(); ++i)
    chars_.SetWidth(i, TextChar::ComputeWidth(state, font, chars_.CodeAt(i)));
}

CPhrase* CPhrase::SplitAt(std::size_t index) {
  if (index > chars_.size()) throw std::out_of_range("CPhrase::SplitAt: index past the characters");
  return SplitAtEach({index}).front();
}

std::vector<CPhrase*> CPhrase::SplitAtEach(const std::vector<std::size_t>& cuts) {
  if (!textObject_) throw std::logic_error("CPhrase::SplitAtEach: the phrase is in no text object");
  // The pieces are made first and the runs moved straight into them: a string of a million words
  // does not hold its runs once more on the way.
  std::vector<std::unique_ptr<CPhrase>> made;
  std::vector<TextChars*> runs;
  made.reserve(cuts.size());
  runs.reserve(cuts.size());
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    made.push_back(CloneEmpty());
    runs.push_back(&made.back()->chars_);
  }
  chars_.MoveRuns(cuts, runs);
  std::vector<TextChars*>().swap(runs);
  UpdateWidths();
  // The pieces share the text state, so the font's metrics are read once for all.
  const float ascent = textState_->font.GetAscent();
  const float descent = textState_->font.GetDescent();
  Math::Point origin = GetOrigin();
  origin.x += MapAdvance(GetPlacementMatrix(), GetWidth(), ascent, descent).x;
  std::vector<CPhrase*> tails;
  tails.reserve(made.size());
  for (std::unique_ptr<CPhrase>& tail : made) {
    tail->UpdateWidths();
    tail->SetOrigin(origin);
    origin = tail->GetOrigin();
    origin.x += MapAdvance(tail->GetPlacementMatrix(), tail->GetWidth(), ascent, descent).x;
    tails.push_back(tail.get());
  }
  textObject_->InsertAfter(this, std::move(made));
  return tails;
}

std::unique_ptr<CPhrase> CPhrase::CloneEmpty() const {
  return std::unique_ptr<CPhrase>(new CPhrase(textObject_, textState_, GetParams()));
}

void CPhrase::SetFillColor(std::shared_ptr<Color> color) { EditParams().fillColor = std::move(color); }

void CPhrase::ClearTextObjectClipping() {
  if (textObject_) textObject_->ClearClipping();
}

std::unique_ptr<CPhrase> CPhrase::CreateFromText(TextObject* textObject, const TextState& state,
                                                 std::shared_ptr<Color> fill, const std::wstring& text) {
  const auto& font = state.font.GetFont();
  if (!font) throw std::logic_error("CPhrase::CreateFromText: the text state has no font");
  std::string bytes;
  for (const wchar_t c : text) bytes += TextChar::EncodeOf(*font, static_cast<char32_t>(c));
  GraphicsStateParams params;
  params.fillColor = std::move(fill);
  Math::Matrix textMatrix;
  return std::make_unique<CPhrase>(textObject, PDFObjectLiteral(bytes), textMatrix, state, params);
}

float CPhrase::GetAscent() const { return MapMetric(GetPlacementMatrix(), GlyphSpan(textState_->font).second); }

float CPhrase::GetDescent() const { return MapMetric(GetPlacementMatrix(), GlyphSpan(textState_->font).first); }

Math::Point CPhrase::GetAdvance() const {
  const auto [descent, ascent] = GlyphSpan(textState_->font);
  return MapAdvance(GetPlacementMatrix(), GetWidth(), ascent, descent);
}

CPhrase::Measures CPhrase::GetMeasures() const {
  const Math::Matrix placement = GetPlacementMatrix();
  const auto [descent, ascent] = GlyphSpan(textState_->font);
  return Measures{MapMetric(placement, ascent), MapMetric(placement, descent),
                  MapAdvance(placement, GetWidth(), ascent, descent)};
}

Math::Rectangle CPhrase::GetPlacementRect() const {
  const Math::Point origin = GetOrigin();
  const Math::Point advance = GetAdvance();
  const float top = origin.y + GetAscent();
  return Math::Rectangle(origin.x, top, origin.x + advance.x, top - advance.y);
}

bool CPhrase::HitTest(const Math::Point& point, PageElement** hit) {
  if (!IsInvertible(GetParams().matrix)) return false;
  Math::Point local = point;
  GetParams().matrix.GetInverse().TransformPoint(local);
  const float ascent = textState_->font.GetAscent();
  const float descent = textState_->font.GetDescent();
  const float width = GetWidth();
  const bool inside = local.x >= std::min(0.0f, width) && local.x <= std::max(0.0f, width) &&
                      local.y >= std::min(descent, ascent) && local.y <= std::max(descent, ascent);
  if (inside && hit) *hit = this;
  return inside;
}

Math::Rectangle CPhrase::GetBoundingRect() {
  const Math::Tetragon corners = PlacementToPage(GetPlacementRect());
  float left = corners.q[0].x, right = left, bottom = corners.q[0].y, top = bottom;
  for (const auto& p : corners.q) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  return Math::Rectangle(left, top, right, bottom);
}

bool CPhrase::GetPaintBounds(Math::Rectangle& bounds) {
  if (textState_->renderMode != 0 || chars_.empty()) return false;
  const auto& font = textState_->font.GetFont();
  if (!font || font->IsType3() || font->IsVertical()) return false;
  // The glyphs' space, where the advances and the ascent and descent lie, goes to the page
  // through the element matrix; done without taking the matrix apart (this runs once per phrase
  // and band).
  const float width = chars_.SumWidths();
  const float ascent = textState_->font.GetAscent(), descent = textState_->font.GetDescent();
  const float room = 2.0f * std::abs(textState_->font.GetSize()) + std::abs(textState_->rise);
  const Math::Rectangle glyphs(std::min(0.0f, width) - room, std::max(ascent, descent) + room,
                               std::max(0.0f, width) + room, std::min(ascent, descent) - room);
  if (!std::isfinite(glyphs.left) || !std::isfinite(glyphs.right) || !std::isfinite(glyphs.top) ||
      !std::isfinite(glyphs.bottom))
    return false;
  bounds = TransformBounds(GetParams().matrix, glyphs);
  return true;
}

std::shared_ptr<Graphics::Geometry> CPhrase::GetSelectionGeometry() {
  auto geometry = std::make_shared<Graphics::Geometry>();
  const float ascent = textState_->font.GetAscent();
  const float descent = textState_->font.GetDescent();
  Graphics::Matrix matrix;
  ToGraphicsMatrix(matrix, GetParams().matrix);
  float x = 0;
  std::size_t i = 0;
  while (i < chars_.size()) {
    if (!chars_[i].selected) {
      x += chars_[i++].width;
      continue;
    }
    const float start = x;
    while (i < chars_.size() && chars_[i].selected) x += chars_[i++].width;
    // Runs never overlap, so the union is the set of rectangles itself.
    const Graphics::Point<float> corners[4] = {{start, ascent}, {x, ascent}, {x, descent}, {start, descent}};
    Graphics::Point<float> mapped[4];
    for (int k = 0; k < 4; ++k) mapped[k] = matrix.TransformPoint(corners[k]);
    geometry->BeginFigure(mapped[0]);
    for (int k = 1; k < 4; ++k) geometry->LineTo(mapped[k]);
    geometry->EndFigureClose();
  }
  return geometry;
}

namespace {

// The move from `from` to `to` along one axis, when adding it back gives `to` exactly (in float
// and in double, as readers compute).
bool ExactMove(float from, float to, float& move) {
  move = to - from;
  return static_cast<double>(to) - static_cast<double>(from) == static_cast<double>(move) && from + move == to;
}

// The shortest fixed-point text that reads back as the same float.
void WriteExactReal(OutputBuffer& out, float value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value == 0 ? 0.0f : value, std::chars_format::fixed);
  out.Write(text, static_cast<std::size_t>(written.ptr - text));
}

}  // namespace

void CPhrase::Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) {
  WriteInTextObject(out, resources, written, file, nullptr);
}

void CPhrase::WriteInTextObject(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written,
                                PDFFile* file, Math::Matrix* lineMatrix) {
  GraphicsObject::Write(out, resources, written, file);
  // The text state last written travels on the graphics stack; the text state's writer keeps its
  // own record, so hand the entry over and take the result back.
  GraphicsStateEntry entry = written.Pop();
  WriterStateStack textStack;
  WriterStateEntry textEntry;
  if (entry.text) textEntry.text = *entry.text;
  textStack.Push(std::move(textEntry));
  // Written from a copy, so that a state shared with other phrases is not copied for good; the
  // one thing writing changes, the name the font is listed under, is kept.
  TextState state = *textState_;
  state.Write(out, resources, textStack, file);
  if (state.font.GetName() != textState_->font.GetName()) EditTextState().font.SetName(state.font.GetName());
  const WriterStateEntry* top = textStack.Top();
  if (top && top->text) entry.text = std::make_shared<const TextState>(*top->text);
  written.Push(std::move(entry));

  const Math::MatrixElements place = GetParams().matrix.GetElements();
  const auto upright = [](const Math::MatrixElements& m) { return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1; };
  float moveX = 0, moveY = 0;
  if (lineMatrix && upright(place) && upright(lineMatrix->GetElements()) &&
      ExactMove(lineMatrix->GetElements().e, place.e, moveX) &&
      ExactMove(lineMatrix->GetElements().f, place.f, moveY)) {
    WriteExactReal(out, moveX);
    out.PutChar(' ');
    WriteExactReal(out, moveY);
    out.WriteString(" Td\n");
  } else {
    out.WriteStdString(GetParams().matrix.ToContentString());
    out.WriteString(" Tm\n");
  }
  if (lineMatrix) *lineMatrix = GetParams().matrix;
  const auto& font = textState_->font.GetFont();
  WriteLiteral(out, font ? font->JoinCodes(chars_) : std::string());
  if (font) {
    std::vector<std::string> codes;
    codes.reserve(chars_.size());
    for (const auto c : chars_) codes.emplace_back(c.code);
    font->AddUsedCodes(codes);
  }
}

void CPhrase::Draw(const DrawContext& context, const bool& cancel) {
  const auto& target = context.GetTarget();
  if (cancel || !target || !DrawingWorkBudget::Spend()) return;
  Graphics::RenderStateGuard guard(target);
  target->SetBlendMode(static_cast<Graphics::BlendMode::Enum>(context.BlendModeFor(GetParams().blendMode)));
  if (GetParams().clipping) GetParams().clipping->Apply(context, cancel);
  // Text is masked like any other element; the guard's saved state removes the mask again.
  if (GetParams().Extras().softMask) GetParams().Extras().softMask->Apply(context, GetParams());
  DrawInternal(context, cancel);
}

void CPhrase::DrawInternal(const DrawContext& context, const bool& cancel) {
  if (cancel || !context.DrawsText() || (textState_->renderMode & 3) == 3 || chars_.empty()) return;
  const auto& font = textState_->font.GetFont();
  if (font) font->DrawPhrase(context, *this);
}

void CPhrase::Accept(EditablePageElementVisitor& visitor) { visitor.VisitPhrase(*this); }

void CPhrase::Accept(PageElementVisitor& visitor) const { visitor.VisitPhrase(*this); }

}  // namespace Core
