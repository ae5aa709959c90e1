#pragma once
// The GUI thread's receiver of posted tasks, made by the Application.

#include <QObject>

namespace Platform::Ui::Detail {

// Made and destroyed by the Application on the GUI thread.
void StartDispatch();
void StopDispatch();
// The receiver that posted tasks are queued for, or null.
QObject* DispatchReceiver();

}  // namespace Platform::Ui::Detail
