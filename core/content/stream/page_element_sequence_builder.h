#pragma once
// Turns the operators of one content stream into page elements: keeps the graphics and text
// state with their q/Q stack, collects path construction into a vector image until a painting
// operator ends it, collects text between BT and ET into a text object, turns W, W* and clipping
// render modes into clipping paths, resolves resource names through the content's resource maps,
// nests marked content, and appends every finished element to the sequence being filled.
//
// Elements keep their painting order: a path, image or marked point painted inside BT ... ET
// closes the text object before it and opens a new one after it, keeping the text matrices.
// Finish places what the content left open (a text object without its ET, marked content
// without its EMC); destroying the builder without Finish, as an exception does, places nothing.
//
// Content that is drawn and never kept may go through in pieces (SetPieces), so that what is held
// at once is bounded by the piece, not by the stream: the elements placed so far are handed on and
// dropped, and the builder carries on into an empty piece with the same state.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/math/matrix.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/fonts/base/text_state.h"
#include "core/parsers/content_stream_adaptor.h"

namespace Core {

class Color;
class ColorSpace;
class PageElement;
class PageElementSequence;
class PageRepository;
class TextObject;
class VectorImage;

class PageElementSequenceBuilder : public ContentStreamAdaptor {
 public:
  PageElementSequenceBuilder(PageElementSequence& target, PageRepository& resources);
  ~PageElementSequenceBuilder();
  PageElementSequenceBuilder(const PageElementSequenceBuilder&) = delete;
  PageElementSequenceBuilder& operator=(const PageElementSequenceBuilder&) = delete;

  // Places the open text object and closes open marked content; the open path is dropped, as
  // a path without a painting operator paints nothing.
  void Finish();

  // Once `limit` elements and shown strings have been placed, `full` receives them as one piece
  // and they are dropped: marked content still open is closed over what it holds (so each element
  // draws within its groups) and opened again, empty, for what follows; a text object that does
  // not clip is split where the piece ends (one that clips stays whole, its clip covers all its
  // text). Finish hands on the last piece. Called before the content is parsed; the target given
  // to the constructor then stays as it is.
  using PieceSink = std::function<void(PageElementSequence& piece)>;
  void SetPieces(std::size_t limit, PieceSink full);

  // For a road that reads only the text: painted paths are left out, each still ending the text
  // object before it as it would; clipping paths, text, images and forms stay. Called before the
  // content is parsed.
  void LeavePaintedPathsOut() { paintedPathsOut_ = true; }

  const GraphicsStateParams& GetGraphicsState() const { return graphics_; }
  const TextState& GetTextState() const { return text_; }

  void SaveState() override;
  void RestoreState() override;
  void ConcatMatrix(float a, float b, float c, float d, float e, float f) override;
  void SetLineWidth(float width) override;
  void SetLineCap(std::int32_t style) override;
  void SetLineJoin(std::int32_t style) override;
  void SetMiterLimit(float limit) override;
  void SetDash(const PDFObjectArray& lengths, float phase) override;
  void SetRenderingIntent(const std::string& intent) override;
  void SetFlatness(float flatness) override;
  void SetExtGState(const std::string& name) override;
  void MoveTo(float x, float y) override;
  void LineTo(float x, float y) override;
  void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) override;
  void CurveToV(float x2, float y2, float x3, float y3) override;
  void CurveToY(float x1, float y1, float x3, float y3) override;
  void AppendRectangle(float x, float y, float width, float height) override;
  void ClosePath() override;
  void StrokePath() override;
  void CloseStrokePath() override;
  void FillPath() override;
  void FillPathEvenOdd() override;
  void FillStrokePath() override;
  void FillStrokePathEvenOdd() override;
  void CloseFillStrokePath() override;
  void CloseFillStrokePathEvenOdd() override;
  void EndPath() override;
  void ClipNonZero() override;
  void ClipEvenOdd() override;
  void BeginText() override;
  void EndText() override;
  void SetCharSpacing(float spacing) override;
  void SetWordSpacing(float spacing) override;
  void SetHorizontalScaling(float scaling) override;
  void SetLeading(float leading) override;
  void SetFont(const std::string& name, float size) override;
  void SetTextRenderMode(std::int32_t mode) override;
  void SetTextRise(float rise) override;
  void MoveTextPosition(float tx, float ty) override;
  void MoveTextPositionSetLeading(float tx, float ty) override;
  void SetTextMatrix(float a, float b, float c, float d, float e, float f) override;
  void NextLine() override;
  void ShowText(const PDFObject& text) override;
  void NextLineShowText(const PDFObject& text) override;
  void SetSpacingNextLineShowText(float wordSpacing, float charSpacing, const PDFObject& text) override;
  void ShowTextArray(const PDFObjectArray& items) override;
  void SetGlyphWidth(float wx, float wy) override;
  void SetGlyphWidthAndBounds(float wx, float wy, float llx, float lly, float urx, float ury) override;
  void SetStrokeColorSpace(const std::string& name) override;
  void SetFillColorSpace(const std::string& name) override;
  void SetStrokeColor(const std::vector<float>& components) override;
  void SetStrokePattern(const std::vector<float>& components, const std::string& name) override;
  void SetStrokeColorN(const std::vector<float>& components) override;
  void SetFillColor(const std::vector<float>& components) override;
  void SetFillPattern(const std::vector<float>& components, const std::string& name) override;
  void SetFillColorN(const std::vector<float>& components) override;
  void SetStrokeGray(float gray) override;
  void SetFillGray(float gray) override;
  void SetStrokeRGB(float r, float g, float b) override;
  void SetFillRGB(float r, float g, float b) override;
  void SetStrokeCMYK(float c, float m, float y, float k) override;
  void SetFillCMYK(float c, float m, float y, float k) override;
  void PaintShading(const std::string& name) override;
  void PaintInlineImage(const PDFObjectDictionary& image, const std::string& data) override;
  void PaintXObject(const std::string& name) override;
  void MarkPoint(const std::string& tag) override;
  void MarkPointWithPropertiesName(const std::string& tag, const std::string& properties) override;
  void MarkPointWithProperties(const std::string& tag, const PDFObjectDictionary& properties) override;
  void BeginMarkedContent(const std::string& tag) override;
  void BeginMarkedContentWithPropertiesName(const std::string& tag, const std::string& properties) override;
  void BeginMarkedContentWithProperties(const std::string& tag, const PDFObjectDictionary& properties) override;
  void EndMarkedContent() override;
  void BeginCompatibility() override;
  void EndCompatibility() override;

