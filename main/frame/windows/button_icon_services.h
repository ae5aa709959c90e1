#pragma once
// What the button-icon dialog uses of the program: the open-file dialog over the icon file types,
// the converters to PDF and documents read with nobody to ask for a password.

#include "main/dialogs/forms/button_icon_dialog.h"

namespace Frame {

Dialogs::ButtonIconDialog::Services ProgramButtonIconServices();

}  // namespace Frame
