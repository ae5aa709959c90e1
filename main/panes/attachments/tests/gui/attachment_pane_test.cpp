// The attachments pane over real files: its rows against pdfdetach and qpdf, copies saved into a
// folder against pdfdetach's, attachments added and deleted with undo and read back by the tools,
// the questions of a save, the description edit, and a watched copy flowing back into the list.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/text_conversion.h"
#include "core/document/files/embedded_file_manager.h"
#include "core/document/history/action_history.h"
#include "core/objects/write/save_context.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/document/controller/document_registry.h"
#include "main/document/files/file_open_manager.h"
#include "main/document/tests/fake_document_ui.h"
#include "main/panes/attachments/attachment_pane_view.h"
#include "main/panes/attachments/tests/attachments_fixture.h"
#include "platform/file_lock.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace attachment_pane_test {
namespace {

namespace fs = std::filesystem;
using AttachmentsTest::Bench;
using AttachmentsTest::Document;
using AttachmentsTest::Entry;
using Pane = Panes::AttachmentPaneView;

// pdfdetach's list of a file: the file names in its order.
std::vector<std::wstring> Listed(const fs::path& path) {
  const KeloTest::ToolResult list = KeloTest::RunTool("pdfdetach", {"-list", path.string()});
  std::vector<std::wstring> names;
  // The first line of the output holds the count and is skipped; each later line has the form "1:
  // a.txt", of which the part after the first ": " is kept. `at` stands on the newline before the
  // line being read. If the last line has no newline, `end` is npos, substr takes the rest and the
  // loop ends.
  std::size_t at = list.output.find('\n');
  while (at != std::string::npos && at + 1 < list.output.size()) {
    const std::size_t end = list.output.find('\n', at + 1);
    const std::string line = list.output.substr(at + 1, end - at - 1);
    if (const std::size_t colon = line.find(": "); colon != std::string::npos)
      names.push_back(Common::Utf8ToWide(line.substr(colon + 2)));
    at = end;
  }
  // Sorting by character code makes the comparisons independent of the tool's order. Expected
  // lists have to follow it too: a capital C comes before a small a, so "Café note.txt" stands
  // before "a.txt".
  std::sort(names.begin(), names.end());
  return names;
}

// Takes its argument by value, so the caller's list keeps its row order.
std::vector<std::wstring> Sorted(std::vector<std::wstring> texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

// Two independent readers supply the expected values: pdfdetach the names and contents, qpdf the
// descriptions and the presence of dates.
TEST(AttachmentPaneOracleTest, TheSampleIsListedAndSavedAsTheToolsSee) {
  KELO_REQUIRE_TOOL("pdfdetach");
  KELO_REQUIRE_TOOL("qpdf");
  const fs::path sample = KeloTest::SamplePath("fpdf-embedded-files.pdf");
  KELO_REQUIRE_FILE(sample);
  Bench bench(sample);
  const fs::path poppler = bench.folder / "poppler";
  fs::create_directory(poppler);
  ASSERT_TRUE(KeloTest::RunTool("pdfdetach", {"-saveall", "-o", poppler.string(), sample.string()}).Succeeded());
  // With exceptions switched off, output that is not JSON gives a discarded value; contains() is
  // false for it, and the assertion below ends the test cleanly instead of a throw.
  const auto json = nlohmann::json::parse(
      KeloTest::RunTool("qpdf", {"--json", "--json-key=attachments", sample.string()}).output, nullptr, false);
  ASSERT_TRUE(json.contains("attachments"));

  Controls::ReportControl& report = bench.Report();
  ASSERT_EQ(report.RowCount(), 2);
  EXPECT_EQ(Sorted(bench.Column(Pane::kNameColumn)), Listed(sample));
  for (int row = 0; row < report.RowCount(); ++row) {
    const std::wstring name = report.GetItem(row, Pane::kNameColumn).text;
    SCOPED_TRACE(Common::WideToUtf8(name));
    // The expected size is measured on the file pdfdetach extracted, not read from the document's
    // own /Size entry.
    const auto size = static_cast<std::int64_t>(fs::file_size(poppler / Platform::ToPath(name)));
    EXPECT_EQ(report.GetItem(row, Pane::kSizeColumn).text, std::to_wstring(Pane::ShownSize(size)));
    // qpdf indexes attachments by their key in the name tree, which may differ from the file name,
    // so the row's key is looked up and not its text.
    const auto& entry = json["attachments"][Common::WideToUtf8(bench.pane->GetRowName(row))];
    // A missing description is null in the JSON and has to match an empty cell.
    const std::string description = entry["description"].is_string() ? entry["description"].get<std::string>() : "";
    EXPECT_EQ(report.GetItem(row, Pane::kDescriptionColumn).text, Common::Utf8ToWide(description));
    // The sample's streams carry no dates: no date is shown.
    const auto& stream = entry["streams"]["/F"];
    // Compares whether a date is present, not how it is written; DatesShowInTheReportsFormat
    // checks the format.
    EXPECT_EQ(report.GetItem(row, Pane::kCreatedColumn).text.empty(), stream["creationdate"].is_null());
    EXPECT_EQ(report.GetItem(row, Pane::kModifiedColumn).text.empty(), stream["modificationdate"].is_null());
  }
  EXPECT_TRUE(bench.pane->IsItemEnabled(Pane::kOpen) && bench.pane->IsItemEnabled(Pane::kDelete));

  // Save every row into a folder: the files pdfdetach writes.
  const fs::path ours = bench.folder / "ours";
  fs::create_directory(ours);
  bench.SelectAll();
  KeloTest::ScriptedResponder responder;
  // The scripted answer to the folder dialog. The folder is new and empty, so no replacement
  // question is scripted.
  responder.FileDialog({ours});
  bench.pane->SaveSelected();
  // Nothing left over means the folder dialog really was shown and took its answer.
  EXPECT_EQ(responder.Remaining(), 0u);
  for (const auto& file : fs::directory_iterator(poppler))
    EXPECT_EQ(KeloTest::ReadFile(ours / file.path().filename()), KeloTest::ReadFile(file.path())) << file.path();
}

// Follows one document through add, undo, redo and delete, and saves it twice so that the tools
// can confirm what the list shows.
TEST(AttachmentPaneOracleTest, AddAndDeleteAreOneStepEachAndReachTheFile) {
  KELO_REQUIRE_TOOL("pdfdetach");
  KELO_REQUIRE_TOOL("qpdf");
  Bench bench(Document({{"a", "a.txt", "first\n", "kept"}}));
  std::vector<fs::path> added;
  for (const char* name : {"one.txt", "two.bin", "three.txt"}) {
    added.push_back(bench.folder / name);
    KeloTest::WriteFile(added.back(), std::string("content of ") + name);
  }
  {
    KeloTest::ScriptedResponder responder;
    responder.FileDialog(added);
    bench.pane->AddFiles();
  }
  // Read without waiting: the pane has refilled its list by the time AddFiles returns. One
  // attachment was there and three are new.
  EXPECT_EQ(bench.Report().RowCount(), 4);
  // A single refresh of the save command for three files shows that they were recorded together.
  EXPECT_EQ(bench.refreshed, 1);
  // The step is offered for undo at once.
  EXPECT_EQ(std::count(bench.refreshedCommands.begin(), bench.refreshedCommands.end(), CommandId::kUndo), 1);
  // One undo takes all three away, one redo brings them back; the list follows.
  bench.History().Undo(bench.document.get());
  // The refill after an undo is posted to the GUI thread, so the row count changes only once that
  // task has run.
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return bench.Report().RowCount() == 1; }));
  // With nothing left to undo after one undo, the three files must have formed a single step.
  EXPECT_FALSE(bench.History().CanUndo());
  bench.History().Redo(bench.document.get());
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return bench.Report().RowCount() == 4; }));
  const fs::path saved = bench.Save("added.pdf");
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  EXPECT_EQ(Listed(saved), (std::vector<std::wstring>{L"a.txt", L"one.txt", L"three.txt", L"two.bin"}));
  const auto qpdfList = KeloTest::RunTool("qpdf", {"--list-attachments", saved.string()});
  // qpdf prints one line per attachment, so counting newlines counts the attachments in the
  // catalog's list.
  EXPECT_EQ(std::count(qpdfList.output.begin(), qpdfList.output.end(), '\n'), 4) << qpdfList.output;

  // Delete the two text files added, as one step.
  std::vector<int> rows;
  // The rows are found by file name, so the test does not depend on where the list puts added
  // files.
  for (int row = 0; row < bench.Report().RowCount(); ++row) {
    const std::wstring name = bench.Report().GetItem(row, Pane::kNameColumn).text;
    if (name == L"one.txt" || name == L"three.txt") rows.push_back(row);
  }
  bench.Report().SelectRows(rows);
  // Drops the commands recorded by the add, undo and redo, so the count below covers the deletion
  // alone.
  bench.refreshedCommands.clear();
  bench.pane->DeleteSelected();
  EXPECT_EQ(std::count(bench.refreshedCommands.begin(), bench.refreshedCommands.end(), CommandId::kUndo), 1);
  EXPECT_EQ(Sorted(bench.Column(Pane::kNameColumn)), (std::vector<std::wstring>{L"a.txt", L"two.bin"}));
  bench.History().Undo(bench.document.get());
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return bench.Report().RowCount() == 4; }));
  bench.History().Redo(bench.document.get());
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return bench.Report().RowCount() == 2; }));
  const fs::path deleted = bench.Save("deleted.pdf");
  EXPECT_TRUE(KeloTest::QpdfCheck(deleted));
  EXPECT_EQ(Listed(deleted), (std::vector<std::wstring>{L"a.txt", L"two.bin"}));
  // The added files, extracted byte for byte by qpdf.
  KeloTest::OpenDocument reread;
  ASSERT_TRUE(reread.Load(saved));
  // Reads `saved`, written before the deletion, so all three added files are still in it. Their
  // keys come from the document because --show-attachment expects a key, not a file name.
  for (const std::wstring& name : reread.GetEmbeddedFileManager()->GetNames()) {
    const std::string fileName = Common::WideToUtf8(reread.GetEmbeddedFileManager()->GetFileName(name));
    // This one was in the document from the start and does not have the "content of ..." text.
    if (fileName == "a.txt") continue;
    const auto shown = KeloTest::RunTool("qpdf", {"--show-attachment=" + Common::WideToUtf8(name), saved.string()});
    EXPECT_EQ(shown.output, "content of " + fileName);
  }
}

