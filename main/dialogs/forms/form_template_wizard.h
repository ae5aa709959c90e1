#pragma once
// The new-form assistant: a blank form or one of seven templates, then the company's name, logo,
// address and contact, the conference's name, dates and place (for the conference template
// only), and the buttons that return the form. The answers are read after Finish; pages never
// visited keep their defaults (empty texts, both buttons on, the first template). GUI thread only.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "main/dialogs/forms/wizard_frame.h"

namespace Dialogs {

class FormTemplateWizard : public WizardFrame {
 public:
  // The steps' ids, which are also their pages' templates.
  static constexpr int kGettingStarted = 8003, kDocumentSetup = 8004, kCompanyName = 8005, kCompanyLogo = 8006,
                       kCompanyAddress = 8007, kCompanyContact = 8008, kReturnSetup = 8009, kConferenceName = 8031,
                       kConferenceDate = 8029, kConferenceLocation = 8027;
  // Controls of the pages.
  static constexpr int kUseBlank = 8010, kOnTemplate = 8011, kTemplates = 8012, kAddEmail = 8013, kAddPrint = 8014,
                       kReturnEmail = 8015, kCompany = 8016, kLogoPath = 8017, kAddress = 8018, kCity = 8019,
                       kBrowseLogo = 8020, kState = 8021, kPhone = 8022, kZip = 8023, kFax = 8024, kCountry = 8025,
                       kWebsite = 8026, kConferenceLocationText = 8028, kConferenceDateText = 8030,
                       kConferenceNameText = 8032;
  // The templates' file names, in the order of the template list.
  static constexpr const char* kTemplateNames[] = {
      "CheckRequest", "ConferenceRegistration", "CustomerSatisfactionSurvey", "EmploymentApplication", "ExpenseAccount",
      "Invoice",      "PurchaseOrder"};
  static constexpr int kConferenceTemplate = 1;

  // The picture file the logo's Browse picks; none on Cancel.
  using ChooseImage = std::function<std::optional<std::filesystem::path>()>;

  explicit FormTemplateWizard(ChooseImage chooseImage, Platform::Ui::Window* parent = nullptr);
  ~FormTemplateWizard() override;

  bool UsesTemplate() const { return onTemplate_; }
  int GetTemplateIndex() const { return templateIndex_; }
  std::wstring GetCompanyName() const { return Text(kCompanyName, kCompany); }
  std::wstring GetLogoPath() const { return logoPath_; }
  std::wstring GetAddress() const { return Text(kCompanyAddress, kAddress); }
  std::wstring GetCity() const { return Text(kCompanyAddress, kCity); }
  std::wstring GetState() const { return Text(kCompanyAddress, kState); }
  std::wstring GetZip() const { return Text(kCompanyAddress, kZip); }
  std::wstring GetCountry() const { return Text(kCompanyAddress, kCountry); }
  std::wstring GetPhone() const { return Text(kCompanyContact, kPhone); }
  std::wstring GetFax() const { return Text(kCompanyContact, kFax); }
  std::wstring GetWebsite() const { return Text(kCompanyContact, kWebsite); }
  std::wstring GetConferenceName() const { return Text(kConferenceName, kConferenceNameText); }
  std::wstring GetConferenceDate() const { return Text(kConferenceDate, kConferenceDateText); }
  std::wstring GetConferenceLocation() const { return Text(kConferenceLocation, kConferenceLocationText); }
  bool GetAddEmailButton() const;
  std::wstring GetReturnEmail() const { return Text(kReturnSetup, kReturnEmail); }
  bool GetAddPrintButton() const;

  // Chooses the template at `index` of the list, as the user does.
  void SelectTemplate(int index);
  // The page of a step; null for an id without one.
  WizardFramePage* GetPage(int id) const;

 protected:
  void AddPages() override;

 private:
  class AssistantPage;
  std::wstring Text(int page, int item) const;
  void OnPageCommand(int page, int id);

  ChooseImage chooseImage_;
  std::map<int, std::shared_ptr<WizardFramePage>> pages_;
  bool onTemplate_ = true;
  int templateIndex_ = 0;
  bool companyStepsShown_ = false;
  std::wstring logoPath_;
};

}  // namespace Dialogs
