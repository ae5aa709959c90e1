/*
 * Runs the batch conversion controller without a window, on real files in a scratch folder, with
 * scripted answers in place of message boxes, file dialogs and the converter. The tests cover the
 * file list and its controls, the choice of target folder, a full run, failures with a cancel, and
 * the replacing of existing results. Script records what was asked and converted, so the tests can
 * check the order of events as well as the files left on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "main/dialogs/convert/batch_dialog.h"
#include "main/dialogs/messages/message_buttons.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"

namespace batch_dialog_test {
namespace {

namespace fs = std::filesystem;

// Creates the missing parent folders too, so a test can name a nested file directly. The content
// is filler; only the size and the name matter.
void Write(const fs::path& path, std::size_t bytes = 4) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

// The prompts of a test: answers given in advance, questions and conversions recorded.
struct Script {
  std::vector<std::wstring> asked;
  std::vector<int> answers;  // taken in order; Yes when they run out
  std::vector<fs::path> saveAnswers;  // taken in order; empty (cancelled) when they run out
  std::vector<std::wstring> saveOffers;
  std::vector<fs::path> converted;
  std::wstring stored;  // the remembered specific folder
  fs::path browsed;
  bool wordOld = false, wordNew = false;
  // Runs inside a conversion, after the source is recorded and before the target is written; may
  // stay unset.
  std::function<void()> onConvert;

  // The callbacks point back to this Script, so it must outlive the dialog and stay where it is.
  // In return, answers and flags set after the dialog was built still take effect.
  Dialogs::BatchPrompts Prompts() {
    Dialogs::BatchPrompts prompts;
    prompts.ask = [this](const std::wstring& text, const std::vector<int>&, unsigned) {
      asked.push_back(text);
      if (answers.empty()) return Message::Id::Yes;
      const int answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    };
    prompts.savePdf = [this](const std::wstring& name) {
      saveOffers.push_back(name);
      if (saveAnswers.empty()) return fs::path();
      fs::path answer = saveAnswers.front();
      saveAnswers.erase(saveAnswers.begin());
      return answer;
    };
    prompts.browseFolder = [this](const std::wstring&) { return browsed; };
    prompts.loadFolder = [this] { return stored; };
    prompts.saveFolder = [this](const std::wstring& folder) { stored = folder; };
    prompts.officeInstalled = [this](int app, int generation) {
      // Only app 1 is ever present: generation 0 with either flag, generation 2 with wordNew
      // alone, any other generation never.
      return app == 1 && (generation == 0 ? wordOld || wordNew : generation == 2 ? wordNew : false);
    };
    prompts.inUse = [](const fs::path&) { return false; };
    prompts.convert = [this](const fs::path& source, const fs::path& target) {
      converted.push_back(source);
      if (onConvert) onConvert();
      // The text names the source, so a test can tell from a finished file which input it came
      // from.
      std::ofstream(target) << "%PDF-1.7 made from " << source.filename().string();
      return true;
    };
    return prompts;
  }
};

std::vector<std::wstring> Names(const Dialogs::BatchDialog& dialog) {
  std::vector<std::wstring> names;
  for (const auto& row : dialog.Rows()) names.push_back(row.name);
  return names;
}

TEST(BatchDialogTest, SupportedFilesSizesAndOrder) {
  Script script;
  Dialogs::BatchDialog dialog(script.Prompts(), {});
  // "b.JPEG" and "d.CBR" check that the case of an extension does not matter; "h" has no extension
  // at all.
  const struct {
    const char* name;
    bool supported;
  } kKinds[] = {{"a.txt", true},  {"b.JPEG", true},  {"c.cbz", true}, {"d.CBR", true},
                {"e.pdf", false}, {"f.docx", false}, {"g.doc", true}, {"h", false}};
  script.wordOld = true;  // an old Word: ".doc" converts, ".docx" does not
  for (const auto& kind : kKinds) EXPECT_EQ(dialog.IsSupportedFile(kind.name), kind.supported) << kind.name;
  // The same dialog now accepts ".docx", so the installed programs must be asked about again and
  // not remembered from the first check.
  script.wordNew = true;
  EXPECT_TRUE(dialog.IsSupportedFile("f.docx"));
  EXPECT_EQ(dialog.BuildFileFilter().count(4), 1u);

  // Sizes are cut, not rounded: 1536 bytes are one and a half kilobytes and show as "1 KB".
  for (const auto& [bytes, text] : std::vector<std::pair<std::uint64_t, std::wstring>>{
           {0, L"0 B"}, {1023, L"1023 B"}, {1536, L"1 KB"}, {1048576, L"1 MB"}, {(1ull << 32) + 5, L"5 B"}})
    EXPECT_EQ(Dialogs::ConvertDialog::SizeText(bytes), text) << bytes;

  KeloTest::ScratchFolder folder;
  for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt"}) Write(folder / name);
  for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt"}) dialog.AddFileRow(folder / name);
  // Two rows that do not touch show that each selected row moves on its own and not as one block.
  dialog.Select({0, 2});
  dialog.MoveUp();  // row 0 is at the top: nothing moves
  EXPECT_EQ(Names(dialog), (std::vector<std::wstring>{L"1.txt", L"2.txt", L"3.txt", L"4.txt"}));
  dialog.MoveDown();
  EXPECT_EQ(Names(dialog), (std::vector<std::wstring>{L"2.txt", L"1.txt", L"4.txt", L"3.txt"}));
  // The selection follows the files: "1.txt" and "3.txt" went from rows 0 and 2 to rows 1 and 3.
  EXPECT_EQ(dialog.Selection(), (std::vector<int>{1, 3}));
  dialog.MoveDown();  // row 3 is at the bottom
  EXPECT_EQ(Names(dialog), (std::vector<std::wstring>{L"2.txt", L"1.txt", L"4.txt", L"3.txt"}));
  // Both selected rows must go, although removing row 1 shifts row 3 up to row 2.
  dialog.RemoveSelected();
  EXPECT_EQ(Names(dialog), (std::vector<std::wstring>{L"2.txt", L"4.txt"}));
  // Four bytes is the default size that Write gives a file.
  EXPECT_EQ(dialog.Rows()[0].size, L"4 B");
  EXPECT_EQ(dialog.Rows()[0].pages, L"All pages");
}

TEST(BatchDialogTest, FoldersAndTheSpecificFolderChoice) {
  KeloTest::ScratchFolder folder;
  Write(folder / "tree" / "a.txt");
  Write(folder / "tree" / "x" / "b.png");
  Write(folder / "tree" / "x" / "y" / "c.cbz");
  // An unsupported file among supported ones is passed over without a question.
  Write(folder / "tree" / "x" / "y" / "skip.pdf");
  Write(folder / "pdfs" / "one.pdf");
  Script script;
  Dialogs::BatchDialog dialog(script.Prompts(), {});
  dialog.UpdateControls();
  EXPECT_FALSE(dialog.startEnabled);

  // A folder with nothing to convert is refused and reported once; the PDF in it is no valid
  // source.
  EXPECT_FALSE(dialog.AddFolder(folder / "pdfs"));
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0], L"The folder does not contain supported files");
  EXPECT_TRUE(dialog.AddFolder(folder / "tree"));
  auto names = Names(dialog);
  // The order in which a directory is walked is unspecified, so the names are sorted before they
  // are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"a.txt", L"b.png", L"c.cbz"}));
  EXPECT_TRUE(dialog.startEnabled);
  EXPECT_TRUE(dialog.moveEnabled);

  // The specific folder, with none remembered, holds Start back until one is chosen; the chosen
  // one is remembered.
  dialog.OnSaveToChanged(Dialogs::BatchDialog::SpecificFolder);
  EXPECT_FALSE(dialog.startEnabled);
  EXPECT_TRUE(dialog.browseEnabled);
  // This folder is never created: choosing it is enough to enable Start and to be remembered.
  script.browsed = folder / "out";
  dialog.BrowseFolder();
  EXPECT_TRUE(dialog.startEnabled);
  EXPECT_EQ(script.stored, Platform::FromPath(folder / "out"));
  EXPECT_EQ(dialog.folderText, script.stored);
  // A second dialog over the same Script plays the part of a later session, which finds the stored
  // folder without browsing.
  Dialogs::BatchDialog next(script.Prompts(), {});
  next.OnSaveToChanged(Dialogs::BatchDialog::SpecificFolder);
  EXPECT_EQ(next.folderText, script.stored);
  dialog.OnSaveToChanged(Dialogs::BatchDialog::SameFolder);
  EXPECT_FALSE(dialog.folderEnabled);
  // Going back to the same folder clears the shown text, while the remembered folder was already
  // read by the second dialog.
  EXPECT_EQ(dialog.folderText, L"");
}

TEST(BatchDialogTest, TheBatchConvertsCopiesAndAsksAsItGoes) {
  KeloTest::ScratchFolder folder;
  Write(folder / "one" / "page.png");
  // Two sources share a file name, so in one output folder both would become "page.pdf"; the
  // collision below rests on this.
  Write(folder / "two" / "page.png");
  Write(folder / "three.txt");
  Script script;
  Dialogs::BatchDialog dialog(script.Prompts(), folder / "temp");
  for (const auto& path : {folder / "one" / "page.png", folder / "two" / "page.png", folder / "three.txt"})
    dialog.AddFileRow(path);
  script.browsed = folder / "out";
  dialog.OnSaveToChanged(Dialogs::BatchDialog::SpecificFolder);
  dialog.BrowseFolder();
  fs::create_directories(folder / "out");
  dialog.openAfterChecked = true;
  ASSERT_TRUE(dialog.Start());

  // The second "page.png" finds the first one's PDF and asks: No offers the save dialog, whose
  // cancel skips the file.
  script.answers = {Message::Id::No};
  int changes = 0;
  // Counts the progress notices. A plain int is enough because RunBatch does its work on this
  // thread.
  struct Counter : ObserverGUI::Events::ChangeListener<ObserverGUI::ProgressModel> {
    int* count;
    void OnChange(const ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>&) override { ++*count; }
  } counter;
  counter.count = &changes;
  dialog.ObserverGUI::ProgressModel::AddListener(&counter);
  dialog.RunBatch();
  // The counter is declared after the dialog and so destroyed before it; it must be taken off the
  // list first, or the dialog would hold a dangling pointer.
  dialog.ObserverGUI::ProgressModel::RemoveListener(&counter);
  EXPECT_TRUE(dialog.IsDone());
  EXPECT_EQ(dialog.GetProgress(), 100);
  // Only a lower bound, so the test does not fix how finely progress is reported.
  EXPECT_GT(changes, 3);
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0],
            Platform::FromPath(folder / "out" / "page.pdf") + L" already exists. Do you want to replace it?");
  // The save dialog is offered the bare name, without a folder or an extension.
  EXPECT_EQ(script.saveOffers, (std::vector<std::wstring>{L"page"}));
  EXPECT_EQ(dialog.GetProducedFiles(),
            (std::vector<fs::path>{folder / "out" / "page.pdf", folder / "out" / "three.pdf"}));
  // Each file was converted as a copy of its own, in a folder that is gone now.
  ASSERT_EQ(script.converted.size(), 2u);
  // Two conversions for three files show that the question comes before the converting: the
  // skipped one never reached the converter.
  EXPECT_EQ(script.converted[0].filename(), "page.png");
  // The copy keeps its file name but sits one folder below "temp", so sources of the same name
  // cannot meet there.
  EXPECT_EQ(script.converted[0].parent_path().parent_path(), folder / "temp");
  // is_empty throws for a missing path, so this also requires that the "temp" folder itself is
  // still there.
  EXPECT_TRUE(fs::is_empty(folder / "temp"));
  EXPECT_TRUE(fs::exists(folder / "one" / "page.png"));
  std::vector<fs::path> opened;
  dialog.OpenConvertedFiles([&](const fs::path& path) { opened.push_back(path); });
  EXPECT_EQ(opened, dialog.GetProducedFiles());
}

TEST(BatchDialogTest, FailuresRetryOrSkipAndACancelStillClearsUp) {
  KeloTest::ScratchFolder folder;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) Write(folder / name);
  // The first conversion fails once (Yes tries again), the second fails and No skips it; the
  // user stops the batch while the second is asked about.
  Script script;
  // A copy whose convert and ask are replaced below. The new callbacks hold references to locals,
  // which therefore have to be declared before the dialog.
  Dialogs::BatchPrompts prompts = script.Prompts();
  int calls = 0;
  prompts.convert = [&](const fs::path&, const fs::path& target) {
    ++calls;
    // Call 1 fails for "a.txt", call 2 is its successful retry, and call 3 fails for "b.txt".
    if (calls != 2) return false;
    std::ofstream(target) << "%PDF-1.7";
    return true;
  };
  // The prompts must exist before the dialog they are to cancel, so they reach it through this
  // pointer, filled in before the batch starts.
  Dialogs::BatchDialog* running = nullptr;
  std::vector<int> answers = {Message::Id::Yes, Message::Id::No};
  prompts.ask = [&](const std::wstring& text, const std::vector<int>&, unsigned) {
    script.asked.push_back(text);
    // Cancels from inside the question, on the batch's own thread, while "b.txt" is still
    // undecided.
    if (script.asked.size() == 2) running->Cancel();
    // There is one answer for each expected question; a third question would read from an empty
    // vector.
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  };
  Dialogs::BatchDialog dialog(prompts, folder / "temp");
  running = &dialog;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) dialog.AddFileRow(folder / name);
  ASSERT_TRUE(dialog.Start());
  ASSERT_TRUE(dialog.StartConversionThread());
  // A second start is refused, so one batch cannot run twice at once.
  EXPECT_FALSE(dialog.StartConversionThread());
  // The counter and the recorded questions are plain variables written by the batch thread; they
  // may be read only after this.
  dialog.Join();
  EXPECT_EQ(calls, 3);  // "c.txt" never started
  EXPECT_EQ(script.asked, (std::vector<std::wstring>{L"Conversion Error. Do you want to try again?",
                                                     L"Conversion Error. Do you want to try again?"}));
  // No output folder was chosen, so the result lies beside its source. The cancel keeps what was
  // already finished.
  EXPECT_EQ(dialog.GetProducedFiles(), (std::vector<fs::path>{folder / "a.pdf"}));
  EXPECT_TRUE(dialog.IsDone());
  EXPECT_TRUE(fs::is_empty(folder / "temp"));
}

TEST(BatchDialogTest, AResultReplacesItsTargetWholeOrLeavesItAsItWas) {
  KeloTest::ScratchFolder folder;
  Write(folder / "a.txt");
  // The accented name also takes the batch through a path outside ASCII.
  Write(folder / "Caf\u00E9.txt");
  // "a.pdf" cannot be replaced (a folder stands there); "Café.pdf" is an older result.
  fs::create_directories(folder / "a.pdf");
  std::ofstream(folder / "Caf\u00E9.pdf") << "old";
  Script script;
  // Replace "a.pdf", try again once, then give it up; replace "Café.pdf".
  script.answers = {Message::Id::Yes, Message::Id::Yes, Message::Id::No, Message::Id::Yes};
  Dialogs::BatchDialog dialog(script.Prompts(), folder / "temp");
  dialog.AddFileRow(folder / "a.txt");
  dialog.AddFileRow(folder / "Caf\u00E9.txt");
  ASSERT_TRUE(dialog.Start());
  dialog.RunBatch();
  const std::wstring denied = L"You can not access the target folder. Do you want to try again?";
  // Four questions: replace "a.pdf", access denied twice, replace the older result. The two about
  // replacing are only counted here, not compared.
  ASSERT_EQ(script.asked.size(), 4u);
  EXPECT_EQ(script.asked[1], denied);
  EXPECT_EQ(script.asked[2], denied);
  EXPECT_EQ(dialog.GetProducedFiles(), (std::vector<fs::path>{folder / "Caf\u00E9.pdf"}));
  std::ifstream result(folder / "Caf\u00E9.pdf");
  // Comparing the whole content shows that nothing of "old" remains.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(result), {}), "%PDF-1.7 made from Caf\u00E9.txt");
  // Nothing half-written is left beside the targets.
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(folder.Path())) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  // Capitals sort before small letters here. An extra entry would be a leftover working file;
  // "temp" is the batch's own folder.
  EXPECT_EQ(left, (std::vector<fs::path>{"Caf\u00E9.pdf", "Caf\u00E9.txt", "a.pdf", "a.txt", "temp"}));
  // The folder standing in the way is untouched, and the result was not moved into it either.
  EXPECT_TRUE(fs::is_empty(folder / "a.pdf"));
}

}  // namespace
}  // namespace batch_dialog_test
