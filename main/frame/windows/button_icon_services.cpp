#include "main/frame/windows/button_icon_services.h"

#include "main/frame/windows/custom_stamp_services.h"

namespace Frame {

Dialogs::ButtonIconDialog::Services ProgramButtonIconServices() {
  // An icon file is chosen, converted and loaded as a custom stamp's is.
  const Dialogs::CustomStampDialog::Services stamps = ProgramCustomStampServices();
  Dialogs::ButtonIconDialog::Services services;
  services.chooseFile = stamps.chooseFile;
  services.convertToPdf = stamps.convertToPdf;
  services.openDocument = stamps.openDocument;
  return services;
}

}  // namespace Frame
