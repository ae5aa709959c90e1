/*
 * Builds and runs the wizard that gathers the choices for a new form. Layouts describes the pages
 * as data, and AddPages makes an AssistantPage of each and registers it both as a wizard step and
 * by id in pages_. A page passes its commands on to OnPageCommand, which decides which steps are
 * visible or enabled. Most answers stay in the controls, and the getters read them through
 * GetPage, so AddPages has to run before they have anything to read.
 */
#include "main/dialogs/forms/form_template_wizard.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace FormTemplatePages {

using Platform::Ui::ControlKind;
using Platform::Ui::DialogControl;

// Each text comes as a translation key with an English fallback. The pointers refer to string
// literals, so nothing here has to be freed.
struct PageLayout {
  int id;
  const wchar_t* stepKey;
  const wchar_t* stepText;
  const wchar_t* titleKey;
  const wchar_t* titleText;
  int width, height;
  std::vector<DialogControl> controls;
};

// A label and an edit box on one row.
std::vector<DialogControl> Rows(std::vector<std::tuple<int, const wchar_t*, int, int>> rows) {
  std::vector<DialogControl> controls;
  for (const auto& [label, text, edit, y] : rows) {
    // The label starts two units below its edit box to line up with the text inside it: a row at
    // 24 puts the label at 26.
    controls.push_back({label, ControlKind::Static, text, 7, y + 2, 76, 8});
    controls.push_back({edit, ControlKind::Edit, L"", 90, y, 174, 14});
  }
  return controls;
}

