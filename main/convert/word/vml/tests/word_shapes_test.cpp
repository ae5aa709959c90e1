// The VML writers on their own: attribute and style texts of a shape's parameters, whatever the
// process locale; path text and box of drawings; path commands and their clipping; picture shapes,
// text boxes, word art and vector drawings as markup; and the page objects' bounds and flow.

#include <gtest/gtest.h>

#include <algorithm>
#include <ios>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/pe_c_curve.h"
#include "core/content/elements/pe_closer.h"
#include "core/content/elements/pe_line.h"
#include "core/content/elements/pe_move.h"
#include "core/content/elements/pe_rect.h"
#include "core/content/elements/pe_v_curve.h"
#include "core/content/elements/pe_y_curve.h"
#include "main/convert/preprocessing/text/text_run.h"
#include "main/convert/word/objects/path_visitor.h"
#include "main/convert/word/objects/raster_image_object.h"
#include "main/convert/word/objects/rotated_text_object.h"
#include "main/convert/word/objects/table_object.h"
#include "main/convert/word/objects/text_object.h"
#include "main/convert/word/objects/vector_image_object.h"
#include "main/convert/word/objects/vector_image_writer.h"
#include "main/convert/word/package/global_context.h"
#include "main/convert/word/package/main_stream.h"
#include "main/convert/word/vml/text_box_writer.h"
#include "main/convert/word/vml/vml_attribute_builder.h"
#include "main/convert/word/vml/vml_path_builder.h"
#include "main/convert/word/vml/vml_shapes.h"
#include "main/convert/word/vml/word_art_exporter.h"

