#pragma once
// The user's report of a problem: a description, a screenshot of the main window and documents,
// confirmed before it is sent, with a retry after a failure. GUI thread only.

#include <memory>
#include <string>
#include <vector>

#include "main/dialogs/skin/skin_dialog.h"
#include "main/webservices/error_reporting_base.h"

namespace WebServices {

class BugReportDialog : public Dialogs::SkinDialog, public ErrorReportingBase {
 public:
  static constexpr int kTemplateId = 8500;
  static constexpr int kName = 8502, kDescription = 8504, kNameLabel = 8505, kEmailLabel = 8506;
  static constexpr int kDescriptionLabel = 8507, kAttachScreenshot = 8518, kAttachDocuments = 8541;
  static constexpr int kEmail = 1019, kIntroduction = 1020;
  // The inline file's name.
  static constexpr wchar_t kScreenshotName[] = L"autoshot.png";

  explicit BugReportDialog(Platform::Ui::Window* owner = nullptr,
                           Common::WebServiceSettings service = Common::WebServiceSettings::Read());
  ~BugReportDialog() override;

  // The main window's client area as a PNG picture; empty without a main window.
  static std::vector<unsigned char> CaptureMainWindow();

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void ReadControls();
  void OnAttachDocuments();
  void OnSend();
};

}  // namespace WebServices
