/*
 * Wraps the action list control in a modal dialog and lays itself out around it. The control
 * receives the caller's action tree itself, so there is nothing to copy back on closing. The sizes
 * in the template are provisional, as OnInitDialog measures the control in pixels and then moves
 * the button and resizes the window.
 */
#include "main/dialogs/actions/form_event_dialog.h"

#include <algorithm>
#include "main/dialogs/skin/dialog_text.h"

#include "platform/screen_info.h"

namespace Dialogs {

namespace {

Platform::Ui::DialogTemplate EventTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 169;
  layout.height = 190;
  layout.controls = {{Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Close", 112, 169, 50, 14}};
  return layout;
}

// Held to at least 1, so a zero or negative reading cannot make the margins negative.
int ScreenDpi() { return std::max(1, static_cast<int>(Platform::ScreenInfo::Current().dpi)); }

}  // namespace

FormEventDialog::FormEventDialog(std::shared_ptr<Core::PDFActionTree> actions, std::wstring caption,
                                 PDFActionControl::Services services, Platform::Ui::Window* parent)
    : SkinDialog(EventTemplate(), parent),
      actions_(std::move(actions)),
      caption_(std::move(caption)),
      page_(this, std::move(services)) {}

// The embedded page is a member and dies before the base class, so it is taken out of the dialog
// first.
FormEventDialog::~FormEventDialog() { RemoveItem(PDFActionControl::kTemplateId); }

void FormEventDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(caption_);
  // The page at the top left; the dialog grows around it, the Close button below its right edge.
  const Math::RECT page = page_.MapDialogRect({0, 0, 172, 192});
  const int dpi = ScreenDpi();
  page_.SetClientSize(page.right, page.bottom);
  EmbedWindow(PDFActionControl::kTemplateId, page_, {0, 0, page.right, page.bottom});
  page_.Initialize();
  page_.SetActionTree(actions_);
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CLOSE", L"Close"));
  const Math::RECT button = ItemRect(Platform::Ui::DialogResult::Cancel);
  const int width = button.right - button.left;
  const int height = button.bottom - button.top;
  // Margins are given for 96 dpi and multiplied before the integer division: at 144 dpi, 10
  // becomes 1440 / 96 = 15. With a page 600 wide and a button of 100, x is 600 - 100 - 15 = 485.
  const int x = page.right - width - 10 * dpi / 96;
  const int y = page.bottom + 7 * dpi / 96;
  MoveItem(Platform::Ui::DialogResult::Cancel, {x, y, x + width, y + height});
  // The window's frame adds the caption: the client keeps the button's row and a margin.
  SetClientSize(page.right + 3 * dpi / 96, y + height + 10 * dpi / 96);
  UpdateDialogFont();
}

void FormEventDialog::SuspendForPick() { SuspendModal(); }

// The buttons are refreshed once the dialog is back, so they reflect the state after the pick.
void FormEventDialog::ResumeAfterPick() {
  ResumeModal();
  page_.UpdateButtons();
}

}  // namespace Dialogs