// The order of this list is the order in which AddPages adds the steps.
std::vector<PageLayout> Layouts() {
  using W = FormTemplateWizard;
  // Makes a page that asks one question: a label over an edit box across the full width. Four
  // steps share it and differ only in ids and texts.
  const auto single = [](int id, const wchar_t* key, const wchar_t* text, const wchar_t* titleKey,
                         const wchar_t* titleText, int label, const wchar_t* labelText, int edit) {
    return PageLayout{
        id,
        key,
        text,
        titleKey,
        titleText,
        271,
        46,
        {{label, ControlKind::Static, labelText, 7, 7, 257, 8}, {edit, ControlKind::Edit, L"", 7, 24, 257, 14}}};
  };
  std::vector<PageLayout> layouts;
  // The plain numbers are ids of fixed texts. Their other use is in TextKeys, which finds the
  // translation by the same number.
  layouts.push_back({W::kGettingStarted,
                     L"IDS_FT_MENU_GETTING_STARTED",
                     L"1. Getting Started",
                     L"IDD_FORM_TEMPLATE_GETTING_STARTED_DIALOG",
                     L"Getting started",
                     244,
                     126,
                     {{8034, ControlKind::Static, L"Select a method for creating a form:", 7, 7, 230, 8},
                      {W::kUseBlank, ControlKind::RadioButton, L"Use a Blank Form", 7, 20, 230, 10},
                      {W::kOnTemplate, ControlKind::RadioButton, L"Based on a Template", 7, 33, 230, 10}}});
  layouts.push_back({W::kDocumentSetup,
                     L"IDS_FT_MENU_DOCUMENT_SETUP",
                     L"2. Document Setup",
                     L"IDD_FORM_TEMPLATE_DOC_SETUP_DIALOG",
                     L"Pick a Template",
                     268,
                     172,
                     {{8035, ControlKind::Static, L"Select a Template", 7, 7, 128, 8},
                      {W::kTemplates, ControlKind::DropDownList, L"", 7, 19, 209, 14}}});
  // The leading spaces indent the caption, so that the step reads as a part of the numbered step
  // above it.
  layouts.push_back(single(W::kCompanyName, L"IDS_FT_MENU_COMPANY_NAME", L"     Company Name",
                           L"IDD_FORM_TEMPLATE_COMPANY_NAME_DIALOG", L"Company Name", 8051,
                           L"Please enter your company's name:", W::kCompany));
  layouts.push_back({W::kCompanyLogo,
                     L"IDS_FT_MENU_COMPANY_LOGO",
                     L"     Company Logo",
                     L"IDD_FORM_TEMPLATE_COMPANY_LOGO_DIALOG",
                     L"Company Logo",
                     271,
                     64,
                     {{8050, ControlKind::Static, L"Please select your company's logo:", 7, 7, 257, 8},
                      {W::kLogoPath, ControlKind::Edit, L"", 7, 24, 257, 14},
                      {W::kBrowseLogo, ControlKind::PushButton, L"Browse...", 214, 43, 50, 14}}});
  // Built as a variable because the rows are appended to its heading. They are 18 units apart, and
  // the last one, at 96 with a height of 14, ends at 110 within the page's 117.
  PageLayout address{W::kCompanyAddress,
                     L"IDS_FT_MENU_COMPANY_ADDRESS",
                     L"     Address",
                     L"IDD_FORM_TEMPLATE_COMPANY_ADDRESS_DIALOG",
                     L"Address",
                     271,
                     117,
                     {{8040, ControlKind::Static, L"Please enter your company's address:", 7, 7, 257, 8}}};
  // The vector that Rows returns lives until the loop ends, so references to its elements are
  // valid in the body.
  for (DialogControl& control : Rows({{8041, L"Address", W::kAddress, 24},
                                      {8042, L"City", W::kCity, 42},
                                      {8043, L"State", W::kState, 60},
                                      {8044, L"Zip/Postal Code", W::kZip, 78},
                                      {8045, L"Country", W::kCountry, 96}}))
    address.controls.push_back(control);
  layouts.push_back(address);
  PageLayout contact{W::kCompanyContact,
                     L"IDS_FT_MENU_COMPANY_CONTACT",
                     L"     Contact",
                     L"IDD_FORM_TEMPLATE_COMPANY_CONTACT_DIALOG",
                     L"Contact",
                     271,
                     81,
                     {{8046, ControlKind::Static, L"Please enter your company's contact information:", 7, 7, 257, 8}}};
  for (DialogControl& control :
       Rows({{8047, L"Phone", W::kPhone, 24}, {8048, L"Fax", W::kFax, 42}, {8049, L"Website", W::kWebsite, 60}}))
    contact.controls.push_back(control);
  layouts.push_back(contact);
  layouts.push_back(single(W::kConferenceName, L"IDS_FT_MENU_CONFERENCE_NAME", L"     Conference Name",
                           L"IDD_FORM_TEMPLATE_CONFERENCE_NAME_DIALOG", L"Conference Name", 8052,
                           L"Please enter the name of the conference:", W::kConferenceNameText));
  layouts.push_back(single(W::kConferenceDate, L"IDS_FT_MENU_CONFERENCE_DATE", L"     Conference Date",
                           L"IDD_FORM_TEMPLATE_CONFERENCE_DATE_DIALOG", L"Conference Date", 8054,
                           L"Please enter the dates of the conference:", W::kConferenceDateText));
  layouts.push_back(single(W::kConferenceLocation, L"IDS_FT_MENU_CONFERENCE_LOCATION", L"     Conference Location",
                           L"IDD_FORM_TEMPLATE_CONFERENCE_LOCATION_DIALOG", L"Conference Location", 8053,
                           L"Please enter the location of the conference:", W::kConferenceLocationText));
  layouts.push_back(
      {W::kReturnSetup,
       L"IDS_FT_MENU_RETURN_SETUP",
       L"3. Form Return Setup",
       L"IDD_FORM_TEMPLATE_RETURN_SETUP_DIALOG",
       L"Adding buttons",
       271,
       171,
       {{8036, ControlKind::Static,
         L"You can use this assistant to add buttons to your form that form fillers can use to return their form. "
         L"You can also add buttons directly on the form.",
         7, 7, 257, 31},
        {W::kAddEmail, ControlKind::CheckBox, L"Add an Email button", 7, 38, 257, 10},
        {8037, ControlKind::Static,
         L"Form fillers use the Email Submit button to return the form to the specified address.", 18, 53, 246, 17},
        {8038, ControlKind::Static, L"Return email address:", 18, 77, 246, 11},
        {W::kReturnEmail, ControlKind::Edit, L"", 18, 88, 246, 14},
        {W::kAddPrint, ControlKind::CheckBox, L"Add a Print button", 7, 114, 257, 10},
        {8039, ControlKind::Static, L"Form fillers use the Print button to print the form and return it manually.", 18,
         128, 246, 36}}});
  return layouts;
}

