/*
 * Shows three lines of text, a link and an OK button from a fixed template, with the logo painted
 * above them. OnInitDialog fills in the texts and loads the logo, whose size PaintBackground then
 * uses to centre it. OnCommand handles the click on the link and hands the other ids, OK included,
 * to SkinDialog.
 */
#include "main/dialogs/program/about_dialog.h"

#include "common/product_name.h"
#include "common/text_conversion.h"
#include "common/web/web_links.h"
#include "core/objects/base/pdf_core.h"
#include "main/dialogs/actions/link_opener.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

namespace Result = Platform::Ui::DialogResult;
using About = AboutDialog;

// The empty texts are filled in by OnInitDialog, so a control added here without a text needs a
// line there too.
Platform::Ui::DialogTemplate AboutTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 204;
  layout.height = 207;
  layout.controls = {
      {About::kProduct, ControlKind::Static, L"", 7, 56, 190, 8},
      {About::kVersion, ControlKind::Static, L"", 7, 72, 190, 8},
      {About::kCopyright, ControlKind::Static, L"", 7, 84, 190, 8},
      {About::kWebSite, ControlKind::PushButton, L"", 7, 96, 190, 10},
      {Result::Ok, ControlKind::DefaultPushButton, L"OK", 71, 182, 60, 14},
  };
  return layout;
}

}  // namespace

AboutDialog::AboutDialog(Platform::Ui::Window* parent) : SkinDialog(AboutTemplate(), parent) {}

void AboutDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(DialogShortText(L"2390", L"About"));
  SetItemText(kProduct, Common::kProductNameW);
  SetItemText(kVersion,
              DialogText(L"IDS_VERSION", L"Version") + L" " + Common::Utf8ToWide(Core::PDFCore::GetProductVersion()));
  SetItemText(kCopyright, kCopyrightText);
  SetItemText(kWebSite, DialogText(L"IDC_WEB_SITE", L"Visit website"));
  // The link is a line of text, not a button.
  SetItemFlat(kWebSite, true);
  SetItemText(Result::Ok, DialogText(L"IDS_OK", L"OK"));
  LoadPicture(kLogoPicture, logo_);
  UpdateDialogFont();
}

void AboutDialog::PaintBackground(Platform::Ui::DialogCanvas& canvas) {
  SkinDialog::PaintBackground(canvas);
  // A width of 0 means that there is no picture to draw; the dialog then appears without a logo.
  if (logo_.Width() == 0) return;
  const Math::RECT window = WindowRect();
  // Drawn after the skin's background, which would otherwise cover it. In a window 400 pixels wide
  // a logo of 100 starts at (400 - 100) / 2 = 150.
  canvas.DrawPicture((window.right - window.left - logo_.Width()) / 2, kLogoTop, logo_);
}

bool AboutDialog::OnCommand(int id) {
  if (id != kWebSite) return SkinDialog::OnCommand(id);
  // Only a web or mail address opens: a settings value naming a program is not run.
  Message::OpenLink(WebLinks::GetProductLink());
  return true;
}

}  // namespace Dialogs
