#include "main/dialogs/messages/message_dialog.h"

#include <cmath>

#include "common/product_name.h"
#include "common/text_conversion.h"
#include "main/dialogs/actions/link_opener.h"
#include "main/dialogs/messages/message_markup.h"
#include "main/dialogs/skin/dialog_measurer.h"
#include "platform/ui/cursor_table.h"
#include "platform/ui/window_frame.h"

namespace Message {

namespace {

Platform::Ui::DialogTemplate BoxTemplate() {
  Platform::Ui::DialogTemplate layout;
  layout.width = 186;
  layout.height = 90;
  return layout;
}

constexpr std::uint32_t TextColor = 0x000000;

// Draws the elements moved to the text block's place.
class ShiftedPainter : public TextPainter {
 public:
  ShiftedPainter(Platform::Ui::DialogCanvas& canvas, int dx, int dy) : canvas_(canvas), dx_(dx), dy_(dy) {}
  void DrawText(int x, int y, const std::wstring& text, bool underline) override {
    canvas_.DrawText(x + dx_, y + dy_, text, TextColor,
                     underline ? Platform::Ui::TextStyle::Underline : Platform::Ui::TextStyle::Normal);
  }

 private:
  Platform::Ui::DialogCanvas& canvas_;
  int dx_, dy_;
};

// The icon pictures: a white sign on a coloured disc or triangle, 32 pixels square.
void DrawIcon(Platform::Ui::DialogCanvas& canvas, unsigned kind, Math::IntegerPoint at) {
  const Math::RECT square{at.x, at.y, at.x + IconSize, at.y + IconSize};
  std::wstring sign;
  switch (kind) {
    case Icon::Error:
      canvas.FillEllipse(square, 0xD8352A);
      sign = L"\u2715";
      break;
    case Icon::Warning:
      canvas.FillPolygon(
          {{at.x + IconSize / 2, at.y + 1}, {at.x + IconSize, at.y + IconSize - 2}, {at.x, at.y + IconSize - 2}},
          0xF0A01E);
      sign = L"!";
      break;
    case Icon::Information:
      canvas.FillEllipse(square, 0x2F6FD0);
      sign = L"i";
      break;
    case Icon::Question:
      canvas.FillEllipse(square, 0x2F6FD0);
      sign = L"?";
      break;
    default: return;  // the area stays empty
  }
  const auto size = canvas.Measure(sign, Platform::Ui::TextStyle::Bold);
  canvas.DrawText(at.x + (IconSize - size.cx) / 2, at.y + (IconSize - size.cy) / 2 + (kind == Icon::Warning ? 3 : 0),
                  sign, 0xFFFFFF, Platform::Ui::TextStyle::Bold);
}

void UseLinkCursors() {
  // The link cursors of the cursor table, unless the program has set those places already.
  using Platform::Ui::CursorShape;
  using Platform::Ui::CursorTable;
  for (int index : {Dialog::PressedLinkCursor, Dialog::LinkCursor}) {
    if (CursorTable::Get(index) == CursorShape::Arrow) CursorTable::Set(index, CursorShape::PointingHand);
  }
}

}  // namespace

Dialog::Dialog(std::wstring title, std::wstring text, unsigned iconKind, Buttons buttons, Platform::Ui::Window* parent)
    : Dialogs::SkinDialog(BoxTemplate(), parent),
      title_(std::move(title)),
      text_(std::move(text)),
      iconKind_(iconKind),
      buttons_(std::move(buttons)) {}

int Dialog::GetCaptionWidth() const {
  if (title_.empty() || !Platform::Ui::HasApplicationStyleSheet()) return 0;
  return static_cast<int>(std::lround(MeasureText(title_, Platform::Ui::TextStyle::Bold).cx * 1.1));
}

void Dialog::OnInitDialog() {
  Dialogs::SkinDialog::OnInitDialog();
  SetCaption(title_);
  UpdateDialogFont();
  elements_.clear();
  ParseText(text_, elements_);
  layout_ = LayOut(elements_, iconKind_, buttons_, Dialogs::DialogMeasurer(*this), GetCaptionWidth());
  for (std::size_t i = 0; i < layout_.buttons.size(); ++i) {
    const auto& entry = buttons_.Entries()[i];
    AddControl({entry.id, Platform::Ui::ControlKind::PushButton, entry.caption}, layout_.buttons[i].rect);
  }
  if (!layout_.buttons.empty()) SetDefaultItem(layout_.buttons.front().id);
  UpdateDialogFont();
  CenterOnMainWindow(layout_.width, layout_.height - CaptionAllowance);
  UseLinkCursors();
  RefreshBackground();
}

bool Dialog::OnCommand(int id) {
  // Every button ends the box with its own id; Escape comes as Cancel.
  EndDialog(id);
  return true;
}

void Dialog::OnClose() { EndDialog(Id::Cancel); }

void Dialog::PaintBackground(Platform::Ui::DialogCanvas& canvas) {
  Dialogs::SkinDialog::PaintBackground(canvas);
  if (iconKind_ != Icon::None) DrawIcon(canvas, iconKind_, layout_.icon);
  ShiftedPainter painter(canvas, layout_.text.left, layout_.text.top);
  for (const auto& element : elements_) element->Draw(painter);
}

std::wstring Dialog::GetLinkAt(Math::IntegerPoint point) const {
  const Math::IntegerPoint inText{point.x - layout_.text.left, point.y - layout_.text.top};
  for (const auto& element : elements_) {
    std::wstring target = element->GetLinkAt(inText);
    if (!target.empty()) return target;
  }
  return {};
}

void Dialog::OnMouse(const Platform::Ui::InputEvent& event) {
  using Platform::Ui::InputKind;
  if (event.position.x < 0) {  // the mouse left the box
    SetCursor(ArrowCursor);
    return;
  }
  const std::wstring target = GetLinkAt(event.position);
  switch (event.kind) {
    case InputKind::MouseMove: SetCursor(target.empty() ? ArrowCursor : LinkCursor); break;
    case InputKind::ButtonDown: SetCursor(target.empty() ? ArrowCursor : PressedLinkCursor); break;
    case InputKind::ButtonUp:
      SetCursor(target.empty() ? ArrowCursor : LinkCursor);
      if (!target.empty()) OpenLink(target);
      break;
    default: break;
  }
}

int ShowButtons(const std::wstring& title, const std::wstring& text, const Buttons& buttons, unsigned iconKind,
                Platform::Ui::Window* parent) {
  Dialog dialog(title, text, iconKind, buttons, parent);
  return dialog.DoModal();
}

int Show(const std::wstring& title, const std::wstring& text, int id, unsigned iconKind, Platform::Ui::Window* parent) {
  Buttons buttons;
  return ShowButtons(title, text, MakeButtons(buttons, id), iconKind, parent);
}

int ShowNarrow(const std::wstring& title, const std::string& text, int id, unsigned iconKind,
               Platform::Ui::Window* parent) {
  return Show(title, Common::AnsiToWide(text), id, iconKind, parent);
}

int ShowButtonsNarrow(const std::wstring& title, const std::string& text, const Buttons& buttons, unsigned iconKind,
                      Platform::Ui::Window* parent) {
  return ShowButtons(title, Common::AnsiToWide(text), buttons, iconKind, parent);
}

int ShowText(const std::wstring& text) {
  return Show(Common::kProductNameW, text, Id::Ok, Icon::Error, Dialogs::SkinDialog::MainWindow());
}

int ShowTextNarrow(const std::string& text) { return ShowText(Common::AnsiToWide(text)); }

}  // namespace Message
