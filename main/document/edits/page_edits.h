#pragma once
// The changes of a document's page list and pages: each builds its steps, applies them and
// records them as one step of the document's undo history (through the header/footer manager
// when the document has headers or footers, so that they are laid out anew), then has the owner
// tell every view. Page lists hold 0-based indices; pages outside the document are passed over.
// Nothing changes without a loaded document. GUI thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/math/point.h"
#include "main/command/page_number_settings.h"
#include "main/tools/pages/page_size_setup.h"

namespace Core {
class Document;
class MultipleAction;
class RollableAction;
}  // namespace Core

namespace Documents::Edits {

class EditedDocument;

class PageEdits {
 public:
  // Left, top, right and bottom, in points.
  using Margins = std::array<float, 4>;

  explicit PageEdits(EditedDocument& owner) : owner_(owner) {}

  // Refused (nothing changes) when the list would take every page. True when pages went.
  bool Delete(const std::vector<unsigned>& pages);
  // The pages in their order after the page at `target` (-1: in front of the first page).
  bool Move(const std::vector<unsigned>& pages, int target);
  // `angle` 0, 90, 180 or 270; false when no page changed.
  bool Rotate(const std::vector<unsigned>& pages, int angle);
  // `color` 0x00BBGGRR, over the page's crop box, under everything else; a page's earlier
  // background is replaced.
  bool SetBackground(const std::vector<unsigned>& pages, std::uint32_t color);
  // One page at once, more on a worker under the progress dialog; `ask` decides for pages with
  // content. Nothing for a size that is not positive.
  void SetSize(const std::vector<unsigned>& pages, const Math::Point& size, const Tools::PageSizeSetup::Ask& ask);
  // True when any content moved.
  bool FitMargins(const std::vector<unsigned>& pages, const Margins& margins);
  // A page number written into each of the pages; true when any page got one.
  bool InsertNumbers(const std::vector<unsigned>& pages, const Command::PageNumberSettings& settings);
  // The number of pages that lost page numbers (the user is told it).
  int RemoveNumbers(const std::vector<unsigned>& pages);
  // The pages of `source` (indices, repeats allowed) copied in after the page at `position` (-1:
  // in front of the first page) on a worker under the progress dialog; with `adjust` they take
  // the size and rotation of their neighbour. Nothing without the document's header/footer
  // manager.
  void Insert(Core::Document& source, int position, const std::vector<int>& pages, bool adjust);

  // The `count` pages inserted after `position` get the crop-box size (unless it is US Letter) and
  // the rotation of the page at `position` (-1: of the first page after them); each change is
  // applied and added to `group`.
  static void AdjustInsertedPages(Core::Document& target, int position, int count, Core::MultipleAction& group);

 private:
  // The pages of the list that the document has.
  static std::vector<int> PagesOf(const std::vector<unsigned>& pages, const Core::Document& document);
  // Records the step, applying it first unless `applied`. The content margins and page numbers
  // are recorded on the history as they are (StepRecorder), not through the header/footer manager.
  static void Record(Core::Document& document, std::unique_ptr<Core::RollableAction> step, bool applied);

  EditedDocument& owner_;
};

}  // namespace Documents::Edits
