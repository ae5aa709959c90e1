// The skinned dialog base: its background is drawn once per size, decorations drawn in it show
// around the controls, and the interface face is applied.

#include <gtest/gtest.h>

#include "main/dialogs/skin/skin_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace skin_dialog_test {
namespace {

constexpr int EditId = 100;

class BorderedDialog : public Dialogs::SkinDialog {
 public:
  BorderedDialog() : Dialogs::SkinDialog(Layout()) {}

 protected:
  void OnInitDialog() override {
    Dialogs::SkinDialog::OnInitDialog();
    SetCaption(L"Pages");
    UpdateDialogFont();
  }
  void PaintBackground(Platform::Ui::DialogCanvas& canvas) override {
    Dialogs::SkinDialog::PaintBackground(canvas);
    DrawControlBorder(canvas, EditId);
  }

 private:
  static Platform::Ui::DialogTemplate Layout() {
    Platform::Ui::DialogTemplate layout;
    layout.width = 160;
    layout.height = 80;
    layout.controls = {
        {EditId, Platform::Ui::ControlKind::Edit, L"", 10, 10, 60, 14},
        {Platform::Ui::DialogResult::Ok, Platform::Ui::ControlKind::DefaultPushButton, L"OK", 100, 55, 50, 14}};
    return layout;
  }
};

TEST(SkinDialogTest, TheBackgroundIsDrawnOncePerSize) {
  BorderedDialog dialog;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Pages");
    EXPECT_EQ(d.FontFace(), L"Tahoma");
    KeloTest::Grab(d);
    const int first = dialog.BackgroundRenders();
    EXPECT_GE(first, 1);
    KeloTest::Grab(d);
    d.MoveTo(50, 60);  // a move draws nothing new
    KeloTest::Grab(d);
    EXPECT_EQ(dialog.BackgroundRenders(), first);
    d.SetClientSize(400, 300);
    const auto image = KeloTest::Grab(d);
    EXPECT_EQ(dialog.BackgroundRenders(), first + 1);

    // The border lies one pixel outside the control's right and bottom edges.
    const Math::RECT edit = d.ItemRect(EditId);
    auto pixel = [&](int x, int y) { return image.pixels[y * image.width + x] & 0xFFFFFF; };
    EXPECT_EQ(pixel(edit.right, edit.top + 2), Dialogs::SkinDialog::ControlBorderColor);
    EXPECT_EQ(pixel(edit.right + 3, edit.top + 2), 0xFFFFFFu);
    d.Click(Platform::Ui::DialogResult::Ok);
  });
  EXPECT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Ok);
}

}  // namespace
}  // namespace skin_dialog_test