// A page's file-attachment annotation embeds "Café note.txt"; the catalog's list holds "a.txt".
std::string WithAnnotationFile() {
  // Object 8 is reachable only through the annotation's /FS entry; the name tree in object 4 lists
  // object 5 alone. Its /F and /UF names differ on purpose: the tests expect the /UF name in the
  // list.
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /Names << /EmbeddedFiles 4 0 R >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [7 0 R] >>");
  pdf.AddObject(4, "<< /Names [(a) 5 0 R] >>");
  pdf.AddObject(5, "<< /Type /Filespec /F (a.txt) /UF (a.txt) /EF << /F 6 0 R >> >>");
  pdf.AddStream(6, "/Type /EmbeddedFile /Params << /Size 6 >>", "first\n");
  pdf.AddObject(7, "<< /Type /Annot /Subtype /FileAttachment /Rect [10 10 30 30] /Contents (note) /FS 8 0 R >>");
  pdf.AddObject(8,
                "<< /Type /Filespec /F (note.txt) /UF <FEFF00430061006600E90020006E006F00740065002E007400780074> "
                "/EF << /F 9 0 R >> >>");
  pdf.AddStream(9, "/Type /EmbeddedFile /Params << /Size 5 >>", "note\n");
  pdf.AddXrefSection("/Size 10 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(AttachmentPaneOracleTest, AFileAnAnnotationAttachesIsListedAndStaysWithItsAnnotation) {
  KELO_REQUIRE_TOOL("pdfdetach");
  KELO_REQUIRE_TOOL("qpdf");
  Bench bench(WithAnnotationFile());
  const fs::path source = bench.folder / "in.pdf";
  const std::vector<std::wstring> both = {L"Café note.txt", L"a.txt"};
  // Confirms first that the built file is read as intended, so that a later mismatch points at the
  // pane or the save.
  ASSERT_EQ(Listed(source), both) << "pdfdetach lists both";
  EXPECT_EQ(Sorted(bench.Column(Pane::kNameColumn)), both);
  // A save writes the annotation's file into no list of the catalog's.
  const fs::path saved = bench.Save("saved.pdf");
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  // The two tools together settle where the file is stored. pdfdetach also reads annotations and
  // still sees both files, while qpdf lists just the catalog's name tree and must report one. Two
  // lines there would mean that the save had copied the annotation's file into the tree.
  EXPECT_EQ(Listed(saved), both);
  const auto qpdfList = KeloTest::RunTool("qpdf", {"--list-attachments", saved.string()});
  EXPECT_EQ(std::count(qpdfList.output.begin(), qpdfList.output.end(), '\n'), 1) << qpdfList.output;
  // Delete takes the catalog's attachment only: the annotation keeps its file.
  bench.SelectAll();
  // Both rows are selected, yet the annotation's row has to survive.
  bench.pane->DeleteSelected();
  EXPECT_EQ(bench.Column(Pane::kNameColumn), std::vector<std::wstring>{L"Café note.txt"});
  const fs::path deleted = bench.Save("deleted.pdf");
  EXPECT_EQ(Listed(deleted), std::vector<std::wstring>{L"Café note.txt"});
}

TEST(AttachmentPaneTest, DatesShowInTheReportsFormat) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /Names << /EmbeddedFiles 4 0 R >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  pdf.AddObject(4, "<< /Names [(a) 5 0 R] >>");
  pdf.AddObject(5, "<< /Type /Filespec /F (a.txt) /EF << /F 6 0 R >> >>");
  // The first date has an afternoon hour and seconds: 15:04:05 is shown as 03:04 PM with the
  // seconds dropped. The second is midnight, which has to read 12:00 AM and not 00:00. Neither
  // carries a time zone.
  pdf.AddStream(6, "/Params << /Size 1 /CreationDate (D:20200102150405) /ModDate (D:20211231000000) >>", "x");
  pdf.AddXrefSection("/Size 7 /Root 1 0 R");
  Bench bench(pdf.Bytes());
  EXPECT_EQ(bench.Report().GetItem(0, Pane::kCreatedColumn).text, L"Thu Jan/02/2020 03:04 PM");
  EXPECT_EQ(bench.Report().GetItem(0, Pane::kModifiedColumn).text, L"Fri Dec/31/2021 12:00 AM");
}

