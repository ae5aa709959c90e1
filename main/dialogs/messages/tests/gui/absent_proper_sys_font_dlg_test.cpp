// The missing-font notice: OK with the box ticked keeps the same object from showing it again; a
// detail (the characters left out) shows under the message.

#include <gtest/gtest.h>

#include "main/dialogs/messages/absent_proper_sys_font_dlg.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace absent_proper_sys_font_dlg_test {
namespace {

using Dialogs::AbsentProperSysFontDlg;
using Platform::Ui::DialogResult::Ok;

TEST(AbsentProperSysFontDlgTest, TickedBeforeOkTheSameObjectShowsNothingAgain) {
  const struct {
    const char* what;
    bool tick;
    int second;  // what the second DoModal answers
  } cases[] = {
      {"box left empty", false, Ok},
      {"box ticked", true, AbsentProperSysFontDlg::kNotShown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AbsentProperSysFontDlg notice;
    notice.SetDetail(L"Left out: U+1F600 (\U0001F600)");
    int shown = 0;
    KeloTest::ScriptedResponder responder;
    const auto answer = [&](Platform::Ui::Dialog& d) {
      ++shown;
      EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Absent Appropriate System Font");
      EXPECT_NE(d.ItemText(AbsentProperSysFontDlg::kMessage).find(L"not installed on your system."),
                std::wstring::npos);
      const std::wstring message = d.ItemText(AbsentProperSysFontDlg::kMessage);
      EXPECT_EQ(message.substr(message.rfind(L'\n') + 1), L"Left out: U+1F600 (\U0001F600)");
      d.SetChecked(AbsentProperSysFontDlg::kDoNotShowAgain, c.tick);
      d.Click(Ok);
    };
    responder.Dialog(answer);
    responder.Dialog(answer);
    EXPECT_EQ(notice.DoModal(), Ok);
    EXPECT_EQ(notice.DoModal(), c.second);
    EXPECT_EQ(shown, c.tick ? 1 : 2);
    // A new object shows the notice again.
    AbsentProperSysFontDlg fresh;
    EXPECT_TRUE(fresh.WillShow());
  }
}

}  // namespace
}  // namespace absent_proper_sys_font_dlg_test
