/*
 * Builds the whole markup of a shape as one string and sends it to the stream in a single write,
 * so one remembered position is enough to undo a failure. A drawing takes its geometry from the
 * path builder's box. A picture takes two calls on the same parameters: SetupImageShape stores the
 * values, then GenerateImageForOpenXML prints them.
 */
#include "main/convert/word/vml/vml_shapes.h"

#include <ios>

#include "platform/xml_text.h"

namespace Converter::WordConverter {

namespace {

// Back to where the element began, when the stream can go there.
void Rewind(std::wostream& out, std::wostream::pos_type start) {
  // Without a known start there is nowhere to go back to, and the stream keeps its error state.
  if (start == std::wostream::pos_type(-1)) return;
  try {
    // The error state goes first, because seekp does not move a failed stream.
    out.clear();
    out.seekp(start);
  } catch (const std::ios_base::failure&) {
    // A stream that cannot go back stays failed.
  }
}

// A stream set to throw and one that just reports its failure both end as -1, the value Rewind
// checks for.
std::wostream::pos_type Position(std::wostream& out) {
  try {
    return out.tellp();
  } catch (const std::ios_base::failure&) {
    return std::wostream::pos_type(-1);
  }
}

std::wstring FillAndStroke(VmlAttributeBuilder& p) {
  std::wstring text;
  // Fill and stroke share the single "opacity" attribute, so each value must be stored and printed
  // before the next replaces it. Afterwards the parameters hold the stroke's opacity.
  p.SetOpacity(p.GetFillOpacity());
  text += L"<v:fill " + p.FormatAttributes({L"opacity"}) + L"/>\n";
  p.SetOpacity(p.GetStrokeOpacity());
  text +=
      L"<v:stroke " + p.FormatAttributes({L"opacity", L"joinstyle", L"miterlimit", L"dashstyle", L"endcap"}) + L"/>\n";
  return text;
}

// Writes `text` in one piece; false (and the stream back at `start`) when it fails.
bool WriteElement(std::wostream& out, const std::wstring& text) {
  const auto start = Position(out);
  try {
    out << text;
    // Catches the failure of a stream that does not throw.
    if (out) return true;
  } catch (const std::ios_base::failure&) {}
  Rewind(out, start);
  return false;
}

}  // namespace

void PathToShape(VmlPathBuilder& builder, VmlAttributeBuilder& p) {
  if (!builder.IsNotEmpty()) return;
  // The end command must be in the text before it is copied into the two path attributes below.
  builder.End();
  // Origin and left/top come from the same minimum, size and coordinate size from the same extent.
  // For points between x = 1 and x = 3 the width is 2 and the left edge 1, so the path lands where
  // it was drawn.
  const float width = builder.GetMaxX() - builder.GetMinX();
  const float height = builder.GetMaxY() - builder.GetMinY();
  p.SetCoordSize(width, height);
  p.SetCoordOrigin(builder.GetMinX(), builder.GetMinY());
  p.SetSize(width, height);
  p.SetLeftTop(builder.GetMinX(), builder.GetMinY());
  std::wstring text = L"<v:shape ";
  text += p.FormatAttributes({L"id", L"strokeweight", L"stroke", L"stroked", L"fill", L"filled", L"fillcolor",
                              L"strokecolor", L"coordorigin", L"coordsize", L"href"});
  // The path also as the shape's own attribute: some readers take no path from the child element.
  text += L"path=\"" + builder.GetPathText() + L"\" ";
  text += p.FormatStyle({L"mso-position-horizontal-relative", L"mso-position-vertical-relative", L"z-index",
                         L"rotation", L"position", L"width", L"height", L"left", L"top"});
  text += L">\n";
  text += FillAndStroke(p);
  text += L"<v:path v=\"" + builder.GetPathText() + L"\"/>\n";
  text += L"</v:shape>\n";
  WriteElement(p.GetStream(), text);
  // One drawing gives one shape: a second call returns at once until the builder is marked again.
  builder.ClearNotEmpty();
}

void SetupImageShape(VmlAttributeBuilder& p, const ImagePlacement& placement,
                     const std::shared_ptr<Preprocessing::LinkObject>& link, int zIndex) {
  // A link target is free text, so it is escaped before it becomes an attribute value.
  if (link) p.SetHref(Platform::EscapeXmlText(link->target, Platform::XmlControls::kBlank));
  p.SetFill(false);
  p.SetStroke(false);
  p.SetFillOpacity(1);
  p.SetStrokeOpacity(1);
  p.SetPosition(2);
  p.SetZIndex(zIndex);
  // Both axes are mirrored together, which amounts to a half turn.
  if (placement.flipped) {
    p.SetFlipX();
    p.SetFlipY();
  }
  // An unturned picture gets no rotation property, as names that were not set are left out of the
  // style.
  if (placement.rotation != 0) p.SetRotation(placement.rotation);
  const Math::Rectangle& box = placement.box;
  p.SetLeftTop(box.left, box.top);
  p.SetSize(box.GetWidth(), box.GetHeight());
}

bool GenerateImageForOpenXML(VmlAttributeBuilder& p, const std::wstring& relationshipId) {
  std::wstring text = L"<v:shape ";
  text += p.FormatAttributes({L"id", L"strokeweight", L"src", L"stroke", L"stroked", L"fill", L"filled", L"fillcolor",
                              L"strokecolor", L"href"});
  text += p.FormatStyle({L"mso-position-horizontal-relative", L"mso-position-vertical-relative", L"rotation",
                         L"position", L"left", L"top", L"width", L"height", L"flip", L"z-index"});
  text += L">\n";
  text += FillAndStroke(p);
  text += L"<v:imagedata r:id=\"" + relationshipId + L"\"/>\n";
  text += L"</v:shape>\n\n";
  return WriteElement(p.GetStream(), text);
}

}  // namespace Converter::WordConverter
