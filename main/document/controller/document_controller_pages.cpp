// Inserting pages of another document into the controller's document, as one undo step.

#include <memory>

#include "core/document/history/multiple_action.h"
#include "core/document/pages/delete_page_action.h"
#include "core/document/pages/page_size_action.h"
#include "core/document/pages/rotate_page_action.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "core/page/render/insert_page_context.h"
#include "main/command/command_ids.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_ui.h"
#include "main/document/controller/document_view_link.h"
#include "main/document/files/pdf_document.h"

namespace Documents {

namespace {

constexpr float kLetterWidth = 612.0f, kLetterHeight = 792.0f;

}  // namespace

void DocumentController::InsertPages(Core::Document& source, int position, const std::vector<int>& pages, bool adjust) {
  if (!document_ || !document_->IsLoaded() || !document_->GetColontitleManager() || pages.empty()) return;
  ForEachView([](DocumentViewLink& view) { view.ClearSelection(); });
  const int count = static_cast<int>(pages.size());
  auto group = std::make_unique<Core::MultipleAction>();
  // The pages that appear after the insertion point: undo takes them out again.
  const std::weak_ptr<DocumentController> weak = weak_from_this();
  const auto refresh = [weak] {
    if (const auto controller = weak.lock())
      controller->ForEachView([](DocumentViewLink& view) { view.InvalidateAnnotations(); });
  };
  for (int i = 1; i <= count; ++i) group->Add(std::make_unique<Core::CDelete_Page_Action>(1, position + i, refresh));
  Core::InsertPageContext context(count);
  PDFDocument& target = *document_;
  ui_.RunJobWithProgress(&context, context,
                         Dialogs::DialogShortText(std::to_wstring(CommandId::kInsertPage), L"Insert") + L"...", [&] {
                           try {
                             target.InsertPages(source, position, pages, context);
                           } catch (const std::exception&) {
                             // The list is as it was; the empty step below changes nothing.
                           }
                           context.Finish();
                         });
  if (adjust) AdjustInsertedPages(target, position, count, *group);
  std::unique_ptr<Core::RollableAction> step = std::move(group);
  Core::CoreColontitleMng* manager = Core::CoreColontitleMng::Of(target);
  if (!manager || !manager->ExecuteAction(step, false)) target.GetActionHistory().Push(std::move(step));
}

void DocumentController::AdjustInsertedPages(Core::Document& target, int position, int count,
                                             Core::MultipleAction& group) {
  const int referenceIndex = position == -1 ? count : position;
  const auto* reference = dynamic_cast<const Core::Page*>(target.GetPage(referenceIndex));
  if (!reference || referenceIndex < 0 || referenceIndex >= target.GetPageCount()) return;
  const int first = position == -1 ? 0 : position + 1;
  const Math::Rectangle box = reference->GetCropBox();
  const float width = box.right - box.left, height = box.top - box.bottom;
  const auto add = [&](std::unique_ptr<Core::RollableAction> step) {
    step->Apply(&target);
    group.Add(std::move(step));
  };
  if (width != kLetterWidth || height != kLetterHeight) {
    for (int index = first; index < first + count; ++index)
      add(std::make_unique<Core::PageSizeAction>(index, width, height));
  }
  if (const int rotation = reference->GetRotation(); rotation != 0) {
    for (int index = first; index < first + count; ++index)
      add(std::make_unique<Core::CRotate_Page_Action>(1, index, rotation));
  }
}

}  // namespace Documents
