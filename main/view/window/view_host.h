#pragma once
// What the document view uses of the program around it: the main window and its full-screen
// state, hidden mode, the docking panes, permissions, opening addresses and messages. The
// defaults answer as a program without a main window.

#include <string>

namespace Graphics {
class SmartBitmap;
}

namespace View {

class ViewHost {
 public:
  virtual ~ViewHost() = default;
  virtual bool HasMainWindow() const { return false; }
  // The "hideMode" switch of the command line.
  virtual bool IsHiddenMode() const { return false; }
  // The measurement unit the rulers count in (MeasurementUnits' index); inches unless told.
  virtual int GetMeasurementUnit() const { return 1; }
  virtual bool IsFrameFullScreen() const { return false; }
  virtual void SetFrameFullScreen(bool) {}
  // The docking panes run and clear a pending click notification (a slid-out pane closes).
  virtual void RunPaneClickNotification() {}
  // The properties pane shows nothing.
  virtual void ClearPropertiesPane() {}
  // The properties pane is shown when it is closed (an object was selected for it).
  virtual void OpenPropertiesPane() {}
  // DocumentPermissions::IsAllowed with the operation code; `report` shows a refusal.
  virtual bool IsAllowed(int /*operation*/, bool /*report*/) { return true; }
  // The font controls show the attributes of the caret's text (its typing attributes when nothing
  // is selected).
  virtual void ShowCaretTextProperties() {}
  // Opens a web or e-mail address with the desktop's handler.
  virtual void ShellOpen(const std::wstring& /*address*/) {}
  // The document controller repaints its views.
  virtual void RepaintViews() {}
  // The document controller relays out its views.
  virtual void RelayoutViews() {}
  // Loads the program's picture `id` (the page-flip buttons'); false, and nothing loaded, when
  // there is none.
  virtual bool LoadPicture(int /*id*/, Graphics::SmartBitmap& /*picture*/) { return false; }
  // Tells the user that the page-flip book could not be opened.
  virtual void ShowBookFailure() {}
};

}  // namespace View
