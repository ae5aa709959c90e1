/*
 * Turns each adaptor call into one text line and appends it to lines_, so that a run of content
 * operations can be compared as plain strings. Small helpers write the operands: Number for reals,
 * Name for names, Object for saved PDF objects, Components for lists of reals and Data for raw
 * bytes. Line then joins their results behind the operation's name. No graphics state is kept and
 * no order is checked, so unbalanced or misplaced calls are recorded just as they arrive. GetText
 * and GetOperations build their results from the same lines and leave them unchanged.
 */
#include "core/content/stream/recording_content_adaptor.h"

#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_object_array.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_string.h"

namespace Core {

namespace {

std::string Number(float value) {
  char text[64];
  // FormatReal's result is used as the length, so the string stops where the formatted number
  // stops and the uninitialised rest of the buffer is left out.
  return std::string(text, FormatReal(value, text));
}

// The escaping is left to PDFObjectName's own writer, so a name holding a space or a delimiter is
// recorded in PDF notation and not as its raw bytes.
std::string Name(const std::string& bytes) {
  CMemory_Output_Buffer out;
  PDFObjectName::WriteName(out, bytes);
  return out.GetString();
}

// Saves into a temporary buffer and returns a string of its own, so a recorded line does not
// depend on the operand living on after the call. The const_cast is there because operands arrive
// as const references while Save is called on a non-const object.
std::string Object(const PDFObject& object) {
  CMemory_Output_Buffer out;
  const_cast<PDFObject&>(object).Save(out);
  return out.GetString();
}

// Keeps the list in brackets so that it stays one recognisable operand whatever its length: an
// empty list gives "[]", and two components give the bracketed pair with a single space between
// them.
std::string Components(const std::vector<float>& components) {
  std::string text = "[";
  // The space goes before every component except the first, so none is left before the closing
  // bracket.
  for (std::size_t i = 0; i < components.size(); ++i) text += (i ? " " : "") + Number(components[i]);
  return text + "]";
}

// Inline data can hold any byte, line feeds and spaces included. Wrapped in a hexadecimal string
// object, it becomes printable text that cannot be mistaken for the end of a line.
std::string Data(const std::string& data) { return Object(PDFObjectHexString(data)); }

// One recorded line: the operation's name and its operands, a space before each.
template <class... Parts>
std::string Line(const char* operation, const Parts&... parts) {
  // The comma fold below runs from left to right, which keeps the operands in argument order.
  // Line("SetLineCap", "1") starts as "SetLineCap", gains a space and then "1", giving "SetLineCap
  // 1". With no parts the fold does nothing, so Line("EndPath") is the bare name without a
  // trailing space.
  std::string line(operation);
  ((line += ' ', line += parts), ...);
  return line;
}

}  // namespace

// Each line gets its line feed, the last one too, so expected text must end with one; with no
// calls recorded the result is empty. Line feeds inside an entry are not escaped, so GetLines is
// the exact way to count calls.
std::string RecordingContentAdaptor::GetText() const {
  std::string text;
  for (const auto& line : lines_) text += line + "\n";
  return text;
}

std::vector<std::string> RecordingContentAdaptor::GetOperations() const {
  std::vector<std::string> names;
  // Works because the name comes first and contains no space. For "SetLineCap 1" the space is at
  // index 10 and the first ten characters are kept; for "EndPath" find gives npos and substr
  // returns the whole line.
  for (const auto& line : lines_) names.push_back(line.substr(0, line.find(' ')));
  return names;
}

void RecordingContentAdaptor::SaveState() { lines_.push_back(Line("SaveState")); }

// No depth is counted, so a restore without a matching save is recorded like any other.
void RecordingContentAdaptor::RestoreState() { lines_.push_back(Line("RestoreState")); }

// The six numbers are those of this call alone; they are not multiplied into earlier matrices.
void RecordingContentAdaptor::ConcatMatrix(float a, float b, float c, float d, float e, float f) {
  lines_.push_back(Line("ConcatMatrix", Number(a), Number(b), Number(c), Number(d), Number(e), Number(f)));
}

void RecordingContentAdaptor::SetLineWidth(float width) { lines_.push_back(Line("SetLineWidth", Number(width))); }

// The style is an integer and goes through std::to_string, not Number, so it never takes on the
// format of a real. Values outside the range PDF defines are recorded unchanged.
void RecordingContentAdaptor::SetLineCap(std::int32_t style) {
  lines_.push_back(Line("SetLineCap", std::to_string(style)));
}

void RecordingContentAdaptor::SetLineJoin(std::int32_t style) {
  lines_.push_back(Line("SetLineJoin", std::to_string(style)));
}

void RecordingContentAdaptor::SetMiterLimit(float limit) { lines_.push_back(Line("SetMiterLimit", Number(limit))); }

// The array is saved as one object, brackets included, so an empty array, which means a solid
// line, still leaves a visible operand before the phase.
void RecordingContentAdaptor::SetDash(const PDFObjectArray& lengths, float phase) {
  lines_.push_back(Line("SetDash", Object(lengths), Number(phase)));
}

// The intent comes as plain bytes but is a name in PDF content, hence Name and not the bare
// string.
void RecordingContentAdaptor::SetRenderingIntent(const std::string& intent) {
  lines_.push_back(Line("SetRenderingIntent", Name(intent)));
}

void RecordingContentAdaptor::SetFlatness(float flatness) { lines_.push_back(Line("SetFlatness", Number(flatness))); }

void RecordingContentAdaptor::SetExtGState(const std::string& name) {
  lines_.push_back(Line("SetExtGState", Name(name)));
}

void RecordingContentAdaptor::MoveTo(float x, float y) { lines_.push_back(Line("MoveTo", Number(x), Number(y))); }

void RecordingContentAdaptor::LineTo(float x, float y) { lines_.push_back(Line("LineTo", Number(x), Number(y))); }

void RecordingContentAdaptor::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
  lines_.push_back(Line("CurveTo", Number(x1), Number(y1), Number(x2), Number(y2), Number(x3), Number(y3)));
}

