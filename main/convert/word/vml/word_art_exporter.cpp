/*
 * Joins the runs of a line into one escaped string, gathers position, colours and font in an
 * attribute builder, and prints both as a shape with a text path inside. The first run's style
 * stands for the whole line. Shapes refer to the shape type by its id, so GenerateWordArtShapeType
 * has to write it to the same output. Write failures are not returned to the caller; they show in
 * the stream's state.
 */
#include "main/convert/word/vml/word_art_exporter.h"

#include <ios>

#include "main/convert/font_repository.h"
#include "platform/xml_text.h"

namespace Converter::WordConverter {

namespace {

// The formulas place the two lines the text is stretched between, and #0 is the adjust value. At
// the default 10800, @0 is 10800 - 10800 = 0, so both lines run from 0 to 21600 and the text
// stands upright. At 12000, @0 is 1200, @1 is 24000 and @2 is -2400, so the top line runs from 0
// to 19200 and the bottom one from 2400 to 21600: a slant. References count the formulas from
// zero, so inserting or reordering one shifts the numbers used here and in the path.
const wchar_t kShapeType[] =
    L"<v:shapetype id=\"_x0000_word_art_shapetype\" \n"
    L"coordsize=\"21600,21600\" o:spt=\"136\" adj=\"10800\" path=\"m@7,l@8,m@5,21600l@6,21600e\">\n"
    L"<v:formulas>\n"
    L"<v:f eqn=\"sum #0 0 10800\"/>\n"
    L"<v:f eqn=\"prod #0 2 1\"/>\n"
    L"<v:f eqn=\"sum 21600 0 @1\"/>\n"
    L"<v:f eqn=\"sum 0 0 @2\"/>\n"
    L"<v:f eqn=\"sum 21600 0 @3\"/>\n"
    L"<v:f eqn=\"if @0 @3 0\"/>\n"
    L"<v:f eqn=\"if @0 21600 @1\"/>\n"
    L"<v:f eqn=\"if @0 0 @2\"/>\n"
    L"<v:f eqn=\"if @0 @4 21600\"/>\n"
    L"<v:f eqn=\"mid @5 @6\"/>\n"
    L"<v:f eqn=\"mid @8 @5\"/>\n"
    L"<v:f eqn=\"mid @7 @8\"/>\n"
    L"<v:f eqn=\"mid @6 @7\"/>\n"
    L"<v:f eqn=\"sum @6 0 @5\"/>\n"
    L"</v:formulas>\n"
    L"<v:path textpathok=\"t\" o:connecttype=\"custom\"\n"
    L"o:connectlocs=\"@9,0;@10,10800;@11,21600;@12,10800\"\n"
    L"o:connectangles=\"270,180,90,0\"/>\n"
    L"<v:textpath on=\"t\" fitshape=\"t\"/>\n"
    L"<v:handles><v:h position=\"#0,bottomRight\" xrange=\"6629,14971\"/>\n"
    L"</v:handles>\n"
    L"<o:lock v:ext=\"edit\" text=\"t\" shapetype=\"t\"/>\n"
    L"</v:shapetype>\n";

void Put(std::wostream& out, const std::wstring& text) {
  try {
    out << text;
  } catch (const std::ios_base::failure&) {
    // Traced nowhere; the main stream's state tells the driver.
  }
}

}  // namespace

void WordArtExporter::GenerateWordArtShapeType(std::wostream& out) { Put(out, kShapeType); }

// One builder serves two elements: the name lists pick the box and colours for the shape, then the
// font properties for the text path. `text` goes into the attribute unchanged, so the caller must
// have escaped it.
void WordArtExporter::GenerateWordArt(VmlAttributeBuilder& shape, const std::wstring& text) {
  std::wstring markup = L"<v:shape type=\"_x0000_word_art_shapetype\"\n";
  markup +=
      shape.FormatAttributes({L"id", L"fillcolor", L"strokecolor", L"fill", L"filled", L"stroke", L"stroked", L"href"});
  markup += shape.FormatStyle({L"mso-position-horizontal-relative", L"mso-position-vertical-relative", L"rotation",
                               L"position", L"left", L"top", L"width", L"height", L"margin-left", L"margin-top",
                               L"margin-right", L"margin-bottom", L"z-index", L"flip"});
  markup += L">\n<v:textpath ";
  markup += shape.FormatAttributes({L"fitpath", L"trim"});
  markup += L"string=\"" + text + L"\" ";
  markup += shape.FormatStyle({L"text-align", L"font-family", L"font-size", L"font-variant", L"font-style",
                               L"font-weight", L"line-height", L"color"});
  markup += L"/>\n</v:shape>\n";
  Put(shape.GetStream(), markup);
}

void WriteWordArt(std::wostream& out, const FontRepository* fonts, const WordArtRuns& runs, float rotation,
                  std::uint8_t flip, const Math::Rectangle& rect, int zIndex,
                  const std::shared_ptr<Preprocessing::LinkObject>& link) {
  // The style below is read from the first run, so an empty list has to end here.
  if (runs.empty()) return;
  std::wstring text;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // A line feed is written as a character reference, because an XML reader turns a plain one
    // inside an attribute into a blank. It is added outside the escaping, which would otherwise
    // treat its ampersand as text.
    if (i > 0) text += L"&#xA;";
    text += Platform::EscapeXmlText(runs[i].GetText(), Platform::XmlControls::kBlank);
  }
  VmlAttributeBuilder shape(out);
  shape.SetPosition(2);
  shape.SetRotation(rotation);
  // Any nonzero value mirrors both axes; single bits are not told apart.
  if (flip != 0) {
    shape.SetFlipX();
    shape.SetFlipY();
  }
  shape.SetZIndex(zIndex);
  shape.SetMargins(0, 0, 0, 0);
  const Preprocessing::RunStyle& style = runs.front().GetStyle();
  shape.SetFillColor(style.color);
  shape.SetStroke(style.stroked);
  shape.SetFill(style.filled);
  shape.SetStrokeColor(style.strokeColor);
  shape.SetFitPath(true);
  shape.SetTrim(false);
  if (link) shape.SetHref(Platform::EscapeXmlText(link->target, Platform::XmlControls::kBlank));
  // Without a font repository the run's own font name is used.
  const std::wstring family =
      fonts != nullptr ? fonts->GetOutputFontName(style.fontName, style.serif, style.documentFont) : style.fontName;
  // The family stands inside the style's apostrophes: XML specials must not end it.
  shape.SetFontFamily(Platform::EscapeXmlText(family, Platform::XmlControls::kBlank));
  shape.SetFontSize(style.fontSize);
  shape.SetColor(style.color);
  shape.SetTextAlign(0);
  // Regular text leaves weight and style unset, so neither property is printed.
  if (style.bold) shape.SetFontWeight(1);
  if (style.italic) shape.SetFontStyle(1);
  shape.SetLeftTop(rect.left, rect.top);
  shape.SetSize(rect.GetWidth(), rect.GetHeight());
  WordArtExporter::GenerateWordArt(shape, text);
}

}  // namespace Converter::WordConverter
