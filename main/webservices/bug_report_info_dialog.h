#pragma once
// Shows everything a report will carry, one row per fact, and asks whether to send it. GUI
// thread only.

#include <memory>
#include <string>

#include "main/dialogs/skin/skin_dialog.h"
#include "main/webservices/error_report_info.h"

namespace Controls {
class ReportControl;
}

namespace WebServices {

class BugReportInfoDialog : public Dialogs::SkinDialog {
 public:
  static constexpr int kTemplateId = 8534;
  static constexpr int kList = 8535, kHeader = 8519, kFooter = 8533;
  // The window is not made smaller than this, in pixels.
  static constexpr int kMinWidth = 400, kMinHeight = 300;

  BugReportInfoDialog(std::shared_ptr<ErrorReport::Info> info, Platform::Ui::Window* parent);
  ~BugReportInfoDialog() override;

  const Controls::ReportControl& List() const { return *list_; }

 protected:
  void OnInitDialog() override;
  void OnSize(int width, int height) override;

 private:
  // Carriage returns and tabs are left out of the value.
  void AddRow(const std::wstring& key, const std::wstring& value);

  std::shared_ptr<ErrorReport::Info> info_;
  std::unique_ptr<Controls::ReportControl> list_;
  bool initialized_ = false;
};

}  // namespace WebServices

namespace ErrorReport {

// Shows the report to the user over `owner`; whether the user agreed to send it.
bool ConfirmWithUser(const std::shared_ptr<Info>& info, Platform::Ui::Window* owner);

}  // namespace ErrorReport
