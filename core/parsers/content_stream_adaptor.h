#pragma once
// What the content parser reports: one call per recognised operator, with its operands converted.
// Names, component vectors and inline data are valid during the call only; object operands are
// lent for the call, so an adaptor that keeps one keeps a clone. An adaptor may throw; the
// exception ends the parse.

#include <cstdint>
#include <string>
#include <vector>

namespace Core {

class PDFObject;
class PDFObjectArray;
class PDFObjectDictionary;

class ContentStreamAdaptor {
 public:
  virtual void SaveState() = 0;
  virtual void RestoreState() = 0;
  virtual void ConcatMatrix(float a, float b, float c, float d, float e, float f) = 0;
  virtual void SetLineWidth(float width) = 0;
  virtual void SetLineCap(std::int32_t style) = 0;
  virtual void SetLineJoin(std::int32_t style) = 0;
  virtual void SetMiterLimit(float limit) = 0;
  virtual void SetDash(const PDFObjectArray& lengths, float phase) = 0;
  virtual void SetRenderingIntent(const std::string& intent) = 0;
  virtual void SetFlatness(float flatness) = 0;
  virtual void SetExtGState(const std::string& name) = 0;
  virtual void MoveTo(float x, float y) = 0;
  virtual void LineTo(float x, float y) = 0;
  virtual void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) = 0;
  virtual void CurveToV(float x2, float y2, float x3, float y3) = 0;
  virtual void CurveToY(float x1, float y1, float x3, float y3) = 0;
  virtual void AppendRectangle(float x, float y, float width, float height) = 0;
  virtual void ClosePath() = 0;
  virtual void StrokePath() = 0;
  virtual void CloseStrokePath() = 0;
  // "f" and "F".
  virtual void FillPath() = 0;
  virtual void FillPathEvenOdd() = 0;
  virtual void FillStrokePath() = 0;
  virtual void FillStrokePathEvenOdd() = 0;
  virtual void CloseFillStrokePath() = 0;
  virtual void CloseFillStrokePathEvenOdd() = 0;
  virtual void EndPath() = 0;
  virtual void ClipNonZero() = 0;
  virtual void ClipEvenOdd() = 0;
  virtual void BeginText() = 0;
  virtual void EndText() = 0;
  virtual void SetCharSpacing(float spacing) = 0;
  virtual void SetWordSpacing(float spacing) = 0;
  // In percent, as written.
  virtual void SetHorizontalScaling(float scaling) = 0;
  virtual void SetLeading(float leading) = 0;
  virtual void SetFont(const std::string& name, float size) = 0;
  virtual void SetTextRenderMode(std::int32_t mode) = 0;
  virtual void SetTextRise(float rise) = 0;
  virtual void MoveTextPosition(float tx, float ty) = 0;
  virtual void MoveTextPositionSetLeading(float tx, float ty) = 0;
  virtual void SetTextMatrix(float a, float b, float c, float d, float e, float f) = 0;
  virtual void NextLine() = 0;
  // The string is a literal or a hexadecimal string object.
  virtual void ShowText(const PDFObject& text) = 0;
  virtual void NextLineShowText(const PDFObject& text) = 0;
  virtual void SetSpacingNextLineShowText(float wordSpacing, float charSpacing, const PDFObject& text) = 0;
  virtual void ShowTextArray(const PDFObjectArray& items) = 0;
  virtual void SetGlyphWidth(float wx, float wy) = 0;
  virtual void SetGlyphWidthAndBounds(float wx, float wy, float llx, float lly, float urx, float ury) = 0;
  virtual void SetStrokeColorSpace(const std::string& name) = 0;
  virtual void SetFillColorSpace(const std::string& name) = 0;
  virtual void SetStrokeColor(const std::vector<float>& components) = 0;
  // "SCN" ending in a name; the components may be empty.
  virtual void SetStrokePattern(const std::vector<float>& components, const std::string& name) = 0;
  virtual void SetStrokeColorN(const std::vector<float>& components) = 0;
  virtual void SetFillColor(const std::vector<float>& components) = 0;
  virtual void SetFillPattern(const std::vector<float>& components, const std::string& name) = 0;
  virtual void SetFillColorN(const std::vector<float>& components) = 0;
  virtual void SetStrokeGray(float gray) = 0;
  virtual void SetFillGray(float gray) = 0;
  virtual void SetStrokeRGB(float r, float g, float b) = 0;
  virtual void SetFillRGB(float r, float g, float b) = 0;
  virtual void SetStrokeCMYK(float c, float m, float y, float k) = 0;
  virtual void SetFillCMYK(float c, float m, float y, float k) = 0;
  virtual void PaintShading(const std::string& name) = 0;
  // The image's entries as written (abbreviations not expanded) and its raw data.
  virtual void PaintInlineImage(const PDFObjectDictionary& image, const std::string& data) = 0;
  virtual void PaintXObject(const std::string& name) = 0;
  virtual void MarkPoint(const std::string& tag) = 0;
  virtual void MarkPointWithPropertiesName(const std::string& tag, const std::string& properties) = 0;
  virtual void MarkPointWithProperties(const std::string& tag, const PDFObjectDictionary& properties) = 0;
  virtual void BeginMarkedContent(const std::string& tag) = 0;
  virtual void BeginMarkedContentWithPropertiesName(const std::string& tag, const std::string& properties) = 0;
  virtual void BeginMarkedContentWithProperties(const std::string& tag, const PDFObjectDictionary& properties) = 0;
  virtual void EndMarkedContent() = 0;
  virtual void BeginCompatibility() = 0;
  virtual void EndCompatibility() = 0;

 protected:
  // Owners destroy an adaptor through its own type, never through this interface.
  ~ContentStreamAdaptor() = default;
};

}  // namespace Core
