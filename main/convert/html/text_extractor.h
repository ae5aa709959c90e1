#pragma once
// A text group of an HTML page made into a text object: one line per paragraph, runs of equally
// styled phrases, one span per sub-line (a line of the paragraph's layout) and the gaps between
// phrases. Text turned against the page, or mirrored, cannot be placed upright as HTML text: it
// is drawn into a transparent picture t<k>.png at two pixels per point instead, cut to the page,
// and at less where that picture would pass a whole page's rendering (Core::kWholePageLimit
// pixels each way).

#include <memory>
#include <optional>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"
#include "core/textmodel/phrase_iterator.h"
#include "main/convert/html/picture_files.h"
#include "main/convert/html/raster_image_object.h"
#include "main/convert/html/text_object.h"
#include "main/convert/preprocessing/tables/table_extractor.h"
#include "main/convert/preprocessing/text/text_block_parts.h"

namespace Core {
class TextBlock;
}

namespace Converter::HtmlConverter {

class TextExtractor {
 public:
  TextExtractor(std::filesystem::path folder, std::shared_ptr<CreatedFiles> created)
      : pictures_(std::move(folder), std::move(created), 0) {}

  // A TextObject, or a RasterImageObject for turned text; null for a range without phrases.
  std::shared_ptr<ExtractedObject> ExtractText(const Core::TextBlock& block, const Core::PhraseIterator& begin,
                                               const Core::PhraseIterator& end, const Math::Matrix& transform,
                                               int rotation, const Preprocessing::LinkRecords& links);
  std::shared_ptr<ExtractedObject> ExtractText(const Preprocessing::TextBlockPart& part, const Math::Matrix& transform,
                                               int rotation, const Preprocessing::LinkRecords& links) {
    return ExtractText(*part.textBlock, part.begin, part.end, transform, rotation, links);
  }
  // Cell texts of tables: text objects only.
  std::shared_ptr<TextObject> MakeCellText(const Core::TextBlock& block, const Core::PhraseIterator& begin,
                                           const Core::PhraseIterator& end, const Math::Matrix& transform, int rotation,
                                           const Preprocessing::LinkRecords& links);

  // The crop box (page space) of the page being converted: turned text is drawn only within it,
  // so its picture is never larger than the page drawn at the same scale. Unset, nothing is cut.
  void SetPageArea(const Math::Rectangle& crop) { pageArea_ = crop; }

  // Whether a group at `angle` degrees against the page is written as text.
  static bool IsUpright(double angle) { return angle > -0.1 && angle < 0.1; }

 private:
  std::shared_ptr<ExtractedObject> RenderTextAsImage(const std::vector<Core::CPhrase*>& phrases,
                                                     const Math::Matrix& transform, int rotation);

  PictureFiles pictures_;
  std::optional<Math::Rectangle> pageArea_;
};

}  // namespace Converter::HtmlConverter
