#pragma once
// The steps that make a copy of a document searchable: the output copy of the chosen pages, and
// a recognised page's invisible text (the engine's page of one image) put under the image it was
// read from. The recognised pages are first appended to the output document, so that what
// they draw belongs to its file before their elements move onto the page.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "main/ocr/dialogs/recognition_ui.h"

namespace Core {
class Document;
class Page;
class PageElement;
class RasterImage;
}  // namespace Core

namespace OCR {

// The file loaded into a new document from the port; none when it is missing or does not load.
std::unique_ptr<Core::Document> LoadPdfDocument(const std::filesystem::path& path, const RecognitionUi& ui);
// The source saved to `target`, loaded back, and every page whose index is not in `range`
// deleted; none on any failure.
std::unique_ptr<Core::Document> MakeOutputDocument(Core::Document& source, const std::vector<int>& range,
                                                   const std::filesystem::path& target, const RecognitionUi& ui);
// The recognised document's pages appended to the output; the index of the first, or -1.
int InsertRecognizedPages(Core::Document& output, Core::Document& recognised);
// Moves the recognised page's painting elements by the placement of the image element on
// `page`; an element without clipping takes the image's.
void TransformRecognizedPage(Core::Page& recognised, Core::Page& page, const Core::RasterImage* image);
// The recognised page's top-level elements, in order, moved in front of the image in the
// sequence that holds it. False when the page does not hold the image.
bool SpliceRecognizedPage(Core::Page& page, const Core::PageElement* image, Core::Page& recognised);
// Destroys the recognised page's images, so that only its text goes onto the page: the page's own
// image element stays as it was stored (its encoding, resolution and mask), where the engine's
// picture of it is a re-encoded copy.
void DropRecognizedImages(Core::Page& recognised);
// For the output's page `index`: the label of its source page, else that page's number (from 1);
// empty for an index the range does not reach. `document` is the copy as loaded, before pages
// left it.
std::wstring GetPageDisplayName(const Core::Document& document, int index, const std::vector<int>& range);

}  // namespace OCR
