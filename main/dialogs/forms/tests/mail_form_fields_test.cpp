// The e-mail button's script: the typed texts reach mailForm unchanged, whatever quotes,
// backslashes and line breaks they hold, as the script command of kelo-bench runs the script.

#include "main/dialogs/forms/mail_form_fields.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/text_conversion.h"
#include "platform/child_process.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Dialogs {
namespace mail_form_fields_test {
namespace {

// Runs each generated script in a real script engine and compares the arguments that arrive, so
// the escaping is judged by its effect and not by its spelling.
TEST(MailFormFieldsTest, TheScriptHandsMailFormTheTypedTexts) {
#ifndef KELO_BENCH_PROGRAM
  // Without the program the test is skipped, not failed. The rest has to stay behind the #else
  // because it uses the macro as a value and would not compile without it.
  GTEST_SKIP() << "kelo-bench is not built (tools are off)";
#else
  KeloTest::ScratchFolder folder;
  // The smallest document the command can open: a catalog, a page tree and one empty page. The
  // size of 4 counts objects 1 to 3 and the free object 0.
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  const auto blank = folder / "blank.pdf";
  KeloTest::WriteFile(blank, pdf.Bytes());
  // The first case checks that empty fields still arrive as empty strings and keep their places.
  // The bcc text of the second would end a single-quoted literal and start another call if it were
  // pasted in unescaped; U+2028 counts as a line break in older JavaScript literals. The third
  // holds lone backslashes, quotes and control characters.
  const MailFormFields cases[] = {
      {L"a@example.org", L"", L"", L"", L""},
      {L"\"Ann\" <a@example.org>; b@example.org", L"c\\d@example.org", L"x'); app.alert('y",
       L"Re: \"quotes\" \\ and \u00E4\u4E2D\U0001F600", L"line one\nline two\r\n\ttabbed\u2028end"},
      {L"\\", L"\"", L"\\\"", L"</script>", L"\x01\x1F\x7F"},
  };
  for (const MailFormFields& c : cases) {
    // mailForm replaced by one that keeps its arguments.
    const std::wstring script =
        L"var got; this.mailForm = function () { got = JSON.stringify(Array.prototype.slice.call(arguments)); }; " +
        c.MailFormScript() + L" got";
    const auto run =
        Platform::RunProgram(KELO_BENCH_PROGRAM, {"script", blank.string(), "--run", Common::WideToUtf8(script)});
    ASSERT_EQ(run.exitStatus, 0) << Common::WideToUtf8(script) << ": " << run.errors;
    // With exceptions off, output that is not JSON gives a discarded value, which fails the
    // comparison below and prints the output instead of throwing.
    const nlohmann::json got = nlohmann::json::parse(run.output, nullptr, false);
    // The leading false is mailForm's first argument, which asks for sending without a user
    // interface; the five texts follow in the order of its parameters.
    const nlohmann::json expected = {false,
                                     Common::WideToUtf8(c.to),
                                     Common::WideToUtf8(c.cc),
                                     Common::WideToUtf8(c.bcc),
                                     Common::WideToUtf8(c.subject),
                                     Common::WideToUtf8(c.message)};
    EXPECT_EQ(got, expected) << run.output;
  }
#endif
}

}  // namespace
}  // namespace mail_form_fields_test
}  // namespace Dialogs