namespace word_shapes_test {
namespace {

using Converter::Preprocessing::LinkObject;
using Converter::Preprocessing::RunStyle;
using Converter::Preprocessing::TextRun;
using namespace Converter::WordConverter;

bool Holds(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

std::size_t Count(const std::wstring& text, const std::wstring& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// A process locale that writes decimal commas, as many desktop locales do.
struct CommaPunct : std::numpunct<wchar_t> {
  wchar_t do_decimal_point() const override { return L','; }
  wchar_t do_thousands_sep() const override { return L'.'; }
  std::string do_grouping() const override { return "\3"; }
};
struct NarrowCommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

class CommaLocale {
 public:
  CommaLocale()
      : previous_(std::locale::global(
            std::locale(std::locale(std::locale::classic(), new CommaPunct), new NarrowCommaPunct))) {}
  ~CommaLocale() { std::locale::global(previous_); }

 private:
  std::locale previous_;
};

TEST(VmlAttributeBuilder, SettersWriteTheFormatsTexts) {
  CommaLocale comma;
  std::wostringstream out;
  struct Case {
    void (*set)(VmlAttributeBuilder&);
    const wchar_t* name;
    const wchar_t* text;  // nullptr: nothing stored
  };
  const Case cases[] = {
      {[](VmlAttributeBuilder& b) { b.SetOpacity(0.5f); }, L"opacity", L"opacity=\"0.5\" "},
      {[](VmlAttributeBuilder& b) { b.SetOpacity(1); }, L"opacity", L"opacity=\"1\" "},
      {[](VmlAttributeBuilder& b) { b.SetFill(true); }, L"fill", L"fill=\"true\" "},
      {[](VmlAttributeBuilder& b) { b.SetStroke(false); }, L"stroke", L"stroke=\"false\" "},
      // The shape's own VML attributes beside them.
      {[](VmlAttributeBuilder& b) { b.SetFill(true); }, L"filled", L"filled=\"t\" "},
      {[](VmlAttributeBuilder& b) { b.SetStroke(false); }, L"stroked", L"stroked=\"f\" "},
      {[](VmlAttributeBuilder& b) { b.SetFillColor(0xFF0000); }, L"fillcolor", L"fillcolor=\"#ff0000\" "},
      // The high byte is no part of the colour.
      {[](VmlAttributeBuilder& b) { b.SetStrokeColor(0xAB00010Fu); }, L"strokecolor", L"strokecolor=\"#00010f\" "},
      {[](VmlAttributeBuilder& b) { b.SetCoordSize(2.0001f, 3); }, L"coordsize", L"coordsize=\"2001,3000\" "},
      {[](VmlAttributeBuilder& b) { b.SetCoordOrigin(1.5f, -0.25f); }, L"coordorigin", L"coordorigin=\"1500,-250\" "},
      {[](VmlAttributeBuilder& b) { b.SetCoordSize(1234.567f, 0); }, L"coordsize", L"coordsize=\"1234567,0\" "},
      {[](VmlAttributeBuilder& b) { b.SetStrokeWeight(1.25f); }, L"strokeweight", L"strokeweight=\"1.25pt\" "},
      {[](VmlAttributeBuilder& b) { b.SetJoinStyle(2); }, L"joinstyle", L"joinstyle=\"round\" "},
      {[](VmlAttributeBuilder& b) { b.SetJoinStyle(7); }, L"joinstyle", L"joinstyle=\"\" "},
      {[](VmlAttributeBuilder& b) { b.SetEndCap(1); }, L"endcap", L"endcap=\"square\" "},
      {[](VmlAttributeBuilder& b) { b.SetMiterLimit(10); }, L"miterlimit", L"miterlimit=\"10\" "},
      {[](VmlAttributeBuilder& b) { b.SetDashStyle(3); }, L"dashstyle", L"dashstyle=\"dashdot\" "},
      {[](VmlAttributeBuilder& b) { b.SetDashStyle(9); }, L"dashstyle", L"dashstyle=\"\" "},
      {[](VmlAttributeBuilder& b) { b.SetImageSource(L"x.jpg"); }, L"src", L"src=\"wordml://x.jpg\" "},
      {[](VmlAttributeBuilder& b) { b.SetTrim(false); }, L"trim", L"trim=\"false\" "},
  };
  for (const Case& c : cases) {
    VmlAttributeBuilder builder(out);
    c.set(builder);
    EXPECT_EQ(builder.FormatAttributes({c.name}), c.text) << c.name;
  }
  const Case styles[] = {
      {[](VmlAttributeBuilder& b) { b.SetLeftTop(1.5f, 0); }, L"left", L"left:1.50000cm; "},
      {[](VmlAttributeBuilder& b) { b.SetSize(0.123456f, 2); }, L"width", L"width:0.12346cm; "},
      {[](VmlAttributeBuilder& b) { b.SetZIndex(-1); }, L"z-index", L"z-index:-1; "},
      {[](VmlAttributeBuilder& b) { b.SetRotation(-30.5f); }, L"rotation", L"rotation:-30.5; "},
      {[](VmlAttributeBuilder& b) { b.SetMargins(0, 1, 0, 0); }, L"margin-top", L"margin-top:1.00000pt; "},
      {[](VmlAttributeBuilder& b) { b.SetPaddings(0, 0, 0, 2.5f); }, L"padding-bottom", L"padding-bottom:2.50000pt; "},
      {[](VmlAttributeBuilder& b) { b.SetColor(0x00FF00); }, L"color", L"color:#00ff00; "},
      {[](VmlAttributeBuilder& b) { b.SetFontStyle(1); }, L"font-style", L"font-style:italic; "},
      {[](VmlAttributeBuilder& b) { b.SetFontStyle(5); }, L"font-style", nullptr},
      {[](VmlAttributeBuilder& b) { b.SetFontWeight(1); }, L"font-weight", L"font-weight:bold; "},
      {[](VmlAttributeBuilder& b) { b.SetFontWeight(2); }, L"font-weight", nullptr},
      {[](VmlAttributeBuilder& b) { b.SetFontSize(10.5f); }, L"font-size", L"font-size:10.50000pt; "},
      {[](VmlAttributeBuilder& b) { b.SetFontFamily(L"Arial"); }, L"font-family", L"font-family:\"Arial\", serif; "},
      {[](VmlAttributeBuilder& b) { b.SetLayoutFlow(2); }, L"layout-flow", L"layout-flow:vertical-ideographic; "},
      {[](VmlAttributeBuilder& b) { b.SetLayoutFlow(4); }, L"layout-flow", nullptr},
      {[](VmlAttributeBuilder& b) { b.SetLayoutFlowAlt(false); }, L"mso-layout-flow-alt",
       L"mso-layout-flow-alt:bottom-to-top; "},
      {[](VmlAttributeBuilder& b) { b.SetLayoutFlowAlt(true); }, L"mso-layout-flow-alt", nullptr},
      {[](VmlAttributeBuilder& b) { b.SetTextAlign(2); }, L"text-align", L"text-align:center; "},
      {[](VmlAttributeBuilder& b) { b.SetTextAlign(7); }, L"text-align", nullptr},
      {[](VmlAttributeBuilder& b) { b.SetPosition(9); }, L"position", L"position:; "},
  };
  for (const Case& c : styles) {
    VmlAttributeBuilder builder(out);
    c.set(builder);
    EXPECT_EQ(builder.FormatStyle({c.name}), std::wstring(L"style='") + (c.text ? c.text : L"") + L"' ") << c.name;
  }
}

TEST(VmlAttributeBuilder, FormatsTakeTheCallersOrderAndSkipWhatIsNotSet) {
  std::wostringstream out;
  VmlAttributeBuilder empty(out);
  EXPECT_EQ(empty.FormatAttributes({L"id", L"fill"}), L"");
  EXPECT_EQ(empty.FormatStyle({L"left", L"top"}), L"style='' ");

  VmlAttributeBuilder shape(out);
  shape.SetPosition(2);
  shape.SetLeftTop(1.5f, 2);
  shape.SetFlipY();
  EXPECT_EQ(shape.FormatStyle({L"position", L"left"}), L"style='position:absolute; left:1.50000cm; flip:y;' ");
  // Absolute positions are relative to the page; the list's order rules, not the map's.
  EXPECT_EQ(shape.FormatStyle({L"top", L"mso-position-vertical-relative", L"mso-position-horizontal-relative"}),
            L"style='top:2.00000cm; mso-position-vertical-relative:page; mso-position-horizontal-relative:page; "
            L"flip:y;' ");
  shape.SetFlipX();
  EXPECT_TRUE(Holds(shape.FormatStyle({}), L"flip:xy;"));
  // The list ends at the first empty name; a name listed twice is written twice.
  shape.SetFill(true);
  shape.SetStroke(false);
  EXPECT_EQ(shape.FormatAttributes({L"stroke", L"fill", L"", L"stroke"}), L"stroke=\"false\" fill=\"true\" ");
  EXPECT_EQ(shape.FormatAttributes({L"fill", L"fill"}), L"fill=\"true\" fill=\"true\" ");
  shape.SetOpacity(0.25f);
  shape.SetOpacity(0.75f);
  EXPECT_EQ(shape.FormatAttributes({L"opacity"}), L"opacity=\"0.75\" ");
}

TEST(VmlPathBuilder, PathTextBoxAndCloses) {
  CommaLocale comma;
  VmlPathBuilder square;
  square.MoveTo(1, 2);
  square.LineTo(3, 2);
  square.LineTo(3, 4);
  square.LineTo(1, 4);
  square.Close();
  square.MarkNotEmpty();
  std::wostringstream out;
  VmlAttributeBuilder shape(out);
  PathToShape(square, shape);
  EXPECT_EQ(square.GetPathText(), L"m1000,2000 l3000,2000 l3000,4000 l1000,4000 x e ");
  EXPECT_EQ(shape.FormatAttributes({L"coordorigin", L"coordsize"}),
            L"coordorigin=\"1000,2000\" coordsize=\"2000,2000\" ");
  EXPECT_EQ(shape.FormatStyle({L"width", L"height", L"left", L"top"}),
            L"style='width:2.00000cm; height:2.00000cm; left:1.00000cm; top:2.00000cm; ' ");
  EXPECT_TRUE(Holds(out.str(), L"<v:path v=\"m1000,2000 l3000,2000 l3000,4000 l1000,4000 x e \"/>"));
  EXPECT_FALSE(square.IsNotEmpty());

  // Rounded to four decimals first: 1.23456 is 1.2346, written as the ceiling of 1234.6.
  VmlPathBuilder rounded;
  rounded.MoveTo(1.23456f, 0);
  EXPECT_EQ(rounded.GetPathText(), L"m1235,0 ");
  EXPECT_FLOAT_EQ(rounded.GetMinX(), 1.2346f);

  // A close counts only after a segment: not right after a move, not twice.
  VmlPathBuilder closes;
  closes.MoveTo(0, 0);
  closes.Close();
  closes.CurveTo(1, 0, 1, 1, 0, 1);
  closes.Close();
  closes.Close();
  EXPECT_EQ(closes.GetPathText(), L"m0,0  c1000,0,1000,1000,0,1000 x ");

  // The rectangle starts at its second corner and closes.
  VmlPathBuilder rect;
  rect.AddRectangle({0, 1}, {0, 0}, {2, 0}, {2, 1});
  EXPECT_EQ(rect.GetPathText(), L"m0,0 l2000,0 l2000,1000 l0,1000 l0,0 x ");
}

TEST(VmlPathBuilder, EmptyAndMoveOnlyDrawings) {
  std::wostringstream out;
  VmlAttributeBuilder shape(out);
  VmlPathBuilder nothing;
  PathToShape(nothing, shape);
  EXPECT_EQ(out.str(), L"");

  VmlPathBuilder move;
  move.MoveTo(2, 3);
  move.MarkNotEmpty();
  PathToShape(move, shape);
  EXPECT_TRUE(Holds(out.str(), L"<v:path v=\"m2000,3000 e \"/>"));
  EXPECT_TRUE(Holds(out.str(), L"width:0.00000cm; height:0.00000cm;"));
}

// A drawing of `elements` visited with `clip`, mapped by identities.
std::shared_ptr<VectorImageObject> Visit(const std::vector<std::unique_ptr<Core::CPath_Element>>& elements,
                                         const Math::Rectangle& clip = {}, Math::Point start = {0, 0}) {
  auto drawing = std::make_shared<VectorImageObject>(ImagePlacement{}, start);
  PathVisitor visitor(*drawing);
  visitor.SetClipRect(clip);
  for (const auto& element : elements) element->Accept(visitor);
  drawing->TransformPaths(Math::Matrix(), Math::Matrix());
  return drawing;
}

std::wstring PathText(const VectorImageObject& drawing) {
  VmlPathBuilder builder;
  for (const auto& path : drawing.GetPaths()) path->Write(builder);
  return builder.GetPathText();
}

template <class... T>
std::vector<std::unique_ptr<Core::CPath_Element>> Elements(T... elements) {
  std::vector<std::unique_ptr<Core::CPath_Element>> list;
  (list.push_back(std::unique_ptr<Core::CPath_Element>(elements)), ...);
  return list;
}

TEST(WordPathVisitor, OperatorsBecomeCommands) {
  const auto drawing = Visit(Elements(new Core::CPE_Move(0, 0), new Core::CPE_Line(10, 0), new Core::CPE_Line(10, 10),
                                      new Core::CPE_Closer()));
  std::vector<int> types;
  for (const auto& path : drawing->GetPaths()) types.push_back(path->GetType());
  EXPECT_EQ(types, (std::vector<int>{Path::kBegin, Path::kLine, Path::kLine, Path::kClose}));
  EXPECT_EQ(PathText(*drawing), L"m0,0 l10000,0 l10000,10000 x ");

  // y: the second control point is the end; v: the first is the current point.
  EXPECT_EQ(PathText(*Visit(Elements(new Core::CPE_Move(1, 1), new Core::CPE_Y_Curve(2, 2, 3, 3)))),
            L"m1000,1000  c2000,2000,3000,3000,3000,3000 ");
  EXPECT_EQ(PathText(*Visit(Elements(new Core::CPE_Move(1, 1), new Core::CPE_V_Curve(2, 2, 3, 3)))),
            L"m1000,1000  c1000,1000,2000,2000,3000,3000 ");
  EXPECT_EQ(PathText(*Visit(Elements(new Core::CPE_Move(0, 0), new Core::CPE_C_Curve(1, 2, 3, 4, 5, 6)))),
            L"m0,0  c1000,2000,3000,4000,5000,6000 ");
  // A rectangle alone: a closed four-sided subpath from its second corner, (x, y).
  EXPECT_EQ(PathText(*Visit(Elements(new Core::CPE_Rect(1, 2, 3, 4)))),
            L"m1000,2000 l4000,2000 l4000,6000 l1000,6000 l1000,2000 x ");
}

TEST(WordPathVisitor, SegmentsAreCutToTheClip) {
  const Math::Rectangle clip(0, 10, 10, 0);
  struct Case {
    Math::Point from, to;
    bool visible;
    Math::Point cutFrom, cutTo;
  };
  const Case cases[] = {
      {{-5, 5}, {5, 5}, true, {0, 5}, {5, 5}},
      {{20, 20}, {30, 30}, false, {20, 20}, {30, 30}},
      // Axis-parallel segments always count as visible, even outside.
      {{20, 5}, {30, 5}, true, {20, 5}, {30, 5}},
      {{2, 2}, {8, 8}, true, {2, 2}, {8, 8}},
      {{5, -5}, {5, 15}, true, {5, 0}, {5, 10}},
      {{-5, -5}, {15, 15}, true, {0, 0}, {10, 10}},
  };
  auto drawing = std::make_shared<VectorImageObject>(ImagePlacement{}, Math::Point());
  PathVisitor visitor(*drawing);
  visitor.SetClipRect(clip);
  for (const Case& c : cases) {
    Math::Point from = c.from, to = c.to;
    EXPECT_EQ(visitor.ClipSegment(from, to), c.visible) << c.from.x << "," << c.from.y;
    if (!c.visible) continue;
    EXPECT_NEAR(from.x, c.cutFrom.x, 1e-4);
    EXPECT_NEAR(from.y, c.cutFrom.y, 1e-4);
    EXPECT_NEAR(to.x, c.cutTo.x, 1e-4);
    EXPECT_NEAR(to.y, c.cutTo.y, 1e-4);
  }

  // The move goes to the visible start; the close becomes a clipped line back, no close.
  const auto clipped = Visit(
      Elements(new Core::CPE_Move(-5, 5), new Core::CPE_Line(5, 5), new Core::CPE_Line(5, 8), new Core::CPE_Closer()),
      clip, {-5, 5});
  EXPECT_EQ(PathText(*clipped), L"m0,5000 l5000,5000 l5000,8000 l0,6500 ");
  // A rectangle is cut to the clip; one outside it is dropped.
  EXPECT_EQ(PathText(*Visit(Elements(new Core::CPE_Rect(5, 5, 10, 10), new Core::CPE_Rect(20, 20, 1, 1)), clip)),
            L"m5000,5000 l10000,5000 l10000,10000 l5000,10000 l5000,5000 x ");
}

TEST(WordVectorDrawing, PaintModesDashesCapsAndJoins) {
  struct Case {
    std::int32_t paint;
    const wchar_t* fillStroke;
  };
  const Case cases[] = {{0, L"stroke=\"false\" fill=\"false\" "}, {1, L"stroke=\"true\" fill=\"false\" "},
                        {2, L"stroke=\"true\" fill=\"false\" "},  {3, L"stroke=\"false\" fill=\"true\" "},
                        {4, L"stroke=\"false\" fill=\"true\" "},  {5, L"stroke=\"true\" fill=\"true\" "},
                        {8, L"stroke=\"true\" fill=\"true\" "},   {9, L"stroke=\"false\" fill=\"false\" "}};
  for (const Case& c : cases) {
    std::wostringstream out;
    VmlAttributeBuilder shape(out);
    VectorDrawing drawing;
    drawing.parameters = std::make_shared<GraphicsParametrs>();
    drawing.parameters->paintOperation = c.paint;
    SetupPathShape(shape, drawing);
    EXPECT_EQ(shape.FormatAttributes({L"stroke", L"fill"}), c.fillStroke) << c.paint;
  }
  struct Stroke {
    std::vector<float> dashes;
    Graphics::LineCap::Enum cap;
    Graphics::LineJoin::Enum join;
    const wchar_t* text;
  };
  const Stroke strokes[] = {
      {{}, Graphics::LineCap::Flat, Graphics::LineJoin::Miter, L"joinstyle=\"miter\" endcap=\"flat\" "},
      {{3},
       Graphics::LineCap::Round,
       Graphics::LineJoin::Round,
       L"joinstyle=\"round\" dashstyle=\"dash\" endcap=\"round\" "},
      {{3, 2, 1},
       Graphics::LineCap::Square,
       Graphics::LineJoin::Bevel,
       L"joinstyle=\"bevel\" dashstyle=\"dashdot\" endcap=\"square\" "},
  };
  for (const Stroke& s : strokes) {
    std::wostringstream out;
    VmlAttributeBuilder shape(out);
    VectorDrawing drawing;
    drawing.parameters = std::make_shared<GraphicsParametrs>();
    drawing.parameters->state.EditExtras().dashArray = s.dashes;
    drawing.parameters->state.lineCap = s.cap;
    drawing.parameters->state.lineJoin = s.join;
    SetupPathShape(shape, drawing);
    EXPECT_EQ(shape.FormatAttributes({L"joinstyle", L"dashstyle", L"endcap"}), s.text);
  }
}

TEST(WordVectorDrawing, ShapeCarriesBothOpacitiesAndTheLink) {
  CommaLocale comma;
  std::wostringstream out;
  VectorDrawing drawing;
  drawing.stream = &out;
  drawing.parameters = std::make_shared<GraphicsParametrs>();
  drawing.parameters->lineWidth = 1.5f;
  drawing.parameters->paintOperation = 5;
  drawing.parameters->state.fillAlpha = 0.25f;
  drawing.parameters->state.strokeAlpha = 0.5f;
  drawing.link = std::make_shared<LinkObject>(LinkObject{{}, L"http://a.example/?x=1&y=2"});
  drawing.zIndex = -1;
  drawing.paths = {std::make_shared<PathBegin>(Math::Point(0.5f, 0.5f)),
                   std::make_shared<PathLine>(Math::Point(0.5f, 0.5f), Math::Point(2.5f, 1.5f))};
  WriteVectorImage(drawing);
  const std::wstring text = out.str();
  EXPECT_TRUE(Holds(text, L"strokeweight=\"1.5pt\" stroke=\"true\" stroked=\"t\" fill=\"true\" filled=\"t\" ")) << text;
  EXPECT_TRUE(Holds(text, L"href=\"http://a.example/?x=1&amp;y=2\" ")) << text;
  EXPECT_TRUE(Holds(text, L"z-index:-1; ")) << text;
  EXPECT_TRUE(Holds(text, L"<v:fill opacity=\"0.25\" />")) << text;
  EXPECT_TRUE(Holds(text, L"<v:stroke opacity=\"0.5\" joinstyle=\"miter\" miterlimit=\"10\" endcap=\"flat\" />"))
      << text;
  EXPECT_TRUE(Holds(text, L"coordorigin=\"500,500\" coordsize=\"2000,1000\" ")) << text;
  EXPECT_FALSE(Holds(text, L"1,5")) << "a decimal comma: " << text;
}

TEST(WordPictureShape, PlacementFlipsRotationAndImageData) {
  std::wostringstream out;
  VmlAttributeBuilder upright(out);
  SetupImageShape(upright, ImagePlacement{Math::Rectangle(1, 2, 4, 3), 0, 0}, nullptr, 1);
  ASSERT_TRUE(GenerateImageForOpenXML(upright, L"rId3"));
  const std::wstring text = out.str();
  EXPECT_EQ(text,
            L"<v:shape stroke=\"false\" stroked=\"f\" fill=\"false\" filled=\"f\" "
            L"style='mso-position-horizontal-relative:page; "
            L"mso-position-vertical-relative:page; position:absolute; left:1.00000cm; top:2.00000cm; "
            L"width:3.00000cm; height:1.00000cm; z-index:1; ' >\n"
            L"<v:fill opacity=\"1\" />\n<v:stroke opacity=\"1\" />\n<v:imagedata r:id=\"rId3\"/>\n</v:shape>\n\n");

  std::wostringstream turnedOut;
  VmlAttributeBuilder turned(turnedOut);
  auto link = std::make_shared<LinkObject>(LinkObject{{}, L"a<b"});
  SetupImageShape(turned, ImagePlacement{Math::Rectangle(0, 0, 1, 1), -30, 1}, link, -1);
  EXPECT_EQ(turned.FormatStyle({L"rotation"}), L"style='rotation:-30; flip:xy;' ");
  EXPECT_EQ(turned.FormatAttributes({L"href"}), L"href=\"a&lt;b\" ");

  // A stream that fails: false, so that the caller registers no picture.
  std::wostream broken(nullptr);
  VmlAttributeBuilder failing(broken);
  EXPECT_FALSE(GenerateImageForOpenXML(failing, L"rId1"));
}

// A string buffer that takes no more than `limit` characters, as a full disk would.
class LimitedBuffer : public std::wstringbuf {
 public:
  explicit LimitedBuffer(std::streamsize limit) : limit_(limit) {}

 protected:
  std::streamsize xsputn(const wchar_t* text, std::streamsize count) override {
    const std::streamsize room =
        limit_ - static_cast<std::streamsize>(pubseekoff(0, std::ios_base::cur, std::ios_base::out));
    return std::wstringbuf::xsputn(text, std::min(count, std::max<std::streamsize>(room, 0)));
  }
  int_type overflow(int_type c) override {
    if (pubseekoff(0, std::ios_base::cur, std::ios_base::out) >= limit_) return traits_type::eof();
    return std::wstringbuf::overflow(c);
  }

 private:
  std::streamsize limit_;
};

TEST(WordPictureShape, AFailedShapeLeavesTheStreamWhereItBegan) {
  LimitedBuffer buffer(40);
  std::wostream out(&buffer);
  out.exceptions(std::ios_base::badbit);
  out << L"<before/>";
  VmlAttributeBuilder shape(out);
  SetupImageShape(shape, ImagePlacement{Math::Rectangle(1, 2, 4, 3), 0, 0}, nullptr, 1);
  EXPECT_FALSE(GenerateImageForOpenXML(shape, L"rId1"));
  EXPECT_EQ(out.tellp(), std::wostream::pos_type(9));
  // What follows overwrites the lost element's start.
  out << L"<after/>";
  EXPECT_EQ(buffer.str().substr(0, 17), L"<before/><after/>");
}

TEST(WordTextBox, SizeRotationAndEmptyContent) {
  GlobalContext context;
  struct Case {
    float rotation;
    bool flowAlt;
    bool vertical;
  };
  const Case cases[] = {{269.6f, true, true}, {-90, true, true},   {90.4f, false, true},
                        {-270, false, true},  {180, false, false}, {0, false, false}};
  for (const Case& c : cases) {
    std::wostringstream out;
    WriteTextBox(context, out, L"<w:p/>\n", Math::Rectangle(1, 1, 3, 2), c.rotation, 1);
    const std::wstring text = out.str();
    EXPECT_TRUE(Holds(text, L"o:spt=\"202\"")) << text;
    EXPECT_TRUE(Holds(text, L"width:2.05000cm; height:1.05000cm;")) << text;
    EXPECT_TRUE(Holds(text, L"stroke=\"false\" stroked=\"f\" fill=\"false\" filled=\"f\" ")) << text;
    EXPECT_EQ(Holds(text, L"mso-layout-flow-alt:bottom-to-top;"), c.flowAlt) << c.rotation;
    EXPECT_EQ(Holds(text, L"layout-flow:vertical;"), c.vertical) << c.rotation;
    EXPECT_TRUE(Holds(text, L"<w:txbxContent>\n<w:p/>\n</w:txbxContent>\n</v:textbox>\n</v:shape>\n\n")) << text;
  }
  std::wostringstream none;
  WriteTextBox(context, none, L"", Math::Rectangle(1, 1, 3, 2), 0, 1);
  WriteTextBox(context, none, L"", Math::Rectangle(1, 1, 3, 2), 1);
  EXPECT_EQ(none.str(), L"");
}

TEST(WordArt, LinesTextFontAndTheShapeTypeOncePerFile) {
  RunStyle style;
  style.fontName = L"Helvetica";
  style.fontSize = 12;
  style.color = 0x336699;
  style.bold = true;
  std::wostringstream out;
  WriteWordArt(out, nullptr, {TextRun(L"a&b", style), TextRun(L"xy", style)}, -30, 0, Math::Rectangle(1, 1, 3, 2), 1,
               nullptr);
  const std::wstring text = out.str();
  EXPECT_TRUE(Holds(text, L"string=\"a&amp;b&#xA;xy\" ")) << text;
  EXPECT_TRUE(Holds(text, L"width:2.00000cm; height:1.00000cm;")) << text;
  EXPECT_TRUE(Holds(text, L"rotation:-30; ")) << text;
  EXPECT_TRUE(Holds(text,
                    L"style='text-align:left; font-family:\"Helvetica\", serif; font-size:12.00000pt; "
                    L"font-weight:bold; color:#336699; ' />"))
      << text;
  EXPECT_TRUE(Holds(text, L"fillcolor=\"#336699\" ")) << text;

  // The shape type comes before the first word art of a file only.
  GlobalContext context;
  MainStream stream(false, 12, nullptr);
  std::wostringstream file;
  auto* buffer = stream.GetStream().rdbuf(file.rdbuf());
  context.mainStream = &stream;
  Converter::Preprocessing::TextObject::Placement placement{Math::Rectangle(0, 0, 2, 1), -45, false};
  RotatedTextObject first(placement, {});
  first.AddLine(RotatedTextLine{nullptr, Math::Rectangle(0, 0, 2, 1), {TextRun(L"one", style)}});
  RotatedTextObject second(placement, {});
  second.AddLine(RotatedTextLine{nullptr, Math::Rectangle(0, 0, 2, 1), {TextRun(L"two", style)}});
  first.Write(context, 1);
  second.Write(context, 1);
  EXPECT_EQ(Count(file.str(), L"<v:shapetype id=\"_x0000_word_art_shapetype\""), 1u);
  EXPECT_EQ(Count(file.str(), L"<v:shape type=\"_x0000_word_art_shapetype\""), 2u);
  EXPECT_LT(file.str().find(L"<v:shapetype"), file.str().find(L"<v:shape type"));
  // The next output file gets its own.
  context.wordArtTypePending = true;
  second.Write(context, 1);
  EXPECT_EQ(Count(file.str(), L"<v:shapetype id="), 2u);
  stream.GetStream().rdbuf(buffer);
}

TEST(WordPageObjects, BoundsAndWhichMayFlow) {
  using Placement = Converter::Preprocessing::TextObject::Placement;
  struct Case {
    float rotation;
    bool flows;
  };
  // Exact comparisons: only a quarter turn itself keeps text out of the flow.
  for (const Case& c : {Case{0, true}, Case{90, false}, Case{89.95f, true}, Case{-90, false}, Case{270, false},
                        Case{-270, false}, Case{-90.05f, true}}) {
    TextObject text(Placement{Math::Rectangle(1, 2, 3, 4), c.rotation, false});
    EXPECT_EQ(text.IsFlowText(), c.flows) << c.rotation;
    text.ClearFlowText();
    EXPECT_FALSE(text.IsFlowText());
    EXPECT_EQ(text.GetBounds(), Math::Rectangle(1, 2, 3, 4));
  }
  RotatedTextObject turned(Placement{Math::Rectangle(1, 2, 3, 4), 45, false}, {});
  EXPECT_FALSE(turned.IsFlowText());
  EXPECT_EQ(turned.GetBounds(), Math::Rectangle(1, 2, 3, 4));

  // A picture turned by a quarter turn about its centre: the bounds are its turned extent.
  const RasterImageObject file(ImagePlacement{Math::Rectangle(0, 0, 2, 1), 90, 0}, std::filesystem::path("x.png"));
  const Math::Rectangle b = file.GetBounds();
  EXPECT_NEAR(b.left, 0.5, 1e-5);
  EXPECT_NEAR(b.right, 1.5, 1e-5);
  EXPECT_NEAR(b.top, -0.5, 1e-5);
  EXPECT_NEAR(b.bottom, 1.5, 1e-5);
  EXPECT_FALSE(file.IsFlowText());
  const RasterImageObject upright(ImagePlacement{Math::Rectangle(1, 1, 3, 2), 0, 0}, std::string("\xFF\xD8", 2));
  EXPECT_EQ(upright.GetBounds(), Math::Rectangle(1, 1, 3, 2));
  EXPECT_EQ(upright.GetByteCount(), 2u);

  VectorImageObject drawing(ImagePlacement{Math::Rectangle(1, 1, 3, 2), 10, 1}, Math::Point());
  EXPECT_EQ(drawing.GetBounds(), Math::Rectangle(1, 1, 3, 2));
  EXPECT_FALSE(drawing.IsFlowText());
}

TEST(WordPageObjects, TextBoxesFlowByTheRoundedAngle) {
  GlobalContext context;
  MainStream stream(false, 12, nullptr);
  std::wostringstream file;
  auto* buffer = stream.GetStream().rdbuf(file.rdbuf());
  context.mainStream = &stream;
  RunStyle style;
  style.fontName = L"Helvetica";
  style.fontSize = 10;
  struct Case {
    float rotation;
    bool vertical;
    bool bottomToTop;
  };
  for (const Case& c : {Case{89.95f, true, false}, Case{-90.05f, true, true}, Case{89.4f, false, false}}) {
    file.str(L"");
    TextObject text({Math::Rectangle(1, 1, 3, 2), c.rotation, false});
    Converter::Preprocessing::TextLine line;
    line.runs.emplace_back(L"abc", style);
    line.bounds = Math::Rectangle(1, 1, 3, 2);
    line.height = 1;
    text.AddLine(line);
    text.Write(context, -1);
    EXPECT_EQ(Holds(file.str(), L"layout-flow:vertical;"), c.vertical) << c.rotation;
    EXPECT_EQ(Holds(file.str(), L"mso-layout-flow-alt:bottom-to-top;"), c.bottomToTop) << c.rotation;
    EXPECT_TRUE(Holds(file.str(), L"z-index:-1;")) << file.str();
    EXPECT_TRUE(Holds(file.str(), L">abc</w:t>")) << file.str();
  }
  stream.GetStream().rdbuf(buffer);
}

TEST(WordPageObjects, TablesOfMoreThan63ColumnBoundariesAreLeftOut) {
  GlobalContext context;
  MainStream stream(false, 12, nullptr);
  std::wostringstream file;
  auto* buffer = stream.GetStream().rdbuf(file.rdbuf());
  context.mainStream = &stream;
  for (std::size_t boundaries : {63u, 64u}) {
    file.str(L"");
    auto table = std::make_shared<TableObject>(Math::Rectangle(1, 1, 5, 3));
    table->columnBoundaries.resize(boundaries);
    table->SetMarkupWriter([](GlobalContext&, TableObject&, float, float) { return std::wstring(L"<w:tbl/>\n"); });
    table->Write(context, 1);
    EXPECT_EQ(Holds(file.str(), L"<w:tbl/>"), boundaries == 63) << boundaries;
    EXPECT_FALSE(table->IsFlowText());
  }
  EXPECT_FALSE(Holds(file.str(), L"o:spt"));
  stream.GetStream().rdbuf(buffer);
}

}  // namespace
}  // namespace word_shapes_test