// In this form the first control point is the current point. It is not filled in here, so the line
// holds four numbers and stays distinct from an equivalent CurveTo.
void RecordingContentAdaptor::CurveToV(float x2, float y2, float x3, float y3) {
  lines_.push_back(Line("CurveToV", Number(x2), Number(y2), Number(x3), Number(y3)));
}

// Here the second control point coincides with the end point x3, y3, and again only the four
// numbers given are recorded.
void RecordingContentAdaptor::CurveToY(float x1, float y1, float x3, float y3) {
  lines_.push_back(Line("CurveToY", Number(x1), Number(y1), Number(x3), Number(y3)));
}

void RecordingContentAdaptor::AppendRectangle(float x, float y, float width, float height) {
  lines_.push_back(Line("AppendRectangle", Number(x), Number(y), Number(width), Number(height)));
}

void RecordingContentAdaptor::ClosePath() { lines_.push_back(Line("ClosePath")); }

void RecordingContentAdaptor::StrokePath() { lines_.push_back(Line("StrokePath")); }

// Combined operations stay one line under their own name. They are not split into ClosePath and
// StrokePath, so a test can tell which operator the content used.
void RecordingContentAdaptor::CloseStrokePath() { lines_.push_back(Line("CloseStrokePath")); }

void RecordingContentAdaptor::FillPath() { lines_.push_back(Line("FillPath")); }

void RecordingContentAdaptor::FillPathEvenOdd() { lines_.push_back(Line("FillPathEvenOdd")); }

void RecordingContentAdaptor::FillStrokePath() { lines_.push_back(Line("FillStrokePath")); }

void RecordingContentAdaptor::FillStrokePathEvenOdd() { lines_.push_back(Line("FillStrokePathEvenOdd")); }

void RecordingContentAdaptor::CloseFillStrokePath() { lines_.push_back(Line("CloseFillStrokePath")); }

void RecordingContentAdaptor::CloseFillStrokePathEvenOdd() { lines_.push_back(Line("CloseFillStrokePathEvenOdd")); }

void RecordingContentAdaptor::EndPath() { lines_.push_back(Line("EndPath")); }

// In PDF a clip operator takes effect only with the path operator that ends the path. The two
// calls for "W n" therefore give two lines, ClipNonZero and then EndPath.
void RecordingContentAdaptor::ClipNonZero() { lines_.push_back(Line("ClipNonZero")); }

void RecordingContentAdaptor::ClipEvenOdd() { lines_.push_back(Line("ClipEvenOdd")); }

