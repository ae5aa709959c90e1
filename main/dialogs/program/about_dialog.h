#pragma once
// The program's name, version and copyright, with a link to its web page. Changes nothing.
// GUI thread only.

#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class AboutDialog : public SkinDialog {
 public:
  static constexpr int kTemplateId = 5;
  static constexpr int kProduct = 101, kCopyright = 102, kWebSite = 106, kVersion = 1002;
  static constexpr wchar_t kCopyrightText[] = L"\u00A9 ZOD Edodurov";
  // The logo, centred above the product's name; its top in pixels.
  static constexpr int kLogoPicture = 100, kLogoTop = 31;

  explicit AboutDialog(Platform::Ui::Window* parent = nullptr);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void PaintBackground(Platform::Ui::DialogCanvas& canvas) override;

 private:
  Platform::Ui::PaintSurface logo_;
};

}  // namespace Dialogs
