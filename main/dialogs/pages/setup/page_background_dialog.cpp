/*
 * Lets the user pick a colour for a range of pages, working on a trial colour that becomes the
 * result only when OK is accepted. The colour button changes picker_ and repaints, and
 * PaintBackground draws picker_ as a swatch. OK checks the page list, asks about pages that
 * already have a background, and only then copies picker_ to color_ and closes. Other commands go
 * to the base class.
 */
#include "main/dialogs/pages/setup/page_background_dialog.h"

#include <algorithm>

#include "main/command/command_ids.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/pages/operations/page_dialog_texts.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/dialog_canvas.h"
#include "platform/ui/modal.h"

namespace Dialogs {

namespace {

// No control here starts above y = 103; the page-range control is added later, in OnInitDialog.
// The colour button has no text because the swatch painted beside it shows the colour.
Platform::Ui::DialogTemplate BackgroundTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 219;
  layout.height = 146;
  layout.controls = {
      {PageBackgroundDialog::ColorLabelId, ControlKind::Static, L"Background color", 10, 106, 90, 10},
      {PageBackgroundDialog::ColorId, ControlKind::PushButton, L"", 104, 103, 40, 14},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 98, 126, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 154, 126, 50, 14},
  };
  return layout;
}

std::wstring BackgroundCaption() { return CommandShortText(CommandId::kPageBackground, L"Background"); }

}  // namespace

PageBackgroundDialog::PageBackgroundDialog(int pageCount, int currentPage,
                                           std::function<bool(unsigned page)> hasBackground,
                                           Platform::Ui::Window* parent)
    : RangeDialogOwner(pageCount, currentPage, BackgroundTemplate(), PagesRangeDialog::ListHintId, parent),
      hasBackground_(std::move(hasBackground)) {}

void PageBackgroundDialog::OnInitDialog() {
  RangeDialogOwner::OnInitDialog();
  CreateRangeControl(0, 0, true);
  // Starts the trial colour from the last accepted one, so a colour picked and then cancelled does
  // not come back if the dialog is initialised again.
  picker_ = color_;
  SetCaption(BackgroundCaption());
  SetItemText(ColorLabelId, DialogText(L"IDC_BACKGROUND_COLOR_STATIC", L"Background color"));
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  UpdateDialogFont();
}

bool PageBackgroundDialog::OnCommand(int id) {
  if (id == ColorId) {
    if (const auto chosen = Platform::Ui::Modal::ColorDialog(picker_, this)) {
      // Keeps the low 24 bits, so the top byte of the result stays 0.
      picker_ = *chosen & 0xFFFFFFu;
      RefreshBackground();
    }
    return true;
  }
  if (id != Platform::Ui::DialogResult::Ok) return RangeDialogOwner::OnCommand(id);
  const std::vector<unsigned>& pages = GetPageRange();
  if (!IsValidSelection(pages, false)) {
    ShowPageWarning(BackgroundCaption(), L"IDS_INVALID_PAGE_RANGE", L"Invalid page range", this);
    return true;
  }
  // An empty hasBackground_ has to be tested first, because calling an empty std::function throws.
  // The search stops at the first page that has a background, so the question is asked once
  // however many there are.
  if (hasBackground_ && std::any_of(pages.begin(), pages.end(), hasBackground_)) {
    Message::Buttons buttons;
    Message::MakeButtons(Message::MakeButtons(buttons, Message::Id::Ok), Message::Id::Cancel);
    const std::wstring text =
        DialogText(L"IDS_BACKGROUND_ALREADY_DEFINED",
                   L"Background has already been defined for some of the pages in the specified page range.\n"
                   L"Click OK to replace these with new background, or click Cancel to go "
                   L"back and specify a different page "
                   L"range.");
    // An answer other than OK keeps this dialog open with color_ unchanged, so the page list can
    // be edited and tried again.
    if (Message::ShowButtons(BackgroundCaption(), text, buttons, Message::Icon::Warning, this) != Message::Id::Ok)
      return true;
  }
  color_ = picker_;
  EndDialog(Platform::Ui::DialogResult::Ok);
  return true;
}

void PageBackgroundDialog::PaintBackground(Platform::Ui::DialogCanvas& canvas) {
  RangeDialogOwner::PaintBackground(canvas);
  // The chosen colour as a swatch beside its button.
  Math::RECT swatch = ItemRect(ColorId);
  // The swatch is a square 6 to the right of the button, with the button's height as its side. For
  // a button from x = 100 to 160 that is 20 high, it runs from 166 to 186.
  const int width = swatch.right - swatch.left;
  swatch.left += width + 6;
  swatch.right = swatch.left + (swatch.bottom - swatch.top);
  // The canvas takes 0x00RRGGBB; the colour is kept as 0x00BBGGRR.
  const std::uint32_t rgb = ((picker_ & 0xFF) << 16) | (picker_ & 0xFF00) | ((picker_ >> 16) & 0xFF);
  // Pure red, 0x0000FF in picker_, is filled as 0xFF0000.
  canvas.Fill(swatch, rgb);
  canvas.Frame(swatch, SkinDialog::ControlBorderColor);
}

}  // namespace Dialogs
