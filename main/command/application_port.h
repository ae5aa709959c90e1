#pragma once
// What the commands use of the application object.

#include "main/command/settings/page_setup_preferences.h"

namespace Command {

class FramePort;

class ApplicationPort {
 public:
  virtual ~ApplicationPort() = default;
  // The main window when it is a main frame, else null.
  virtual FramePort* GetMainFrame() = 0;
  // The embedding mode of the previewers: no ribbon; new, open, close and save are disabled.
  virtual bool IsHiddenMode() const = 0;
  virtual void CreateNewDocument() = 0;
  // Runs the form-template wizard and opens the chosen template as a new document.
  virtual void CreateFromTemplate() = 0;
  // The system's print-setup dialog; its choice becomes the default printer settings.
  virtual void PrintSetup() = 0;
  // The user's measurement unit and default paper, kept by the application until exit.
  virtual PageSetupPreferences GetDefaultPageSize() const = 0;
  virtual void SetDefaultPageSize(const PageSetupPreferences& settings) = 0;
  // Whether files of the word processor, the spreadsheet and the presentation program can be
  // converted through the office suite.
  virtual bool IsWordAvailable() const { return false; }
  virtual bool IsExcelAvailable() const { return false; }
  virtual bool IsPowerPointAvailable() const { return false; }
  // Whether the clipboard holds text, an image or the program's own annotations, which a view can
  // paste; nothing is pastable until pasting exists.
  virtual bool ClipboardHasPastableData() const { return false; }
};

}  // namespace Command
