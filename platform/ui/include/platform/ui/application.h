#pragma once
// The GUI application of a process: made once, on the thread that becomes the GUI thread. It
// installs the GUI thread's timer service and keeps numbers formatted with a decimal point.

#include <memory>
#include <string>

#include "common/product_name.h"

namespace Platform::Ui {

struct ApplicationOptions {
  // Widget style by name ("Fusion"); empty keeps the platform's.
  std::string style;
  // The application name that settings and window titles use.
  std::string name = Common::kProductName;
  // Whether the loop ends as the last window closes; a process whose windows come and go as it
  // works (a service's dialogs) ends its loop itself, with Quit.
  bool quitWithLastWindow = true;
};

class Application {
 public:
  // `argc` and `argv` must outlive the application.
  Application(int& argc, char** argv, const ApplicationOptions& options = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Runs the event loop until Quit; returns the code given to it. A Quit that came while no loop
  // ran, or inside a modal's loop that has ended since, ends it at once: the program ends once
  // its loops have unwound.
  static int Run();
  // Leaves every running loop (modal ones too) and the next Run.
  static void Quit(int code = 0);
  static bool Exists();

  // Sets LC_NUMERIC back to "C" (the GUI toolkit's start takes the whole locale from the
  // environment), so no number is ever written with a decimal comma.
  static void KeepNumbersInC();
  // The toolkit's own texts (its file dialog's "Look in", "Cancel") in the language whose code
  // ("de") is given, from the toolkit's installed translations; false, and English, without them.
  static bool SetLanguage(const std::string& code);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
