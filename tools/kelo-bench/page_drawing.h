#pragma once
// What the commands that draw or walk pages share: a page's content parsed into an element tree,
// the zoom and output size of a resolution (as pdftoppm -r D sizes a page), a white page to draw on
// and the output name of a numbered page.

#include <functional>
#include <memory>
#include <string>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "graphics/bitmap.h"
#include "graphics/size.h"

namespace Core {
class Document;
class Page;
}  // namespace Core

namespace KeloBench {

// One page's content as an element tree, with the resource maps its names resolve through.
struct ParsedPage {
  std::unique_ptr<Core::PageRepository> resources;
  Core::PageElementSequence root;
};

// With `textOnly` the painted paths are left out, for roads that read only the text.
std::unique_ptr<ParsedPage> ParsePage(Core::Document& document, int index, bool textOnly = false);
// The text road of ParsePage for a reader that takes the elements as they come: the content goes
// to `piece` a bounded run at a time, each run dropped after it, and the root stays empty.
std::unique_ptr<ParsedPage> ReadPageText(Core::Document& document, int index,
                                         const std::function<void(Core::PageElementSequence& piece)>& piece);

// The zoom at which a page's device pixels (96 per inch as the page counts them) become D/72 of
// a PDF unit each.
float ZoomForDpi(int dpi);

// The size pdftoppm -r D gives a page: the crop box times D/72, rounded up, turned by /Rotate;
// 0 by 0 for a page too large or empty to draw.
Graphics::Size<int> OutputSize(const Core::Page& page, float zoom);

// A white page of the output size, ready to be drawn on.
std::shared_ptr<Graphics::Bitmap> WhitePage(const Graphics::Size<int>& size, int dpi);

// The output file of page `number`: the pattern with its "%d" replaced.
std::string OutputName(const std::string& pattern, int number);

}  // namespace KeloBench
