// The crash reporter: started by a crashing workspace program with the path of the report it
// wrote, it offers to send that report to the bug-tracking service. The dialog runs here, never in
// the crashed process.

#include <filesystem>
#include <string>

#include "main/webservices/crash_report_dialog.h"
#include "platform/ui/application.h"

int main(int argc, char** argv) {
  std::filesystem::path report;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--report") report = argv[i + 1];
  Platform::Ui::Application gui(argc, argv);
  WebServices::CrashReportDialog dialog(report);
  dialog.DoModal();
  return 0;
}
