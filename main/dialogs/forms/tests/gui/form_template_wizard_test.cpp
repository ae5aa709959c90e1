// The new-form assistant offscreen: which steps the list shows as the choices change, where Next,
// Back and Finish go, what a refused finish keeps open, and the answers read afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/localization/localization_manager.h"
#include "main/dialogs/forms/form_template_wizard.h"
#include "main/dialogs/messages/message_dialog.h"
#include "platform/registry.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/temp_store_home.h"

namespace form_template_wizard_test {
namespace {

using Dialogs::FormTemplateWizard;
using W = FormTemplateWizard;
using Texts = std::vector<std::wstring>;

// The cast is to a reference, so a dialog of another type throws std::bad_cast here instead of
// giving a null pointer.
W& Wizard(Platform::Ui::Dialog& d) { return dynamic_cast<W&>(d); }
// Looks a page up by step id whether or not it is the one showing, so a test can fill in or
// measure pages it has not gone to. The result is dereferenced at once, so the id must belong to a
// step that has a page.
Platform::Ui::Dialog& Page(Platform::Ui::Dialog& d, int id) { return *Wizard(d).GetPage(id); }
// Turns the current index into a step id. A negative index is the frame's mark for being outside
// the steps; it is passed through as it is, since it cannot index GetSteps().
int CurrentStep(Platform::Ui::Dialog& d) {
  const W& wizard = Wizard(d);
  return wizard.GetCurrentIndex() < 0 ? wizard.GetCurrentIndex()
                                      : wizard.GetSteps()[static_cast<std::size_t>(wizard.GetCurrentIndex())].id;
}

// Each case drives one wizard from its first step to its end. The step numbers come from the full
// list of ten: 0 and 1 are the first two steps, 2 to 5 the company steps, 6 to 8 the conference
// steps and 9 the return setup. Hidden steps keep their numbers, so GoToStep(9) means the same
// step whichever template is selected.
TEST(FormTemplateWizardTest, StepsFollowTheChoicesAndFinishAsksThePages) {
  const Texts start = {L"1. Getting Started", L"2. Document Setup", L"3. Form Return Setup"};
  const Texts company = {L"1. Getting Started", L"2. Document Setup", L"     Company Name",   L"     Company Logo",
                         L"     Address",       L"     Contact",      L"3. Form Return Setup"};
  struct Case {
    const char* name;
    std::function<void(Platform::Ui::Dialog&)> act;
    int result;
    int messages;  // the refusals shown
  };
  const Case cases[] = {
      {"a blank form finishes from the first step",
       [&](Platform::Ui::Dialog& d) {
         // The company steps are not listed yet: they appear once the Document Setup page has been
         // reached, as the next case shows.
         EXPECT_EQ(Wizard(d).StepListTexts(), start);
         EXPECT_EQ(d.ItemText(W::kNext), L"Next");
         EXPECT_FALSE(d.IsItemEnabled(W::kBack));
         Page(d, W::kGettingStarted).Click(W::kUseBlank);
         EXPECT_EQ(d.ItemText(W::kNext), L"Finish");
         EXPECT_EQ(Wizard(d).StepListTexts(),
                   (Texts{L"1. Getting Started", L"(2. Document Setup)", L"(3. Form Return Setup)"}));
         // Both later steps are disabled, so Next finds no usable step after index 0 and finishes
         // at once.
         d.Click(W::kNext);
       },
       Platform::Ui::DialogResult::Ok, 0},
      {"the template's steps appear with its page",
       [&](Platform::Ui::Dialog& d) {
         d.Click(W::kNext);
         EXPECT_EQ(CurrentStep(d), W::kDocumentSetup);
         EXPECT_TRUE(d.IsItemEnabled(W::kBack));
         EXPECT_EQ(Wizard(d).StepListTexts(), company);
         // The conference template adds its three steps; another takes them away again.
         Wizard(d).SelectTemplate(W::kConferenceTemplate);
         // The seven rows of the company list and the three conference steps make ten.
         EXPECT_EQ(Wizard(d).StepListTexts().size(), 10u);
         Wizard(d).SelectTemplate(5);
         EXPECT_EQ(Wizard(d).StepListTexts(), company);
         d.Click(W::kBack);
         EXPECT_EQ(CurrentStep(d), W::kGettingStarted);
         d.Click(Platform::Ui::DialogResult::Cancel);
       },
       Platform::Ui::DialogResult::Cancel, 0},
      {"an e-mail button without an address is refused on its page",
       [&](Platform::Ui::Dialog& d) {
         // Six clicks lead through indexes 1, 2, 3, 4, 5 and then 9, because the hidden conference
         // steps 6 to 8 are skipped.
         for (int step = 0; step < 6; ++step) d.Click(W::kNext);
         EXPECT_EQ(CurrentStep(d), W::kReturnSetup);
         EXPECT_EQ(d.ItemText(W::kNext), L"Finish");
         // The list goes to any shown step; Finish asks every page.
         EXPECT_TRUE(Wizard(d).GoToStep(0));
         EXPECT_EQ(CurrentStep(d), W::kGettingStarted);
         EXPECT_FALSE(Wizard(d).GoToStep(6)) << "a hidden conference step";
         EXPECT_TRUE(Wizard(d).GoToStep(9));
         d.Click(W::kNext);
         EXPECT_EQ(CurrentStep(d), W::kReturnSetup) << "kept open on the page that refused";
         // The e-mail box starts out checked, which is why the empty address was refused.
         // Unchecking it lifts the demand, and the next Finish goes through without a second
         // message.
         Page(d, W::kReturnSetup).Click(W::kAddEmail);  // off
         EXPECT_FALSE(Page(d, W::kReturnSetup).IsItemEnabled(W::kReturnEmail));
         d.Click(W::kNext);
       },
       Platform::Ui::DialogResult::Ok, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::ScriptedResponder responder;
    // Handlers are added in the order the dialogs open: the wizard first, then the message boxes
    // that its own handler brings up.
    responder.Dialog([&](Platform::Ui::Dialog& d) { c.act(d); });
    std::vector<std::wstring> shown;
    for (int i = 0; i < c.messages; ++i)
      responder.Dialog([&](Platform::Ui::Dialog& box) {
        shown.push_back(dynamic_cast<Message::Dialog&>(box).Text());
        box.Click(Platform::Ui::DialogResult::Ok);
      });
    FormTemplateWizard wizard([] { return std::nullopt; });
    EXPECT_EQ(wizard.DoModal(), c.result);
    // Proves that every expected message box really opened. The loop over the texts below would
    // pass just as well if none had been shown.
    EXPECT_EQ(responder.Remaining(), 0u);
    for (const std::wstring& text : shown)
      EXPECT_EQ(text, L"Enter email address, if you wish to add Email Submit button");
  }
}

// Fills in pages through their ids while the wizard stands on Document Setup, then reads the
// getters after DoModal has returned, so the answers have to outlast the closed dialog.
TEST(FormTemplateWizardTest, TheAnswersAreWhatThePagesHold) {
  KeloTest::ScriptedResponder responder;
  std::filesystem::path logo = "/pictures/logo.png";
  int browsed = 0;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    d.Click(W::kNext);
    Wizard(d).SelectTemplate(W::kConferenceTemplate);
    Page(d, W::kCompanyName).SetItemText(W::kCompany, L"Café Ltd");
    // The first click gets a path from the callback below, the second gets nullopt, which stands
    // for a cancelled choice.
    Page(d, W::kCompanyLogo).Click(W::kBrowseLogo);
    Page(d, W::kCompanyLogo).Click(W::kBrowseLogo);  // cancelled: the path stays
    Page(d, W::kCompanyAddress).SetItemText(W::kCity, L"Porto");
    Page(d, W::kConferenceName).SetItemText(W::kConferenceNameText, L"Forms 2027");
    // An address is needed here because the e-mail button is on from the start; without one Finish
    // would be refused and a message box would open that no handler expects.
    Page(d, W::kReturnSetup).SetItemText(W::kReturnEmail, L"forms@example.org");
    Page(d, W::kReturnSetup).Click(W::kAddPrint);  // off
    // From index 1, eight clicks reach index 9 and the ninth finishes. The limit of 20 keeps a
    // wizard that refuses to finish from looping forever, and IsRunning stops the clicks once the
    // dialog has ended.
    for (int step = 0; step < 20 && d.IsRunning(); ++step) d.Click(W::kNext);
  });
  FormTemplateWizard wizard([&]() -> std::optional<std::filesystem::path> {
    if (++browsed == 1) return logo;
    return std::nullopt;
  });
  ASSERT_EQ(wizard.DoModal(), Platform::Ui::DialogResult::Ok);
  EXPECT_TRUE(wizard.UsesTemplate());
  EXPECT_EQ(wizard.GetTemplateIndex(), W::kConferenceTemplate);
  EXPECT_EQ(wizard.GetCompanyName(), L"Café Ltd");
  EXPECT_EQ(wizard.GetLogoPath(), Platform::FromPath(logo));
  EXPECT_EQ(wizard.GetCity(), L"Porto");
  // The street address was never touched, so it reads as empty although the city on the same page
  // was set.
  EXPECT_EQ(wizard.GetAddress(), L"");
  EXPECT_EQ(wizard.GetConferenceName(), L"Forms 2027");
  EXPECT_TRUE(wizard.GetAddEmailButton());
  EXPECT_EQ(wizard.GetReturnEmail(), L"forms@example.org");
  EXPECT_FALSE(wizard.GetAddPrintButton());
  // Shows that the second click did reach the callback, so the path was kept through a cancelled
  // choice and not because the click was ignored.
  EXPECT_EQ(browsed, 2);
}

// The last page's explanations and check boxes show whole in each of the eight languages: they
// break into lines inside their room.
TEST(FormTemplateWizardTest, TheReturnPagesTextsFitInEachLanguage) {
  // Declared before everything else, so it exists when the manager is initialized and is destroyed
  // only after the language has been set back.
  KeloTest::TempStoreHome home;
  Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  if (!texts.IsInitialized()) texts.Initialize(Platform::Registry::RootKey::CurrentUser);
  ASSERT_TRUE(texts.IsInitialized());
  // The manager is one instance shared by the whole test program. The destructor puts language 0
  // back however the test is left, so later tests don't run in the last language tried.
  struct English {
    ~English() { Common::LocalizationManager::Instance().SetLanguage(0); }
  } english;
  for (int language = 0; language < 8; ++language) {
    texts.SetLanguage(language);
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      // The page is measured while the wizard still stands on its first step; it does not have to
      // be the visible one.
      Platform::Ui::Dialog& page = Page(d, W::kReturnSetup);
      for (const int id : {8036, W::kAddEmail, 8037, 8038, W::kAddPrint, 8039}) {
        const Math::RECT room = page.ItemTextRect(id);
        const Platform::Ui::TextSize extent = page.ItemTextExtent(id);
        // An empty text has no width and would pass both limits below, so a missing text is caught
        // here.
        EXPECT_GT(extent.cx, 0) << "language " << language << ", control " << id;
        EXPECT_LE(extent.cx, room.right - room.left) << "language " << language << ", control " << id;
        // The height is the limit that catches a translation breaking into too many lines, since
        // wrapped lines can stay narrow enough.
        EXPECT_LE(extent.cy, room.bottom - room.top) << "language " << language << ", control " << id;
      }
      d.Click(Platform::Ui::DialogResult::Cancel);
    });
    FormTemplateWizard wizard([] { return std::nullopt; });
    wizard.DoModal();
  }
}

}  // namespace
}  // namespace form_template_wizard_test
