#pragma once
// The modal entry's side of ForeignModalHost.

class QWidget;

namespace Platform::Ui {

// Puts `top` (a top-level widget about to be shown modally) inside the top level of the foreign
// window that holds the followed window, centred there each time it shows; nothing when no window
// is followed or it is not embedded now.
void PlaceInForeignHost(QWidget& top);

}  // namespace Platform::Ui
