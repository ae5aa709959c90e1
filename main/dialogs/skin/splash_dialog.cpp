/*
 * Loads the product picture at construction and, once the window is created, gives it a task bar
 * entry, title, icon and text face. Show creates before it redraws, so the face is known when Draw
 * puts the two lines of text over the picture. The loader is kept as a member because SetIcons
 * asks it again, for the icon, after the constructor has returned.
 */
#include "main/dialogs/skin/splash_dialog.h"

#include <stdexcept>

#include "common/localization/localization_manager.h"
#include "common/product_name.h"
#include "common/windows_version.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/dialogs/skin/ui_font_provider.h"

namespace Dialogs {

SplashDialog::SplashDialog(const PictureLoader& loader) : loader_(loader) {
  // Released after a failed load too, so that nothing half loaded stays in the picture.
  if (!loader_ || !loader_(kPictureId, Picture())) Picture().Release();
  // Has to be stored before the window is created, since SetSize reads the offset when it places
  // it.
  SetOffset(kOffsetX, 0);
}

int SplashDialog::DoModal() { throw std::logic_error("Нельзя делать сплеш модальным!"); }

std::wstring SplashDialog::TextFace(int windowsVersion, int language) {
  if (windowsVersion == Common::WindowsVersion::WindowsVista || windowsVersion == Common::WindowsVersion::Windows7 ||
      windowsVersion == Common::WindowsVersion::Newer)
    return L"Segoe";
  return UIFontProvider::GetFaceName(language);
}

bool SplashDialog::OnInitDialog() {
  if (!LayeredDialog::OnInitDialog()) return false;
  Platform::Ui::LayeredWindow* window = GetWindow();
  window->ShowInTaskbar(true);
  window->SetTitle(Common::kProductNameW);
  SetIcons();
  face_ = TextFace(Common::WindowsVersion().GetCode(), Common::LocalizationManager::Instance().GetCurrentLanguage());
  return true;
}

void SplashDialog::SetIcons() {
  if (!loader_) return;
  Graphics::SmartBitmap icon;
  if (!loader_(kIconId, icon) || icon.IsEmpty()) return;
  Platform::Ui::PaintSurface pixels;
  pixels.Resize(icon.GetWidth(), icon.GetHeight());
  CopyPicture(icon, pixels);
  GetWindow()->SetIcon(pixels);
}

void SplashDialog::Draw(Platform::Ui::PaintSurface& surface) {
  LayeredDialog::Draw(surface);
  Platform::Ui::LayeredWindow* window = GetWindow();
  if (!window || surface.Width() <= 0) return;
  // The texts come after the picture, which would otherwise cover them.
  window->DrawText(L"\u00A9 ZOD Edodurov", 94, 96, face_, kTextSize, kTextColor);
  window->DrawText(DialogText(L"IDS_APPLICATION_INITIALIZATION", L"Application initialization\u2026"), 94, 112, face_,
                   kTextSize, kTextColor);
}

}  // namespace Dialogs
