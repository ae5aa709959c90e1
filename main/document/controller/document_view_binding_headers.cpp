// The view binding's header commands: what is marked on a page becomes a header or footer.

#include <memory>
#include <vector>

#include "common/product_name.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/text/caret.h"
#include "core/text/colontitle_creator.h"
#include "core/text/colontitle_text_finder.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_ui.h"
#include "main/document/controller/document_view_binding.h"
#include "main/document/files/pdf_document.h"
#include "main/tools/edit/edit_tools.h"
#include "main/tools/headers_footers/colontitle_mng.h"
#include "main/tools/transform/multi_selection_transformer.h"

namespace Documents {

namespace {

// What a header is made of: images and drawings, and text ranges, all on one page.
struct HeaderMarks {
  // Stays at -1 when nothing usable is marked; callers test for a negative page instead of looking
  // into both lists.
  int page = -1;
  // Tells that the marks come from a multi-selection, even one that holds a single object.
  bool several = false;
  // Borrowed pointers to elements on the page; they are valid only as long as those elements
  // exist.
  std::vector<Core::PageElement*> objects;
  std::vector<Core::CCaret::Range> ranges;
};

// Takes the first of three sources that applies: a multi-selection, a single selected element,
// then the caret's text selection. A selected image therefore wins over selected text, and the two
// come together only in a multi-selection.
HeaderMarks CollectMarks(const Tools::EditTools& tools, const Core::CCaret* caret) {
  HeaderMarks marks;
  const Tools::Transformer* transformer = tools.GetTransformer();
  // This case has to come first: a multi-selection is a transformer as well, and the next branch
  // could take it for a single object.
  if (const auto* several = dynamic_cast<const Tools::MultiSelectionTransformer*>(transformer)) {
    marks.page = several->GetPageIndex();
    marks.several = true;
    // The elements are added one by one because a vector of GraphicsObject pointers does not
    // convert to one of PageElement pointers, although each pointer does.
    for (Core::GraphicsObject* element : several->GetElements()) marks.objects.push_back(element);
    marks.ranges = several->GetTextRanges(true);
  } else if (Core::GraphicsObject* element = tools.GetSelectedElement(); element && transformer) {
    // The page is known through the transformer, which is why the branch asks for one besides the
    // element.
    marks.page = transformer->GetPageIndex();
    marks.objects.push_back(element);
  } else if (caret && caret->HasSelection()) {
    // A selection that runs from one page to the next adds no range, so the page stays at -1 and
    // the callers refuse it.
    const Core::CCaret::Range range = caret->GetSelectionRange();
    // A header's text lies on one page.
    if (range.first.GetPageIndex() == range.second.GetPageIndex()) {
      marks.page = range.first.GetPageIndex();
      marks.ranges.push_back(range);
    }
  }
  // A multi-selection can name a page and yet hold nothing. Resetting the page keeps the rule that
  // a page of 0 or more comes with at least one object or range.
  if (marks.objects.empty() && marks.ranges.empty()) marks.page = -1;
  return marks;
}

void ShowHeaderMessage(const std::wstring& text) {
  Message::Show(Common::kProductNameW, text, Message::Id::Ok, Message::Icon::Warning,
                Dialogs::SkinDialog::MainWindow());
}

}  // namespace

bool DocumentViewBinding::HasHeaderMarks() const {
  Core::Document* document = GetCoreDocument();
  Core::CoreColontitleMng* manager = document ? Core::CoreColontitleMng::Of(*document) : nullptr;
  if (!manager || !LoadedCaret()) return false;
  const HeaderMarks marks = CollectMarks(*tools_, LoadedCaret());
  if (marks.page < 0) return false;
  // A multi-selection counts even where part of it is a header already.
  if (marks.several) return true;
  // Outside a multi-selection the list holds one object at most. Marked text leaves it empty, so
  // text passes without this test.
  for (Core::PageElement* object : marks.objects)
    if (manager->FindColontitle(object)) return false;
  return true;
}

bool DocumentViewBinding::CreateHeader(bool allPages) {
  const auto controller = controller_.lock();
  Core::Document* document = GetCoreDocument();
  HeaderMarks marks = CollectMarks(*tools_, LoadedCaret());
  if (!controller || !document || marks.page < 0) return false;
  // Must stay below CollectMarks, which reads the very selection that is cleared here, and above
  // the change, so that no frame stands round objects while they are reworked.
  view_->ClearSelection();
  const bool made = allPages
                        ? Core::CreateAllPagesHeaderAction(*document, marks.page, marks.objects, marks.ranges)
                        : Core::CreateOddEvenPagesHeadderAction(*document, marks.page, marks.objects, marks.ranges);
  if (made) controller->NotifyPagesChanged(false);
  return made;
}

// Works in two stages: Scan searches the pages as a job with progress, and Commit then makes the
// change from what was found. The user is told the outcome, except after a stopped search that
// made nothing.
bool DocumentViewBinding::RetainHeader() {
  const auto controller = controller_.lock();
  Core::Document* document = GetCoreDocument();
  Core::CoreColontitleMng* manager = document ? Core::CoreColontitleMng::Of(*document) : nullptr;
  HeaderMarks marks = CollectMarks(*tools_, LoadedCaret());
  if (!controller || !manager || marks.page < 0) return false;
  view_->ClearSelection();
  std::vector<std::shared_ptr<Core::ColontitleTextRange>> ranges;
  for (const Core::CCaret::Range& range : marks.ranges)
    ranges.push_back(std::make_shared<Core::ColontitleTextPositions>(range.first, range.second));
  Tools::ColontitleMng job(*manager, marks.page, marks.objects, std::move(ranges));
  // The job is a local variable and the lambda holds it by reference, so this call must not return
  // before Scan has ended. Commit relies on the same order.
  controller->Ui().RunJobWithProgress(
      &job, job, Dialogs::DialogText(L"ID_COLONTITLE_STR_PROGRESS", L"Looking for the header/footer on the pages"),
      [&job] { job.Scan(); });
  // The pages change on this thread, once the search has ended.
  const bool made = job.Commit() != nullptr;
  if (made) controller->NotifyPagesChanged(false);
  // A search the user stopped is not reported as a failed one.
  if (job.IsCancelled() && !made) return false;
  // A failure is looked up under code 0, whatever code the job holds. An empty text means there is
  // nothing to tell, and no box is shown.
  if (const std::wstring told = Tools::ColontitleMng::ResultText(made ? job.GetResultCode() : 0); !told.empty())
    ShowHeaderMessage(told);
  return made;
}

}  // namespace Documents
