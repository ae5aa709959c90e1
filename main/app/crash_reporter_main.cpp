// The crash reporter: started by a crashing workspace program with the path of the report it
// wrote, it tells the user what happened and where the report is. It stands in for the crash-report
// dialog, which will offer to send the report.

#include <filesystem>
#include <string>

#include "common/product_name.h"
#include "main/app/startup/product_messages.h"
#include "platform/ui/application.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

int main(int argc, char** argv) {
  std::wstring report;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--report") report = Platform::FromPath(std::filesystem::path(argv[i + 1]));
  Platform::Ui::Application gui(argc, argv);
  std::wstring text = App::kCrashMessage.text;
  if (!report.empty()) text += L"\n\nA report was written to:\n" + report;
  Platform::Ui::Modal::MessageBox(
      {text, Common::kProductNameW, Platform::Ui::MessageBoxType::Ok | Platform::Ui::MessageBoxType::IconError});
  return 0;
}
