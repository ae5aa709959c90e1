#pragma once
// The analysis of chosen pages before an export: per page, its images and whether it has text
// (its headers and footers included), and so whether recognition has anything to do there. The
// export dialogs make the statistics and store the user's OCR choice in them; the conversion
// reads them page by page.

#include <memory>
#include <vector>

#include "main/convert/document_statistics.h"

namespace Core {
class Document;
class Page;
}  // namespace Core

namespace Converter::DocumentAnalyzer {

// Statistics over `pages` (0-based, in the given order, duplicates keeping their first entry).
// With `stopEarly` the pages after the overall kind has reached SeveralImagesAndText get
// entries without statistics: no later page can change what the dialogs need.
std::shared_ptr<DocumentStatistics> AnalyzeDocument(Core::Document& document, const std::vector<int>& pages,
                                                    bool stopEarly);
// The page fetched (loaded when needed) and analysed; it is unloaded again unless it was loaded
// before or is modified. None when there is no such page.
std::shared_ptr<PageStatistics> AnalyzePage(Core::Document& document, int index);
// The statistics of a loaded page of the document.
std::shared_ptr<PageStatistics> ComputePageStatistics(Core::Document& document, Core::Page& page, int index);

void SetUseOcr(DocumentStatistics& statistics, bool useOcr);
bool GetUseOcr(const DocumentStatistics& statistics);

}  // namespace Converter::DocumentAnalyzer
