#pragma once
// The text a page draws through forms (an OCR layer, an imported page, a stamp), made elements of
// the page's list for the conversions that analyse the list: copies of the forms' text objects
// placed on the page (Core::PlacedFormText), owned by the list, so that the text is grouped,
// placed in cells and written as the page's own text is.

#include <vector>

namespace Core {
class Page;
class PageElement;
class PageElementList;
class RasterImage;
class XObjectForm;
}  // namespace Core

namespace Converter::Preprocessing {

// Appends the copies to `list` (which owns them from then on) and, unless null, to `elements`,
// under the page's content lock.
void AddFormText(Core::Page& page, Core::PageElementList& list, std::vector<const Core::PageElement*>* elements);

// The form draws text and nothing else, in forms it draws too: its text is written as text, and
// a picture of it would only repeat it.
bool DrawsOnlyText(const Core::XObjectForm& form);
// The element draws such a form.
bool IsTextForm(const Core::RasterImage& element);

}  // namespace Converter::Preprocessing
