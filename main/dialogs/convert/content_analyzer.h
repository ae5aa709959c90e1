#pragma once
// What the export dialogs learn about the chosen pages before they convert them: the statistics
// that the converter reads later (the pages to recognise, the convert-with-OCR switch) and the
// kind of content found. The recognition code above the dialogs implements it; the command that
// runs an export dialog hands one in.

#include <memory>
#include <vector>

namespace Core {
class Document;
}

namespace Converter::DocumentAnalyzer {
class DocumentStatistics;
}

namespace Dialogs {

class ContentAnalyzer {
 public:
  // What the pages hold: nothing to report, only images, or text and images.
  enum Kind : int {
    NothingToReport = 0,
    OnlyImages = 1,
    OnlyImagesScanned = 2,
    TextAndImages = 3,
    TextAndManyImages = 4
  };

  struct Analysis {
    // Null when no statistics could be made.
    std::shared_ptr<Converter::DocumentAnalyzer::DocumentStatistics> statistics;
    int kind = NothingToReport;
  };

  virtual ~ContentAnalyzer() = default;
  // The statistics of `pages` (0-based, in the user's order). With `stopEarly` the analysis may
  // skip the remaining pages once the kind has reached TextAndManyImages.
  virtual Analysis AnalyzeDocument(Core::Document& document, const std::vector<unsigned>& pages, bool stopEarly) = 0;
  // Records in the statistics whether the conversion is to use OCR.
  virtual void SetUseOcr(Converter::DocumentAnalyzer::DocumentStatistics& statistics, bool useOcr) = 0;
};

}  // namespace Dialogs
