/*
 * Declares a recorder that can take the place of any other ContentStreamAdaptor and keeps what it
 * is told as text instead of acting on it. Whoever drives the adaptor makes the calls, each
 * override adds to one shared list, and the three getters offer that list as lines, as a single
 * text or as bare operation names. The getters may be used at any point and show the calls made so
 * far.
 */
#pragma once
// An adaptor that writes one line per call: the operation's name, then its operands in PDF
// notation (numbers as the writer writes them, names with their escapes, objects as saved,
// inline data as a hexadecimal string). Tests compare the lines with what they expect.

#include <string>
#include <vector>

#include "core/parsers/content_stream_adaptor.h"

namespace Core {

// Each override appends exactly one entry, so the position of a line is the position of its call.
// There is no way to clear the record: use a fresh object for each sequence that is to be compared
// on its own.
class RecordingContentAdaptor : public ContentStreamAdaptor {
 public:
  RecordingContentAdaptor() = default;
  virtual ~RecordingContentAdaptor() = default;

  // Returns the live list, not a copy. The reference is good only while the adaptor exists, and
  // later calls show through it; references or iterators to single lines can become invalid when a
  // further call makes the vector grow.
  const std::vector<std::string>& GetLines() const { return lines_; }
  // The lines joined with a line feed after each.
  std::string GetText() const;
  // The operation names only, in order.
  std::vector<std::string> GetOperations() const;

  // The overrides take their operands by value or const reference and store only text made from
  // them, so callers may reuse or destroy the operands at once.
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
  // The parameter names follow the full curve's numbering: x1, y1 is missing because the current
  // point serves as the first control point.
  void CurveToV(float x2, float y2, float x3, float y3) override;
  // x2, y2 is missing because the end point serves as the second control point as well.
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
  // Takes the general object type, so the string is recorded in whichever notation the object
  // saves itself.
  void ShowText(const PDFObject& text) override;
  void NextLineShowText(const PDFObject& text) override;
  void SetSpacingNextLineShowText(float wordSpacing, float charSpacing, const PDFObject& text) override;
  void ShowTextArray(const PDFObjectArray& items) override;
  void SetGlyphWidth(float wx, float wy) override;
  void SetGlyphWidthAndBounds(float wx, float wy, float llx, float lly, float urx, float ury) override;
  void SetStrokeColorSpace(const std::string& name) override;
  void SetFillColorSpace(const std::string& name) override;
  void SetStrokeColor(const std::vector<float>& components) override;
  // The names of the pattern, plain and N variants differ so that a recorded line shows which kind
  // of colour call was made, even where the operands look alike.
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
  // Grows by one entry per call, in call order, with no line feed added; GetText adds those. An
  // entry starts with the operation's name, and GetOperations relies on that.
  std::vector<std::string> lines_;
};

}  // namespace Core