TEST(AttachmentPaneTest, SizesInThousandsAndRowsByKey) {
  std::vector<Entry> entries;
  for (int size : {999, 1000, 1001, 1500, 2000, 2999}) {
    // The key uses the number of entries so far, giving k0 to k5 in the sorted order that the name
    // tree needs.
    const std::string key = "k" + std::to_string(entries.size());
    entries.push_back({key, "f.bin", std::string(static_cast<std::size_t>(size), 'x'), ""});
  }
  Bench bench(Document(entries));
  // Six rows, though all have one file name; in key order.
  EXPECT_EQ(bench.Column(Pane::kSizeColumn), (std::vector<std::wstring>{L"1", L"1", L"1", L"1", L"2", L"2"}));
  EXPECT_EQ(bench.Column(Pane::kNameColumn), std::vector<std::wstring>(6, L"f.bin"));
  // With six equal file names, only the key tells the rows apart.
  EXPECT_EQ(bench.pane->GetRowName(5), L"k5");
}

TEST(AttachmentPaneTest, SavingAsksBeforeReplacingAndStopsWhenCancelled) {
  Bench bench(Document({{"a", "a.txt", "new a\n", ""}, {"b", "b.txt", "new b\n", ""}}));
  const fs::path target = bench.folder / "target";
  fs::create_directory(target);
  // Just one of the two names is taken in the folder, so the test can tell a conflict on the first
  // file from the fate of the second.
  KeloTest::WriteFile(target / "a.txt", "old a\n");
  bench.SelectAll();
  std::vector<std::wstring> asked;
  {
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({target});
    responder.Dialog([&](Platform::Ui::Dialog& box) {
      asked.push_back(dynamic_cast<Message::Dialog&>(box).GetText());
      box.Click(Message::Id::No);
    });
    // No: a save-as dialog, here cancelled, which ends the whole save.
    responder.FileDialogWith([&](const Platform::Ui::FileDialogRequest& request) {
      EXPECT_TRUE(request.save);
      EXPECT_EQ(request.fileName, L"a.txt");
      // An empty result stands for a cancelled dialog.
      return Platform::Ui::FileDialogResult{};
    });
    bench.pane->SaveSelected();
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  ASSERT_EQ(asked.size(), 1u);
  // The question names the full path of the file in the way, followed by the translated text.
  EXPECT_EQ(asked[0], Platform::FromPath(target / "a.txt") + L" already exists. Do you want to replace it?");
  EXPECT_EQ(KeloTest::ReadFile(target / "a.txt"), "old a\n");
  // b.txt had no conflict, so its absence shows that the cancel ended the whole save and did not
  // just skip a.txt.
  EXPECT_FALSE(fs::exists(target / "b.txt"));

  // Yes replaces it, and the next row is saved too.
  {
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({target});
    // One question is enough for two files, because b.txt still does not exist in the folder.
    responder.Dialog([](Platform::Ui::Dialog& box) { box.Click(Message::Id::Yes); });
    bench.pane->SaveSelected();
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_EQ(KeloTest::ReadFile(target / "a.txt"), "new a\n");
  EXPECT_EQ(KeloTest::ReadFile(target / "b.txt"), "new b\n");
}

TEST(AttachmentPaneTest, ALockedDestinationAsksForAnotherNameAndNamesStayInTheFolder) {
  // Joined to the target as it stands, this name would land one level up, in the bench's folder;
  // the check on that folder below catches it.
  Bench bench(Document({{"a", "../x.txt", "x content\n", ""}}));
  const fs::path target = bench.folder / "target";
  fs::create_directory(target);
  // A stored name with a folder in it is saved under its plain file name inside the folder.
  bench.SelectAll();
  {
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({target});
    bench.pane->SaveSelected();
  }
  EXPECT_EQ(KeloTest::ReadFile(target / "x.txt"), "x content\n");
  EXPECT_FALSE(fs::exists(bench.folder / "x.txt"));

  // Held by another program: the locked message, then a save-as for another name.
  Platform::ErrorCode error;
  // The lock is held until the end of the test, so x.txt stays blocked through the whole second
  // save.
  const auto lock = Platform::FileLock::Acquire(target / "x.txt", Platform::FileLock::Kind::Shared, error);
  ASSERT_NE(lock, nullptr);
  std::vector<std::wstring> asked;
  {
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({target});
    // The answers follow the order of the save: first the replacement question, as x.txt is there
    // from the first save, then the locked message, and last the save-as dialog that supplies
    // other.txt.
    responder.Dialog([](Platform::Ui::Dialog& box) { box.Click(Message::Id::Yes); });  // replace
    responder.Dialog([&](Platform::Ui::Dialog& box) {
      asked.push_back(dynamic_cast<Message::Dialog&>(box).GetText());
      box.Click(Message::Id::Yes);
    });
    responder.FileDialog({target / "other.txt"});
    bench.pane->SaveSelected();
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  // The key itself appears because the fixture's texts have no entry for it.
  EXPECT_EQ(asked, std::vector<std::wstring>{L"IDS_DEST_FILE_LOCKED"});
  EXPECT_EQ(KeloTest::ReadFile(target / "other.txt"), "x content\n");
}

TEST(AttachmentPaneTest, ADescriptionEditIsOneStepAndEscapeKeepsTheOldText) {
  Bench bench(Document({{"a", "a.txt", "x", "old"}}));
  Controls::ReportControl& report = bench.Report();
  // Escape: nothing reaches the document.
  ASSERT_TRUE(report.onClick);
  // The click handler is called by hand before the edit begins, in the order a user's click would
  // cause, and again before the second edit.
  report.onClick(0, Pane::kDescriptionColumn);
  ASSERT_TRUE(report.BeginEdit(0, Pane::kDescriptionColumn));
  // Digits, a hyphen and blanks are included to show that the edit filters none of them. The typed
  // text also replaces "old" and is not appended to it.
  for (char32_t c : std::u32string(U"new 1-2 text")) report.TypeInEdit(c);
  EXPECT_EQ(report.EditText(), L"new 1-2 text") << "the description takes any text";
  report.CancelEdit();
  // Document, row and history are checked separately, since a cancelled edit must leave no trace
  // in any of them.
  EXPECT_EQ(bench.Manager().Find(L"a")->GetDescription(), L"old");
  EXPECT_EQ(report.GetItem(0, Pane::kDescriptionColumn).text, L"old");
  EXPECT_FALSE(bench.History().CanUndo());
  // Enter: one step, undone and redone.
  report.onClick(0, Pane::kDescriptionColumn);
  ASSERT_TRUE(report.BeginEdit(0, Pane::kDescriptionColumn));
  for (char32_t c : std::u32string(U"new")) report.TypeInEdit(c);
  EXPECT_EQ(bench.Manager().Find(L"a")->GetDescription(), L"old") << "nothing is written while typing";
  report.CommitEdit();
  EXPECT_EQ(bench.Manager().Find(L"a")->GetDescription(), L"new");
  // Exactly one: the committed edit marked the document and the cancelled one before it did not.
  EXPECT_EQ(bench.modified, 1);
  bench.History().Undo(bench.document.get());
  // The document has its old text back as soon as Undo returns; the row follows with the posted
  // refill, hence the wait on the next check.
  EXPECT_EQ(bench.Manager().Find(L"a")->GetDescription(), L"old");
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return bench.Report().GetItem(0, Pane::kDescriptionColumn).text == L"old"; }));
  EXPECT_FALSE(bench.History().CanUndo());
  bench.History().Redo(bench.document.get());
  EXPECT_EQ(bench.Manager().Find(L"a")->GetDescription(), L"new");
}

