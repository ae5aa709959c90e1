#pragma once
// What the custom-stamp dialog uses of the program: the open-file dialog over the stamp file
// types, the converters to PDF, documents read with nobody to ask for a password, the blank
// template beside the program and the message box.

#include "main/dialogs/stamps/custom_stamp_dialog.h"

namespace Frame {

Dialogs::CustomStampDialog::Services ProgramCustomStampServices();

}  // namespace Frame
