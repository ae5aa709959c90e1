#include "platform/ui/beep.h"

#include <QApplication>

namespace Platform::Ui {

void Beep() { QApplication::beep(); }

}  // namespace Platform::Ui
