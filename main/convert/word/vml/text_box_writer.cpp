/*
 * Writes page content as a VML text box: a shape element around a textbox element around the
 * caller's markup. The two writing overloads set up an attribute builder with place, size and a
 * plain look, and one of them also turns the text. The filled builder is then read for both
 * elements, each picking its own names from the same stored values. Content goes in as it stands,
 * so it must already be finished markup.
 */
#include "main/convert/word/vml/text_box_writer.h"

#include <cmath>
#include <ios>

namespace Converter::WordConverter {

void SetupTextBoxShape(VmlAttributeBuilder& shape, const Math::Rectangle& rect, int zIndex) {
  // Position 2 is "absolute" and also ties both axes to the page, so the rectangle counts from the
  // page corner.
  shape.SetPosition(2);
  shape.SetZIndex(zIndex);
  shape.SetMargins(0, 0, 0, 0);
  shape.SetPaddings(0, 0, 0, 0);
  shape.SetStroke(false);
  shape.SetFill(false);
  shape.SetLeftTop(rect.left, rect.top);
  // A little room so that the word processor's own line metrics never cut the last line.
  shape.SetSize(rect.GetWidth() + 0.05f, rect.GetHeight() + 0.05f);
}

void SetTextBoxRotation(VmlAttributeBuilder& shape, float rotation) {
  // Rounds halves away from zero, so 89.6 counts as 90 and -90.4 as -90. Angles that match no
  // quarter turn, 180 included, leave the flow unset.
  const double whole = rotation >= 0 ? std::floor(rotation + 0.5) : std::ceil(rotation - 0.5);
  if (whole == 270 || whole == -90) {
    // False is the value that stores "bottom-to-top"; it is what tells 270 from 90, as both use
    // vertical flow.
    shape.SetLayoutFlowAlt(false);
    shape.SetLayoutFlow(1);
  } else if (whole == 90 || whole == -270) {
    shape.SetLayoutFlow(1);
  }
}

void GenerateTextBox(std::wostream& out, const VmlAttributeBuilder& shape, const std::wstring& content) {
  std::wstring text = L"<v:shape coordsize=\"21600,21600\" o:spt=\"202\" path=\"m,l,21600r21600,l21600,xe\" ";
  text += shape.FormatAttributes({L"id", L"stroke", L"stroked", L"fill", L"filled"});
  text += shape.FormatStyle({L"position", L"left", L"top", L"width", L"height", L"margin-left", L"margin-top",
                             L"margin-right", L"margin-bottom", L"z-index", L"flip",
                             L"mso-position-horizontal-relative", L"mso-position-vertical-relative"});
  text += L">\n<v:textbox ";
  text += shape.FormatStyle({L"layout-flow", L"padding-left", L"padding-top", L"padding-right", L"padding-bottom",
                             L"mso-layout-flow-alt", L"margin-left", L"margin-top", L"margin-right", L"margin-bottom",
                             L"mso-fit-shape-to-text"});
  text += L">\n<w:txbxContent>\n";
  text += content;
  text += L"</w:txbxContent>\n</v:textbox>\n</v:shape>\n\n";
  try {
    out << text;
  } catch (const std::ios_base::failure&) {
    // The trace of the failure goes nowhere; the main stream's state tells the driver.
  }
}

void WriteTextBox(GlobalContext&, std::wostream& out, const std::wstring& content, const Math::Rectangle& rect,
                  float rotation, int zIndex) {
  if (content.empty()) return;
  VmlAttributeBuilder shape(out);
  SetupTextBoxShape(shape, rect, zIndex);
  SetTextBoxRotation(shape, rotation);
  GenerateTextBox(out, shape, content);
}

void WriteTextBox(GlobalContext&, std::wostream& out, const std::wstring& content, const Math::Rectangle& rect,
                  int zIndex) {
  if (content.empty()) return;
  VmlAttributeBuilder shape(out);
  SetupTextBoxShape(shape, rect, zIndex);
  GenerateTextBox(out, shape, content);
}

}  // namespace Converter::WordConverter