TEST(AttachmentPaneTest, AnOpenedCopyGoesToTheDesktopAndItsChangesRefillTheList) {
  Bench bench(Document({{"a", "notes.txt", "short\n", ""}}));
  // The program's road for a file that is no document: a question, then the desktop.
  DocumentTest::FakeUi ui;
  DocumentTest::WindowLog log;
  DocumentTest::RecordingWindows windows(log);
  Documents::DocumentEnvironment environment;
  Documents::DocumentRegistry registry([&] { return Documents::DocumentController::Create(ui, environment); });
  Documents::FileOpenManager files(ui, registry, windows, environment);
  // Replaces the recording hook with the real file-opening code, whose questions and launches end
  // up in the fake UI.
  bench.open = [&](const fs::path& path) { files.OpenOrLaunch(path); };
  // The scripted answer to the one question asked before the file goes to the desktop.
  ui.yesNoCancel = {Documents::DocumentUi::kYes};
  bench.SelectAll();
  bench.pane->OpenSelected();
  ASSERT_EQ(ui.questions.size(), 1u);
  ASSERT_EQ(ui.launched.size(), 1u);
  const fs::path copy = ui.launched[0];
  EXPECT_EQ(copy.filename(), "notes.txt");
  // The copy lies outside the folder that holds the PDF.
  EXPECT_NE(copy.parent_path(), bench.folder.Path());
  EXPECT_EQ(KeloTest::ReadFile(copy), "short\n");
  // The other program saves the copy: the watcher takes it back and the row shows the new size.
  KeloTest::WriteFile(copy, std::string(4500, 'y'));
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return bench.Report().GetItem(0, Pane::kSizeColumn).text == L"4"; },
                                  std::chrono::seconds(20)));
  // Content taken back from a copy is a change to save, so the save command has to be refreshed
  // for it too.
  EXPECT_GE(bench.refreshed, 1);
}

