/*
 * Writes a picture as an img placed in inches, wrapped in a hyperlink when its link has a writable
 * target.
 */
#include "main/convert/html/raster_image_object.h"

#include <cmath>

#include "main/convert/preprocessing/links/link_target.h"
#include "platform/xml_text.h"

namespace Converter::HtmlConverter {

// Subtracts in double and rounds to float once, at the end.
float BoundsWidth(const Math::Rectangle& bounds) {
  return std::fabs(static_cast<float>(static_cast<double>(bounds.right) - bounds.left));
}

// Output y runs down, so top is the smaller value: top 1 and bottom 3 give -2, and the height is
// 2.
float BoundsHeight(const Math::Rectangle& bounds) {
  return std::fabs(static_cast<float>(static_cast<double>(bounds.top) - bounds.bottom));
}

void RasterImageObject::Write(std::wostream& out, StyleManager& /*styles*/) {
  const auto link = GetLink();
  // Only web, mail and file-transfer addresses become links; a picture under any other is shown
  // without one.
  const bool linked = link && Preprocessing::IsWritableLinkTarget(link->target);
  if (linked) out << L"<a href=\"" << Platform::EscapeXml(link->target) << L"\">";
  out << L"<img style=\"position:absolute;top:" << bounds_.top << L"in;left:" << bounds_.left << L"in;width:"
      << BoundsWidth(bounds_) << L"in;height:" << BoundsHeight(bounds_) << L"in\" src=\""
      << Platform::EscapeXml(fileName_) << L"\" />\n";
  if (linked) out << L"</a>";
}

}  // namespace Converter::HtmlConverter