 private:
  static constexpr std::size_t kMaxSavedStates = 4096;

  struct SavedState {
    GraphicsStateParams graphics;
    TextState text;
  };

  PageElementSequence& Current();
  // Counts what was placed and ends the piece when it is full.
  void Placed(std::size_t count = 1);
  // Charges shown text to the page's decoding limit, and to the piece being filled.
  void ChargeText(std::size_t bytes);
  void EndPiece();
  // Appends a finished element, first closing an open text object that already shows text so
  // that painting order is kept; the text object is reopened after it.
  void AppendPainted(std::unique_ptr<PageElement> element);
  VectorImage& Path();
  void FinishPath(std::int32_t paintKind);
  // The colour in force (fill or stroke) or one of the last few made where it equals what `space`
  // and `values` make, else a colour made of them, kept among those.
  std::shared_ptr<Color> SharedColor(const std::shared_ptr<ColorSpace>& space, std::span<const float> values);
  // The colour of "sc" or "scn" in the space of `current`: DeviceGray without one, with its
  // pattern in a Pattern space.
  std::shared_ptr<Color> ColorInSpaceOf(const std::shared_ptr<Color>& current, const std::vector<float>& components);
  void AddClip(std::shared_ptr<class CClip_Object> clip);
  // A new text object under the current clipping; the text matrices stay as they are.
  void OpenText();
  // Places the open text object (with its text clip) or drops it when it shows nothing.
  // Answers whether one was open.
  bool CloseText();
  void EnsureFont();
  void ShowString(const PDFObject& text);
  void OpenGroup(std::unique_ptr<PageElementSequence> group);
  // Shading, inline image and XObject elements: filled in as those element kinds arrive.
  void AddShading(const std::string& name);
  void AddInlineImage(const PDFObjectDictionary& image, const std::string& data);
  void AddXObject(const std::string& name);

  PageElementSequence* target_;
  // The colours made last, none a pattern, for Shared: a page's colours mostly come from a few.
  std::array<std::shared_ptr<Color>, 16> recentColors_;
  std::size_t nextRecentColor_ = 0;
  // With pieces: the piece being filled (the target points at it), its limit and what it holds.
  std::unique_ptr<PageElementSequence> piece_;
  std::size_t pieceLimit_ = 0;
  std::size_t placed_ = 0;
  // What the text of the piece being filled was charged to the page's decoding limit: given back
  // once the piece is handed on and dropped, so that content read in pieces is bounded by what
  // one piece holds.
  std::size_t pieceCharged_ = 0;
  PieceSink pieceFull_;
  PageRepository& resources_;
  Math::Matrix textLineMatrix_;
  Math::Matrix textMatrix_;
  Math::Matrix matrixOperand_;
  GraphicsStateParams graphics_;
  TextState text_;
  std::unique_ptr<TextObject> textObject_;
  std::unique_ptr<VectorImage> path_;
  bool paintedPathsOut_ = false;
  std::vector<SavedState> stack_;
  std::size_t uncountedSaves_ = 0;
  // Open marked content, outermost first; the last is the current container.
  std::vector<std::unique_ptr<PageElementSequence>> groups_;
};

}  // namespace Core