// The translation keys of the controls' texts, by control id.
const std::map<int, const wchar_t*>& TextKeys() {
  // The numbers have to match the control ids in Layouts. A control without an entry keeps the
  // text of its layout.
  static const std::map<int, const wchar_t*> keys = {
      {8034, L"IDC_FT_START_METHOD_STATIC"},
      {8010, L"IDC_USE_BLANK_RADIO"},
      {8011, L"IDC_ON_TEMPLATE_RADIO"},
      {8035, L"IDC_FT_SETUP_TEMPLATE_STATIC"},
      {8051, L"IDC_FT_NAME_DESCRIPTION_STATIC"},
      {8050, L"IDC_FT_LOGO_DESCRIPTION_STATIC"},
      {8020, L"IDC_BROWSE_LOGO_BUTTON"},
      {8040, L"IDC_FT_ADDRESS_DESCRIPTION_STATIC"},
      {8041, L"IDC_FT_ADDRESS_ADDRESS_STATIC"},
      {8042, L"IDC_FT_ADDRESS_CITY_STATIC"},
      {8043, L"IDC_FT_ADDRESS_STATE_STATIC"},
      {8044, L"IDC_FT_ADDRESS_ZIP_STATIC"},
      {8045, L"IDC_FT_ADDRESS_COUNTRY_STATIC"},
      {8046, L"IDC_FT_CONTACT_DESCRIPTION_STATIC"},
      {8047, L"IDC_FT_CONTACT_PHONE_STATIC"},
      {8048, L"IDC_FT_CONTACT_FAX_STATIC"},
      {8049, L"IDC_FT_CONTACT_WEBSITE_STATIC"},
      {8052, L"IDC_FT_CONFNAME_DESCRIPTION_STATIC"},
      {8054, L"IDC_FT_CONFDATE_DESCRIPTION_STATIC"},
      {8053, L"IDC_FT_CONFLOC_DESCRIPTION_STATIC"},
      {8036, L"IDC_FT_RETURN_DESCRIPTION_STATIC"},
      {8013, L"IDC_ADD_SUBMIT_CHECK"},
      {8037, L"IDC_FT_RETURN_SUBMIT_STATIC"},
      {8038, L"IDC_FT_EMAIL_STATIC"},
      {8014, L"IDC_ADD_PRINT_CHECK"},
      {8039, L"IDC_FT_RETURN_PRINT_STATIC"},
  };
  return keys;
}

// The position in this table is the template index: the list box is filled in this order and
// templateIndex_ holds the selected position. kConferenceTemplate is compared with it, so moving
// the conference entry, now at 1, means changing that constant too.
const std::pair<const wchar_t*, const wchar_t*> kTemplateTitles[] = {
    {L"IDS_FT_TEMPLATE_CHECK_REQUEST", L"Check Request"},
    {L"IDS_FT_TEMPLATE_CONFERENCE_REGISTRATION", L"Conference Registration"},
    {L"IDS_FT_TEMPLATE_CUSTOMER_SURVEY", L"Customer Satisfaction Survey"},
    {L"IDS_FT_TEMPLATE_EMPLOYMENT_APPLICATION", L"Employment Application"},
    {L"IDS_FT_TEMPLATE_EXPENSE_ACCOUNT", L"Expense Account"},
    {L"IDS_FT_TEMPLATE_INVOICE", L"Invoice"},
    {L"IDS_FT_TEMPLATE_PURCHASE_ORDER", L"Purchase Order"},
};

// Takes over only the size and controls; the page keeps the captions itself.
Platform::Ui::DialogTemplate TemplateOf(const PageLayout& layout) {
  Platform::Ui::DialogTemplate made;
  made.width = layout.width;
  made.height = layout.height;
  made.controls = layout.controls;
  return made;
}

}  // namespace FormTemplatePages

// A page whose controls are the wizard's to read; commands and the showing go to the wizard.
class FormTemplateWizard::AssistantPage : public WizardFramePage {
 public:
  // The layout belongs to a list that is gone once AddPages is done, so the page copies the
  // controls and stores its captions already translated.
  AssistantPage(const FormTemplatePages::PageLayout& layout, FormTemplateWizard& wizard)
      : WizardFramePage(FormTemplatePages::TemplateOf(layout), layout.id, wizard),
        wizard_(wizard),
        step_(DialogText(layout.stepKey, layout.stepText)),
        title_(DialogText(layout.titleKey, layout.titleText)),
        controls_(layout.controls) {}

