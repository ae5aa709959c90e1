#include "main/dialogs/messages/ask_password_dialog.h"

#include "main/dialogs/skin/dialog_measurer.h"
#include "main/dialogs/skin/dialog_placement.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/window_frame.h"

namespace Dialogs {

namespace {

Platform::Ui::DialogTemplate PasswordTemplate() {
  using Platform::Ui::ControlKind;
  using Platform::Ui::DialogResult::Cancel;
  using Platform::Ui::DialogResult::Ok;
  Platform::Ui::DialogTemplate layout;
  layout.width = 186;
  layout.height = 74;
  layout.controls = {{AskPasswordDialog::EditId, ControlKind::PasswordEdit, L"", 7, 30, 171, 14},
                     {Ok, ControlKind::DefaultPushButton, L"OK", 68, 52, 50, 14},
                     {Cancel, ControlKind::PushButton, L"Cancel", 129, 52, 50, 14}};
  return layout;
}

TextExtent SizeOf(const Math::RECT& r) { return {r.right - r.left, r.bottom - r.top}; }

}  // namespace

AskPasswordDialog::AskPasswordDialog(std::wstring prompt, Platform::Ui::Window* parent)
    : SkinDialog(PasswordTemplate(), parent), prompt_(std::move(prompt)) {}

void AskPasswordDialog::OnInitDialog() {
  using Platform::Ui::DialogResult::Cancel;
  using Platform::Ui::DialogResult::Ok;
  SkinDialog::OnInitDialog();
  password_.clear();
  SetItemLimit(EditId, MaxLength);
  SetCaption(DialogShortText(L"IDD_DIALOG_ASK_PASSWORD", L"Document Password"));
  SetItemText(Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  UpdateDialogFont();

  const Math::RECT edit = ItemRect(EditId);
  layout_ = AskPasswordLayout::Compute(prompt_, DialogMeasurer(*this), edit.bottom - edit.top, SizeOf(ItemRect(Ok)),
                                       SizeOf(ItemRect(Cancel)));
  SetClientSize(layout_.clientWidth, layout_.clientHeight);
  const Math::RECT place = CenterDialog(Platform::Ui::DesktopRect(), layout_.clientWidth, layout_.clientHeight);
  MoveTo(place.left, place.top);
  MoveItem(EditId, layout_.edit);
  MoveItem(Ok, layout_.ok);
  MoveItem(Cancel, layout_.cancel);
  SetDefaultItem(Ok);
  FocusItem(EditId);
  RefreshBackground();
  // Once shown: the prompt may come while another program has the foreground.
  std::weak_ptr<AskPasswordDialog*> weak = self_;
  Platform::Ui::GuiThread::Post([weak] {
    if (auto self = weak.lock(); self && (*self)->IsRunning()) Platform::Ui::BringToFront(**self);
  });
}

bool AskPasswordDialog::OnCommand(int id) {
  if (id == Platform::Ui::DialogResult::Ok) password_ = ItemText(EditId);
  return SkinDialog::OnCommand(id);
}

void AskPasswordDialog::PaintBackground(Platform::Ui::DialogCanvas& canvas) {
  SkinDialog::PaintBackground(canvas);
  int y = layout_.prompt.top;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = prompt_.find(L'\n', start);
    std::wstring line = prompt_.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    canvas.DrawText(layout_.prompt.left, y, line, 0x000000);
    y += canvas.Measure(line.empty() ? L" " : line).cy;
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
}

}  // namespace Dialogs