void RecordingContentAdaptor::BeginText() { lines_.push_back(Line("BeginText")); }

void RecordingContentAdaptor::EndText() { lines_.push_back(Line("EndText")); }

void RecordingContentAdaptor::SetCharSpacing(float spacing) {
  lines_.push_back(Line("SetCharSpacing", Number(spacing)));
}

void RecordingContentAdaptor::SetWordSpacing(float spacing) {
  lines_.push_back(Line("SetWordSpacing", Number(spacing)));
}

void RecordingContentAdaptor::SetHorizontalScaling(float scaling) {
  lines_.push_back(Line("SetHorizontalScaling", Number(scaling)));
}

void RecordingContentAdaptor::SetLeading(float leading) { lines_.push_back(Line("SetLeading", Number(leading))); }

void RecordingContentAdaptor::SetFont(const std::string& name, float size) {
  lines_.push_back(Line("SetFont", Name(name), Number(size)));
}

void RecordingContentAdaptor::SetTextRenderMode(std::int32_t mode) {
  lines_.push_back(Line("SetTextRenderMode", std::to_string(mode)));
}

void RecordingContentAdaptor::SetTextRise(float rise) { lines_.push_back(Line("SetTextRise", Number(rise))); }

void RecordingContentAdaptor::MoveTextPosition(float tx, float ty) {
  lines_.push_back(Line("MoveTextPosition", Number(tx), Number(ty)));
}

// The leading that this operation sets as a side effect, the negative of ty, gets no SetLeading
// line of its own.
void RecordingContentAdaptor::MoveTextPositionSetLeading(float tx, float ty) {
  lines_.push_back(Line("MoveTextPositionSetLeading", Number(tx), Number(ty)));
}

void RecordingContentAdaptor::SetTextMatrix(float a, float b, float c, float d, float e, float f) {
  lines_.push_back(Line("SetTextMatrix", Number(a), Number(b), Number(c), Number(d), Number(e), Number(f)));
}

void RecordingContentAdaptor::NextLine() { lines_.push_back(Line("NextLine")); }

void RecordingContentAdaptor::ShowText(const PDFObject& text) { lines_.push_back(Line("ShowText", Object(text))); }

// Recorded as a single line, not as NextLine followed by ShowText.
void RecordingContentAdaptor::NextLineShowText(const PDFObject& text) {
  lines_.push_back(Line("NextLineShowText", Object(text)));
}

// Word spacing comes before character spacing, the order of the operands in PDF content. Both are
// floats, so swapping them would compile and only show in the recorded line.
void RecordingContentAdaptor::SetSpacingNextLineShowText(float wordSpacing, float charSpacing, const PDFObject& text) {
  lines_.push_back(Line("SetSpacingNextLineShowText", Number(wordSpacing), Number(charSpacing), Object(text)));
}

// Strings and the position adjustments between them stay together in one saved array, in their
// original order.
void RecordingContentAdaptor::ShowTextArray(const PDFObjectArray& items) {
  lines_.push_back(Line("ShowTextArray", Object(items)));
}

void RecordingContentAdaptor::SetGlyphWidth(float wx, float wy) {
  lines_.push_back(Line("SetGlyphWidth", Number(wx), Number(wy)));
}

void RecordingContentAdaptor::SetGlyphWidthAndBounds(float wx, float wy, float llx, float lly, float urx, float ury) {
  lines_.push_back(
      Line("SetGlyphWidthAndBounds", Number(wx), Number(wy), Number(llx), Number(lly), Number(urx), Number(ury)));
}

void RecordingContentAdaptor::SetStrokeColorSpace(const std::string& name) {
  lines_.push_back(Line("SetStrokeColorSpace", Name(name)));
}

void RecordingContentAdaptor::SetFillColorSpace(const std::string& name) {
  lines_.push_back(Line("SetFillColorSpace", Name(name)));
}

void RecordingContentAdaptor::SetStrokeColor(const std::vector<float>& components) {
  lines_.push_back(Line("SetStrokeColor", Components(components)));
}

// The components come first and the pattern name last. A pattern that brings its own colours has
// no components and is recorded with "[]", so the name keeps its place.
void RecordingContentAdaptor::SetStrokePattern(const std::vector<float>& components, const std::string& name) {
  lines_.push_back(Line("SetStrokePattern", Components(components), Name(name)));
}