  const std::wstring& StepCaption() const { return step_; }
  // Objects in one case only: the return page with the e-mail button ticked and no address.
  // Unticking the box or typing any text lets it pass; the form of the address is not checked.
  bool CanFinish() override {
    if (TemplateId() != kReturnSetup || !IsChecked(kAddEmail) || !ItemText(kReturnEmail).empty()) return true;
    Message::Show(
        DialogText(L"IDD_FORM_TEMPLATE_DIALOG", L"New Form Assistant"),
        DialogText(L"IDS_FT_RETURN_NEED_EMAIL", L"Enter email address, if you wish to add Email Submit button"),
        Message::Id::Ok, Message::Icon::Information, this);
    return false;
  }
  void OnShown() override {
    // The id 0 stands for "page shown" instead of a control, and OnPageCommand reacts to it by
    // revealing the company steps.
    if (TemplateId() == kDocumentSetup) wizard_.OnPageCommand(kDocumentSetup, 0);
  }
  void OnHidden() override {
    // Takes the selection once more on leaving the page. No selection (-1) counts as template 0.
    if (TemplateId() == kDocumentSetup) wizard_.templateIndex_ = std::max(0, SelectedItem(kTemplates));
  }

 protected:
  void OnInitDialog() override {
    SkinDialog::OnInitDialog();
    SetTitle(title_);
    for (const FormTemplatePages::DialogControl& control : controls_) {
      // The text from the layout is the fallback for a translation that cannot be found.
      if (const auto key = FormTemplatePages::TextKeys().find(control.id); key != FormTemplatePages::TextKeys().end())
        SetItemText(control.id, DialogText(key->second, control.text.c_str()));
      // Explanations and check boxes break into lines at their width instead of being cut.
      if (control.kind == Platform::Ui::ControlKind::Static || control.kind == Platform::Ui::ControlKind::CheckBox)
        SetItemWrapped(control.id);
    }
    switch (TemplateId()) {
      case kGettingStarted: SetChecked(kOnTemplate, true); break;
      case kDocumentSetup: {
        std::vector<std::wstring> titles;
        for (const auto& [key, text] : FormTemplatePages::kTemplateTitles) titles.push_back(DialogText(key, text));
        SetItemStrings(kTemplates, titles);
        SelectItem(kTemplates, 0);
        break;
      }
      // The path comes from the Browse button, so the box only displays it.
      case kCompanyLogo: EnableItem(kLogoPath, false); break;
      case kReturnSetup:
        // Both boxes start ticked, in line with GetAddEmailButton and GetAddPrintButton, which
        // answer true while there is no page.
        SetChecked(kAddEmail, true);
        SetChecked(kAddPrint, true);
        break;
      default: break;
    }
    UpdateDialogFont();
  }
  bool OnCommand(int id) override {
    // Caught before the page could close on its own: Enter becomes the wizard's Next, and Escape
    // goes to it as Cancel.
    if (id == Platform::Ui::DialogResult::Ok || id == Platform::Ui::DialogResult::Cancel) {
      // Enter and Escape on a page belong to the wizard.
      wizard_.OnCommand(id == Platform::Ui::DialogResult::Ok ? kNext : id);
      return true;
    }
    // One handler serves the whole wizard, so the page's id goes along with the control's.
    wizard_.OnPageCommand(TemplateId(), id);
    return true;
  }

 private:
  // The wizard holds this page in pages_, so a plain reference back is enough and avoids a cycle
  // of owners.
  FormTemplateWizard& wizard_;
  std::wstring step_, title_;
  std::vector<FormTemplatePages::DialogControl> controls_;
};

FormTemplateWizard::FormTemplateWizard(ChooseImage chooseImage, Platform::Ui::Window* parent)
    : WizardFrame(parent), chooseImage_(std::move(chooseImage)) {}

FormTemplateWizard::~FormTemplateWizard() = default;

