#pragma once
// Tells the user that the program crashed and offers to send the crash report, with a description
// and documents, to the bug-tracking service. It runs in the reporter program, never in the
// crashed one: the report is the file the crash hooks wrote. GUI thread only.

#include <filesystem>
#include <memory>

#include "main/dialogs/skin/skin_dialog.h"
#include "main/webservices/error_reporting_base.h"

namespace WebServices {

class CrashReportDialog : public Dialogs::SkinDialog, public ErrorReportingBase {
 public:
  static constexpr int kTemplateId = 8700;
  static constexpr int kHeader = 8703, kText = 8704, kReportHeader = 8705, kReportText = 8706;
  static constexpr int kDescription = 8709, kDescriptionLabel = 8710, kAttachDocuments = 8711;
  // The inline file's name, and the title and tester name of every crash report.
  static constexpr wchar_t kDumpName[] = L"crash.dmp";
  static constexpr wchar_t kCrashReport[] = L"Crash Report";

  // `dump` is the crash hooks' report file (none: the report goes without one).
  explicit CrashReportDialog(std::filesystem::path dump, Platform::Ui::Window* owner = nullptr,
                             Common::WebServiceSettings service = Common::WebServiceSettings::Read());
  ~CrashReportDialog() override;

  // Puts the dump's bytes into the report; a dump that cannot be read leaves what it had.
  void WriteDump();

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void ReadControls();
  void OnAttachDocuments();
  void OnSend();

  std::filesystem::path dump_;
};

}  // namespace WebServices