TEST(AttachmentPaneTest, ButtonsFollowTheListAndAClickOnADisabledOneRunsNothing) {
  Bench bench(Document({}));
  EXPECT_EQ(bench.Report().RowCount(), 0);
  EXPECT_EQ(bench.Report().GetEmptyText(), L"There are no items to show.");
  EXPECT_TRUE(bench.pane->IsItemEnabled(Pane::kAdd));
  // These three work on selected rows and are disabled in an empty list; Add needs no row and
  // stays enabled.
  for (int id : {Pane::kOpen, Pane::kSave, Pane::kDelete}) {
    EXPECT_FALSE(bench.pane->IsItemEnabled(id)) << id;
    EXPECT_TRUE(bench.pane->IsItemFlat(id)) << "style 0x40 draws no frame";
    EXPECT_EQ(bench.pane->Button(id).GetTheme(), Controls::UnborderButton::Theme::Flat);
  }
  // Disabled: neither a click nor a release runs it; a release outside an enabled one neither.
  KeloTest::ScriptedResponder responder;  // any modal would throw: none may come
  bench.pane->Click(Pane::kSave);
  // The release is inside the button, so the disabled state alone is what keeps it from running.
  EXPECT_FALSE(bench.pane->Button(Pane::kSave).OnButtonUp(true));
  int ran = 0;
  Controls::UnborderButton& add = bench.pane->Button(Pane::kAdd);
  // Swaps the pane's handler for a counter, so the release that does run opens no file dialog.
  add.onClick = [&] { ++ran; };
  EXPECT_FALSE(add.OnButtonUp(false));
  EXPECT_TRUE(add.OnButtonUp(true));
  EXPECT_EQ(ran, 1);
  // Another style takes the multi-line theme and the frame back.
  EXPECT_EQ(add.SetXButtonStyle(0x4), ButtonStyle::Flat);
  // Theme and frame have to change together: the button reports the new theme and the pane's item
  // is no longer flat.
  EXPECT_EQ(add.GetTheme(), Controls::UnborderButton::Theme::Multiline);
  EXPECT_FALSE(bench.pane->IsItemFlat(Pane::kAdd));
  // A refused change of attachments adds nothing; Add stays usable while the notice is offered.
  Pane::Services refusing;
  refusing.document = [&bench]() -> Core::Document* { return bench.document.get(); };
  // Refuses only a change of attachments that is asked with `report` set; the same query without
  // it is allowed.
  refusing.isAllowed = [](unsigned kind, bool report) { return !(kind == Pane::kModifyAttachments && report); };
  // The refusal notice counts as silenced here, and that is what disables Add in the checks below.
  refusing.isOffered = [](unsigned) { return false; };
  // The texts stay English while the language number says French, so the blanks in the caption can
  // come only from the language check.
  refusing.language = [] { return Pane::kFrenchLanguage; };
  refusing.text = AttachmentsTest::English;
  // A second pane over the bench's document, with its own services; it is used without being
  // shown.
  Pane french(refusing);
  french.AddFiles();  // no file dialog: the responder would throw
  EXPECT_FALSE(french.IsItemEnabled(Pane::kAdd));
  EXPECT_EQ(french.ItemText(Pane::kSave), L"       Save") << "the French caption starts with seven blanks";
  // Escape and Enter never close the pane.
  KeloTest::PressKey(*bench.pane, KeloTest::ToolkitKeyOfVirtualKey(Platform::Ui::VirtualKey::Escape));
  EXPECT_TRUE(bench.pane->IsVisible());
}

}  // namespace
}  // namespace attachment_pane_test
