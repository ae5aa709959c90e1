// The Doc object against the fake host: document information, pages and the view, form reset,
// printing, closing and mail, and blank pages from the empty template.

#include <gtest/gtest.h>

#include "core/document/history/action_history.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/document_script_context.h"
#include "core/forms/script/tests/script_test_support.h"
#include "testing/oracle_suite.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace JavaScript {
namespace doc_object_test {
namespace {

using ScriptTest::ExpectAll;

// The scripts run in order against one host, so later rows depend on earlier ones: pageNum counts
// from 0, 2 is the last of three pages, and 7 is out of range and leaves 2 in place. Assigning to
// creator neither throws nor changes it. The creation date comes back in UTC, so 03:04:05 at
// +01'00' reads 02:04:05Z.
TEST(DocObjectTest, InformationPagesAndView) {
  ScriptTest::EngineScope engine;
  KeloTest::ScratchFolder folder;
  const auto host = ScriptTest::FormHost(folder / "three pages.pdf", 3,
                                         "/Title (Old) /Author (Ann) /Creator (Maker) /CreationDate "
                                         "(D:20240102030405+01'00')");
  ASSERT_TRUE(host->document);
  DocumentScriptContext context(*host);
  const auto size = std::filesystem::file_size(folder / "three pages.pdf");
  ExpectAll(context, {
                         {L"numPages", L"3"},
                         {L"pageNum", L"0"},
                         {L"pageNum = 2; pageNum", L"2"},
                         {L"pageNum = 7; pageNum", L"2"},
                         {L"zoom = 150; zoom", L"150"},
                         {L"[title, author, creator, subject].join('|')", L"Old|Ann|Maker|"},
                         {L"creator = 'x'; creator", L"Maker"},
                         {L"creationDate.toISOString()", L"2024-01-02T02:04:05.000Z"},
                         {L"documentFileName", L"three pages.pdf"},
                         {L"typeof getOCGs()", L"undefined"},
                         {L"typeof modDate + typeof submitForm()", L"undefinedundefined"},
                     });
  EXPECT_EQ(context.RunScript(L"filesize").text, std::to_wstring(size));
  // The moves made by the scripts must have reached the host itself, not just the value a later
  // read returns.
  EXPECT_EQ(host->page, 2);
  EXPECT_EQ(host->zoom, 150.0f);
  // Without a view, the view's members answer undefined.
  host->page.reset();
  host->zoom.reset();
  // The two assignments must pass without a throw, since an error would end the script before its
  // typeof expression.
  ExpectAll(context, {{L"pageNum = 1; zoom = 50; typeof pageNum + typeof zoom", L"undefinedundefined"}});
  EXPECT_FALSE(host->page);
}

// Three forms of the argument are covered: an array of names, a single string and none at all,
// which resets the whole form. Naming the parent 'a' also resets its child a.b, which ends up
// empty, while txt keeps "hello". Resetting txt gives "start", so a reset restores a default
// rather than clearing the field.
TEST(DocObjectTest, ResetFormHonoursItsNamesAndKeepsTheUndoHistory) {
  ScriptTest::EngineScope engine;
  KeloTest::ScratchFolder folder;
  const auto host = ScriptTest::FormHost(folder / "form.pdf");
  ASSERT_TRUE(host->document);
  DocumentScriptContext context(*host);
  auto& form = FormTest::FormOf(*host->document);
  const auto text = form.FindField(L"txt");
  const auto b = form.FindField(L"a.b");
  // Taken before any script runs, so the last check compares against the state the document opened
  // with rather than assuming false.
  const auto undoable = host->document->GetActionHistory().CanUndo();
  ExpectAll(context, {{L"resetForm(['a']); getField('txt').value + '|' + getField('a.b').value", L"hello|"}});
  ExpectAll(context, {{L"getField('a.b').value = 'again'; resetForm('txt'); getField('txt').value", L"start"}});
  // Read from the field object rather than by script: resetting txt alone must leave the value
  // just written to a.b.
  EXPECT_EQ(b->GetValue(), L"again");
  ExpectAll(context, {{L"getField('txt').value = 'x'; resetForm(); getField('txt').value + '|' + getField('a.b').value",
                       L"start|"}});
  EXPECT_EQ(text->GetValue(), L"start");
  EXPECT_EQ(host->document->GetActionHistory().CanUndo(), undoable);
}

// A parent is listed before its child and counts as a field itself, so the form has four entries
// and index 3 is a.b, whose value is "bee". The valid indexes run from 0 to numFields - 1, and the
// first index past either end gives undefined instead of a throw.
TEST(DocObjectTest, TheFieldListNamesEveryFieldInTheFormsOrder) {
  ScriptTest::EngineScope engine;
  KeloTest::ScratchFolder folder;
  const auto host = ScriptTest::FormHost(folder / "form.pdf");
  ASSERT_TRUE(host->document);
  DocumentScriptContext context(*host);
  ExpectAll(context,
            {
                {L"var names = []; for (var i = 0; i < numFields; ++i) names.push(getNthFieldName(i)); "
                 L"names.join()",
                 L"txt,radio,a,a.b"},
                {L"[typeof getNthFieldName(-1), typeof getNthFieldName(numFields)].join()", L"undefined,undefined"},
                {L"getField(getNthFieldName(3)).value", L"bee"},
            });
}

TEST(DocObjectTest, PrintCloseAndMailGoToTheHost) {
  ScriptTest::EngineScope engine;
  KeloTest::ScratchFolder folder;
  const auto host = ScriptTest::FormHost(folder / "form.pdf");
  ASSERT_TRUE(host->document);
  DocumentScriptContext context(*host);
  ExpectAll(context, {{L"typeof print()", L"undefined"}});
  host->mayPrint = false;
  ExpectAll(context, {{L"this.print(true); closeDoc(); 1", L"1"}});
  // Two print calls have run by now, one before mayPrint was cleared and one after it, and only
  // one may count.
  EXPECT_EQ(host->prints, 1);
  EXPECT_EQ(host->closes, 1);
  // Both calls put the recipients second, after the flag; cc, bcc, subject and message follow in
  // that order. One recipient string may hold several addresses parted by semicolons, which the
  // host receives as separate entries. Arguments left out arrive as empty lists and an empty
  // subject.
  ExpectAll(context, {{L"mailDoc(false, 'a@x.org;b@y.org'); mailForm(true, 'c@z.org', 'd@z.org', 'e@z.org', "
                       L"'Re: \u00e9t\u00e9', 'Body'); 1",
                       L"1"}});
  ASSERT_EQ(host->mails.size(), 2u);
  EXPECT_EQ(host->mails[0].to, (std::vector<std::string>{"a@x.org", "b@y.org"}));
  EXPECT_TRUE(host->mails[0].cc.empty());
  EXPECT_TRUE(host->mails[0].bcc.empty());
  EXPECT_EQ(host->mails[0].subject, L"");
  EXPECT_EQ(host->mails[1].bcc, std::vector<std::string>{"e@z.org"});
  EXPECT_EQ(host->mails[1].subject, L"Re: \u00e9t\u00e9");
  EXPECT_EQ(host->mails[1].message, L"Body");
  // A document that is gone answers undefined and asks nothing of the program.
  host->document.reset();
  ExpectAll(context, {{L"print(); closeDoc(); mailDoc(false, 'a@x.org'); typeof title", L"undefined"}});
  EXPECT_EQ(host->closes, 1);
  EXPECT_EQ(host->mails.size(), 2u);
}

// The output is requested in UTF-8 so that titles outside Latin can be compared as text. The
// status check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a
// value; after a failed run the caller still gets whatever was printed.
std::string PdfInfo(const std::filesystem::path& pdf) {
  const auto run = KeloTest::RunTool("pdfinfo", {"-enc", "UTF-8", pdf.string()});
  EXPECT_EQ(run.status, 0) << run;
  return run.output;
}

TEST(DocObjectOracleTest, ANonLatinTitleIsSaved) {
  KELO_REQUIRE_TOOL("pdfinfo");
  ScriptTest::EngineScope engine;
  KeloTest::ScratchFolder folder;
  const auto host = ScriptTest::FormHost(folder / "form.pdf");
  ASSERT_TRUE(host->document);
  {
    // The length counts UTF-16 units: 7 Cyrillic letters, a space, 2 Chinese characters, a space
    // and an emoji that takes a surrogate pair, 7 + 1 + 2 + 1 + 2 = 13.
    DocumentScriptContext context(*host);
    ExpectAll(context,
              {{L"title = '\u0420\u0443\u0441\u0441\u043a\u0438\u0439 \u4e2d\u6587 \U0001F600'; title.length", L"13"}});
  }
  ASSERT_TRUE(AnnotationTest::Save(*host->document, folder / "saved.pdf"));
  // The run of spaces is pdfinfo's column padding. The closing newline makes the match reach the
  // end of the line, so a title with anything after the emoji fails.
  EXPECT_NE(PdfInfo(folder / "saved.pdf")
                .find("Title:           \u0420\u0443\u0441\u0441\u043a\u0438\u0439 "
                      "\u4e2d\u6587 \U0001F600\n"),
            std::string::npos);
}

TEST(DocObjectOracleTest, NewPageInsertsABlankPage) {
  KELO_REQUIRE_TOOL("pdfinfo");
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder / "empty.pdf", ScriptTest::BlankPage());
  const struct {
    const wchar_t* script;
    // Counted from 0, like pageNum, and it is the place of the inserted page. newPage(1) inserts
    // after the first page, so the blank page has index 1; no argument, or a number past the end,
    // appends it at index 3.
    int shown;
    const char* pages;  // what each page shows: its number, or "-" for a blank page
  } cases[] = {
      {L"newPage()", 3, "123-"},
      {L"newPage(1)", 1, "1-23"},
      {L"newPage(9)", 3, "123-"},
  };
  // Each case builds its own engine, host and three-page document, so an insertion from one case
  // cannot raise the page count of the next.
  for (const auto& c : cases) {
    ScriptTest::EngineScope engine;
    const auto host = ScriptTest::FormHost(folder / "three.pdf", 3);
    ASSERT_TRUE(host->document);
    host->emptyTemplate = folder / "empty.pdf";
    {
      DocumentScriptContext context(*host);
      EXPECT_EQ(context.RunScript(std::wstring(c.script) + L"; numPages + ',' + pageNum").text,
                L"4," + std::to_wstring(c.shown))
          << c.script;
    }
    // The host must be told to show the new page exactly once; a second request would make the
    // list longer.
    EXPECT_EQ(host->shownPages, std::vector<int>{c.shown}) << c.script;
    const auto saved = folder / "saved.pdf";
    ASSERT_TRUE(AnnotationTest::Save(*host->document, saved));
    EXPECT_NE(PdfInfo(saved).find("Pages:           4\n"), std::string::npos) << c.script;
    for (int page = 1; page <= 4; ++page) {
      // The same number as first and last page limits the text to one page, and the final "-"
      // sends it to standard output.
      const auto text =
          KeloTest::RunTool("pdftotext", {"-f", std::to_string(page), "-l", std::to_string(page), saved.string(), "-"});
      const char shown = c.pages[page - 1];
      // For a blank page nothing but whitespace and the form feed comes out, so find_last_not_of
      // returns npos; npos + 1 wraps to 0 and the substring is empty.
      std::string words = text.output.substr(0, text.output.find_last_not_of(" \n\f") + 1);
      words.erase(0, words.find_first_not_of(" \n"));
      // With "1-23", page 2 must be empty and page 3 must start with "Page 2". Calling rfind from
      // position 0 tests for a prefix, so other text may follow the number.
      if (shown == '-')
        EXPECT_EQ(words, "") << c.script << " page " << page;
      else
        EXPECT_EQ(words.rfind(std::string("Page ") + shown, 0), 0u) << c.script << " page " << page << ": " << words;
    }
  }
  // Without a template nothing is inserted.
  ScriptTest::EngineScope engine;
  // emptyTemplate is left unset on this host, so newPage() must return without a throw and let
  // numPages still answer 3.
  const auto host = ScriptTest::FormHost(folder / "three.pdf", 3);
  DocumentScriptContext context(*host);
  EXPECT_EQ(context.RunScript(L"newPage(); numPages").text, L"3");
  EXPECT_TRUE(host->shownPages.empty());
}

}  // namespace
}  // namespace doc_object_test
}  // namespace JavaScript
