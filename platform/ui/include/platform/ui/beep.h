#pragma once
// The desktop's alert sound, for a refused keystroke or a script that asks for it. GUI thread only.

namespace Platform::Ui {

void Beep();

}  // namespace Platform::Ui