// Each page is shared between pages_, where GetPage finds it by id, and the step that shows it.
void FormTemplateWizard::AddPages() {
  SetCaption(DialogText(L"IDD_FORM_TEMPLATE_DIALOG", L"New Form Assistant"));
  for (const FormTemplatePages::PageLayout& layout : FormTemplatePages::Layouts()) {
    auto page = std::make_shared<AssistantPage>(layout, *this);
    pages_[layout.id] = page;
    const std::wstring caption = page->StepCaption();
    Step& step = AddStep(caption, layout.id, page);
    // The company and conference steps appear later.
    if (layout.id != kGettingStarted && layout.id != kDocumentSetup && layout.id != kReturnSetup) step.visible = false;
  }
}

// Selects the entry and then sends the command that a choice by hand would send, so that
// templateIndex_ and the conference steps follow. Before the pages exist it does nothing.
void FormTemplateWizard::SelectTemplate(int index) {
  if (WizardFramePage* page = GetPage(kDocumentSetup)) page->SelectItem(kTemplates, index);
  OnPageCommand(kDocumentSetup, kTemplates);
}

// Null for an unknown id and before AddPages has run, so callers have to test the result.
WizardFramePage* FormTemplateWizard::GetPage(int id) const {
  const auto found = pages_.find(id);
  return found == pages_.end() ? nullptr : found->second.get();
}

// A page that does not exist gives an empty text, the same as an empty field.
std::wstring FormTemplateWizard::Text(int page, int item) const {
  const WizardFramePage* shown = GetPage(page);
  return shown ? shown->ItemText(item) : std::wstring();
}

bool FormTemplateWizard::GetAddEmailButton() const {
  const WizardFramePage* page = GetPage(kReturnSetup);
  // Without the page the answer is true, which is also the box's starting state.
  return !page || page->IsChecked(kAddEmail);
}

bool FormTemplateWizard::GetAddPrintButton() const {
  const WizardFramePage* page = GetPage(kReturnSetup);
  return !page || page->IsChecked(kAddPrint);
}

// The page is looked up first, so commands for one that does not exist are dropped. Each case then
// picks out the ids it handles and ignores the rest.
void FormTemplateWizard::OnPageCommand(int page, int id) {
  WizardFramePage* shown = GetPage(page);
  if (!shown) return;
  switch (page) {
    case kGettingStarted:
      if (id != kUseBlank && id != kOnTemplate) return;
      // A blank form shows Finish at once and disables the nine steps after the first; choosing a
      // template reverses both. Only the enabled state changes here, so steps that are still
      // hidden stay hidden.
      onTemplate_ = id == kOnTemplate;
      ShowFinish(!onTemplate_);
      // The conference steps too: a blank form goes straight to its end.
      for (const int step : {kDocumentSetup, kReturnSetup, kCompanyName, kCompanyLogo, kCompanyAddress, kCompanyContact,
                             kConferenceName, kConferenceDate, kConferenceLocation})
        SetStepEnabled(step, onTemplate_);
      return;
    case kDocumentSetup:
      // Shown for the first time (0) the company's steps appear.
      if (id == 0 && !companyStepsShown_) {
        // The flag makes this happen once, so showing the page again does not repeat it.
        companyStepsShown_ = true;
        for (const int step : {kCompanyName, kCompanyLogo, kCompanyAddress, kCompanyContact})
          SetStepVisible(step, true);
      }
      if (id == kTemplates) {
        // A missing selection (-1) counts as the first template.
        templateIndex_ = std::max(0, shown->SelectedItem(kTemplates));
        const bool conference = templateIndex_ == kConferenceTemplate;
        // Called with true or false on each choice, so switching from Conference Registration to
        // Invoice (index 5) hides the three steps again.
        for (const int step : {kConferenceName, kConferenceDate, kConferenceLocation}) SetStepVisible(step, conference);
      }
      return;
    case kCompanyLogo:
      // Without a chooser the Browse button does nothing.
      if (id != kBrowseLogo || !chooseImage_) return;
      // A cancelled choice leaves the earlier path in place, both in logoPath_ and in the box.
      if (const auto chosen = chooseImage_()) {
        logoPath_ = Platform::FromPath(*chosen);
        shown->SetItemText(kLogoPath, logoPath_);
      }
      return;
    case kReturnSetup:
      // The address is only disabled, not erased, so it is still there when the box is ticked
      // again. CanFinish ignores it in the meantime.
      if (id == kAddEmail) shown->EnableItem(kReturnEmail, shown->IsChecked(kAddEmail));
      return;
    default: return;
  }
}

}  // namespace Dialogs