// Kept apart from SetStrokeColor by its name alone, since both write the same bracketed list.
void RecordingContentAdaptor::SetStrokeColorN(const std::vector<float>& components) {
  lines_.push_back(Line("SetStrokeColorN", Components(components)));
}

void RecordingContentAdaptor::SetFillColor(const std::vector<float>& components) {
  lines_.push_back(Line("SetFillColor", Components(components)));
}

void RecordingContentAdaptor::SetFillPattern(const std::vector<float>& components, const std::string& name) {
  lines_.push_back(Line("SetFillPattern", Components(components), Name(name)));
}

void RecordingContentAdaptor::SetFillColorN(const std::vector<float>& components) {
  lines_.push_back(Line("SetFillColorN", Components(components)));
}

void RecordingContentAdaptor::SetStrokeGray(float gray) { lines_.push_back(Line("SetStrokeGray", Number(gray))); }

void RecordingContentAdaptor::SetFillGray(float gray) { lines_.push_back(Line("SetFillGray", Number(gray))); }

// The values are written as given, with no clamping to the range from 0 to 1.
void RecordingContentAdaptor::SetStrokeRGB(float r, float g, float b) {
  lines_.push_back(Line("SetStrokeRGB", Number(r), Number(g), Number(b)));
}

void RecordingContentAdaptor::SetFillRGB(float r, float g, float b) {
  lines_.push_back(Line("SetFillRGB", Number(r), Number(g), Number(b)));
}

void RecordingContentAdaptor::SetStrokeCMYK(float c, float m, float y, float k) {
  lines_.push_back(Line("SetStrokeCMYK", Number(c), Number(m), Number(y), Number(k)));
}

void RecordingContentAdaptor::SetFillCMYK(float c, float m, float y, float k) {
  lines_.push_back(Line("SetFillCMYK", Number(c), Number(m), Number(y), Number(k)));
}

void RecordingContentAdaptor::PaintShading(const std::string& name) {
  lines_.push_back(Line("PaintShading", Name(name)));
}

// The dictionary is written as saved and the bytes after it as received: the data is neither
// decoded nor checked against the dictionary's entries.
void RecordingContentAdaptor::PaintInlineImage(const PDFObjectDictionary& image, const std::string& data) {
  lines_.push_back(Line("PaintInlineImage", Object(image), Data(data)));
}

void RecordingContentAdaptor::PaintXObject(const std::string& name) {
  lines_.push_back(Line("PaintXObject", Name(name)));
}

void RecordingContentAdaptor::MarkPoint(const std::string& tag) { lines_.push_back(Line("MarkPoint", Name(tag))); }

// The second operand is the name of a property list, recorded as a name and not looked up in any
// resources.
void RecordingContentAdaptor::MarkPointWithPropertiesName(const std::string& tag, const std::string& properties) {
  lines_.push_back(Line("MarkPointWithPropertiesName", Name(tag), Name(properties)));
}

// Here the property list itself is given, so its whole dictionary goes into the line.
void RecordingContentAdaptor::MarkPointWithProperties(const std::string& tag, const PDFObjectDictionary& properties) {
  lines_.push_back(Line("MarkPointWithProperties", Name(tag), Object(properties)));
}

void RecordingContentAdaptor::BeginMarkedContent(const std::string& tag) {
  lines_.push_back(Line("BeginMarkedContent", Name(tag)));
}

void RecordingContentAdaptor::BeginMarkedContentWithPropertiesName(const std::string& tag,
                                                                   const std::string& properties) {
  lines_.push_back(Line("BeginMarkedContentWithPropertiesName", Name(tag), Name(properties)));
}

void RecordingContentAdaptor::BeginMarkedContentWithProperties(const std::string& tag,
                                                               const PDFObjectDictionary& properties) {
  lines_.push_back(Line("BeginMarkedContentWithProperties", Name(tag), Object(properties)));
}

// Not matched against a begin call, so the nesting of marked content is for the test to check from
// the order of the lines.
void RecordingContentAdaptor::EndMarkedContent() { lines_.push_back(Line("EndMarkedContent")); }

void RecordingContentAdaptor::BeginCompatibility() { lines_.push_back(Line("BeginCompatibility")); }

void RecordingContentAdaptor::EndCompatibility() { lines_.push_back(Line("EndCompatibility")); }

}  // namespace Core
