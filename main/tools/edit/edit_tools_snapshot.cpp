// The snapshot tool's release: the band's picture, and the question where it goes.

#include <cmath>

#include "common/product_name.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/permission.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/tools/clipboard/clipboard_helpers.h"
#include "main/tools/edit/edit_tools.h"
#include "main/tools/edit/snapshot.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/document_view.h"

namespace Tools {

namespace {

// The question's answers.
constexpr int kAsPdf = 6;
constexpr int kAsImage = 7;
// Extracting the document's content.
constexpr int kExtractContent = Command::Permission::kCopy;

Math::IntegerPoint SnapshotPixel(const Math::Point& point) {
  return Math::IntegerPoint{static_cast<int>(point.x), static_cast<int>(point.y)};
}

}  // namespace

int EditTools::SnapshotUp(const Math::Point& point) {
  auto* band = dynamic_cast<Snapshot*>(selection_.get());
  if (!view_ || !band) return -1;
  const Math::Point client = view_->GetClientSize();
  if (!band->End(SnapshotPixel(point), static_cast<int>(client.x), static_cast<int>(client.y)) ||
      !band->MeetsPage(view_->GetPageManager())) {
    view_->Invalidate();
    return -1;
  }
  const std::optional<Platform::Ui::ClipboardImage> picture = band->Capture();
  if (!picture) {
    // Larger than the view keeps of its pages at once: refused rather than run out of memory.
    Message::Show(
        Common::kProductNameW,
        Dialogs::DialogText(L"IDS_SNAPSHOT_TOO_LARGE", L"The snapshot is too large. Take a smaller part of the page."),
        Message::Id::Ok, Message::Icon::Warning, &view_->GetWindow());
    view_->Invalidate();
    return -1;
  }
  Message::Buttons buttons;
  buttons.Add(Dialogs::DialogText(L"IDS_IMAGE", L"Image"), kAsImage);
  if (view_->GetHost().IsAllowed(kExtractContent, false)) buttons.Add(Dialogs::DialogText(L"IDS_PDF", L"PDF"), kAsPdf);
  Message::MakeButtons(buttons, Message::Id::Cancel);
  const std::wstring question =
      Dialogs::DialogText(L"IDC_SNAPSHOT_DLG_QUESTION",
                          L"Copy the snapshot to the clipboard as an image, or make a new PDF document of it?");
  const int answer =
      Message::ShowButtons(Common::kProductNameW, question, buttons, Message::Icon::Question, &view_->GetWindow());
  if (answer == kAsImage) {
    CopyBitmapToClipboard(*picture);
    view_->RefreshCommands({CommandId::kPaste, CommandId::kPopupPaste});
  } else if (answer == kAsPdf && snapshotToAreas_) {
    std::map<int, Math::Rectangle> areas;
    View::PageManager& pages = view_->GetPageManager();
    for (auto page = pages.FirstVisiblePage(); page; page = pages.NextVisiblePage()) {
      Math::Rectangle area;
      if (band->GetPageRect(*page, area)) areas[page->GetPageIndex()] = area;
    }
    if (!areas.empty()) snapshotToAreas_(areas, view_->GetRotation());
  } else if (answer == kAsPdf && snapshotToPdf_) {
    snapshotToPdf_(*picture);
  }
  view_->Invalidate();
  return -1;
}

}  // namespace Tools
