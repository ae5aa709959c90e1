// The compare dialog offscreen over a source of made-up documents: what each side offers at the
// start, the page fields' bounds, typed and browsed files, the refusals of OK and a refused owner
// password that keeps every choice.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "main/dialogs/compare/compare_documents_dialog.h"
#include "main/dialogs/messages/message_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace compare_documents_dialog_test {
namespace {

using D = Dialogs::CompareDocumentsDialog;
using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;

// Open documents of 3 and 5 pages by default; files on "disk" by path with their page counts
// (0: there, but not a PDF that loads).
struct FakeSource : D::Source {
  std::vector<int> openPages{3, 5};
  std::map<std::wstring, int> files;
  std::vector<std::wstring> loaded;
  std::optional<std::wstring> browsed;
  bool refuse = false;
  std::vector<int> resolved;

  bool LoadFile(const std::wstring& path) override {
    const auto found = files.find(path);
    if (found == files.end() || found->second == 0) return false;
    loaded.push_back(path);
    return true;
  }
  int PageCount(int entry) override {
    if (entry < static_cast<int>(openPages.size())) return openPages[static_cast<std::size_t>(entry)];
    return files[loaded[static_cast<std::size_t>(entry) - openPages.size()]];
  }
  std::wstring LoadedFileName(int index) override { return loaded[static_cast<std::size_t>(index)]; }
  bool FileExists(const std::wstring& path) override { return files.count(path) != 0; }
  std::optional<std::wstring> Browse(Platform::Ui::Window*) override { return browsed; }
  bool Resolve(int entry, Platform::Ui::Window*) override {
    resolved.push_back(entry);
    return !refuse;
  }
};

std::vector<std::wstring> OpenTexts(const FakeSource& source) {
  std::vector<std::wstring> texts;
  for (std::size_t i = 0; i < source.openPages.size(); ++i)
    texts.push_back(L"/docs/open" + std::to_wstring(i) + L".pdf");
  return texts;
}

// Runs the dialog, `act` inside it; the messages it showed, in order.
std::vector<std::wstring> RunDialog(FakeSource& source, const std::function<void(Platform::Ui::Dialog&)>& act,
                                    int* result = nullptr, D::Selection* selection = nullptr) {
  std::vector<std::wstring> messages;
  KeloTest::ScriptedResponder responder;
  // The act ends the dialog; every message box is answered at once.
  responder.Dialog(act);
  for (int i = 0; i < 4; ++i)
    responder.Dialog([&](Platform::Ui::Dialog& box) {
      messages.push_back(dynamic_cast<Message::Dialog&>(box).Text());
      box.Click(Ok);
    });
  D dialog(OpenTexts(source), source);
  const int ended = dialog.DoModal();
  if (result) *result = ended;
  if (selection) *selection = dialog.GetSelection();
  return messages;
}

const std::wstring kTwo = L"Please select two documents to compare.";
const std::wstring kDifferent = L"Please select two different documents to compare or different page range.";

TEST(CompareDocumentsDialogTest, WhatEachSideOffersAtTheStart) {
  struct Case {
    const char* what;
    std::vector<int> open;
    std::wstring from, fromFirst, fromLast, to, toFirst, toLast;
  };
  const Case cases[] = {
      {"two open documents", {3, 5}, L"/docs/open0.pdf", L"1", L"3", L"/docs/open1.pdf", L"1", L"5"},
      {"one open document", {4}, L"/docs/open0.pdf", L"1", L"4", L"", L"", L""},
      {"none", {}, L"", L"", L"", L"", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeSource source;
    source.openPages = c.open;
    const auto messages = RunDialog(source, [&](Platform::Ui::Dialog& d) {
      EXPECT_EQ(d.ItemText(D::kFromList), c.from);
      EXPECT_EQ(d.ItemText(D::kFromFirst), c.fromFirst);
      EXPECT_EQ(d.ItemText(D::kFromLast), c.fromLast);
      EXPECT_EQ(d.ItemText(D::kToList), c.to);
      EXPECT_EQ(d.ItemText(D::kToFirst), c.toFirst);
      EXPECT_EQ(d.ItemText(D::kToLast), c.toLast);
      EXPECT_TRUE(d.IsItemEnabled(Ok));
      d.Click(Ok);
      if (c.open.size() < 2) d.Click(Cancel);
    });
    EXPECT_EQ(messages, c.open.size() < 2 ? std::vector<std::wstring>{kTwo} : std::vector<std::wstring>{});
  }
}

TEST(CompareDocumentsDialogTest, PageFieldsKeepToTheDocumentsPages) {
  struct Case {
    std::wstring typed, shown;
  };
  const Case cases[] = {{L"0", L"1"}, {L"2", L"2"}, {L"3", L"3"}, {L"4", L"3"}, {L"999999999", L"3"}, {L"", L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
    FakeSource source;
    RunDialog(source, [&](Platform::Ui::Dialog& d) {
      d.SetItemText(D::kFromLast, c.typed);
      EXPECT_EQ(d.ItemText(D::kFromLast), c.shown);
      d.Click(Cancel);
    });
  }
  // Empty fields on OK: the first page 1, the last the document's last.
  FakeSource source;
  int result = 0;
  D::Selection selection;
  RunDialog(
      source,
      [&](Platform::Ui::Dialog& d) {
        for (const int id : {D::kFromFirst, D::kFromLast, D::kToFirst, D::kToLast}) d.SetItemText(id, L"");
        d.Click(Ok);
      },
      &result, &selection);
  EXPECT_EQ(result, Ok);
  EXPECT_EQ(std::vector<int>({selection.from, selection.firstFrom, selection.lastFrom, selection.to, selection.firstTo,
                              selection.lastTo}),
            std::vector<int>({0, 1, 3, 1, 1, 5}));
  EXPECT_EQ(source.resolved, (std::vector<int>{0, 1}));
}

TEST(CompareDocumentsDialogTest, TheSameDocumentNeedsAnotherFirstPage) {
  struct Case {
    const char* what;
    std::wstring firstTo, lastTo;
    bool accepted;
  };
  const Case cases[] = {
      {"the same pages", L"1", L"3", false},
      {"another last page only", L"1", L"2", false},
      {"another first page", L"2", L"3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeSource source;
    int result = 0;
    const auto messages = RunDialog(
        source,
        [&](Platform::Ui::Dialog& d) {
          d.SetItemText(D::kToList, L"/docs/open0.pdf");
          EXPECT_EQ(d.ItemText(D::kToLast), L"3") << "typing a listed entry selects it";
          d.SetItemText(D::kToFirst, c.firstTo);
          d.SetItemText(D::kToLast, c.lastTo);
          d.Click(Ok);
          if (!c.accepted) d.Click(Cancel);
        },
        &result);
    EXPECT_EQ(result, c.accepted ? Ok : Cancel);
    EXPECT_EQ(messages, c.accepted ? std::vector<std::wstring>{} : std::vector<std::wstring>{kDifferent});
  }
}

TEST(CompareDocumentsDialogTest, TypedAndBrowsedFilesAreLoadedOnce) {
  FakeSource source;
  source.files = {{L"/disk/new.pdf", 7}, {L"/disk/broken.pdf", 0}, {L"/disk/form.wwf", 2}};
  RunDialog(source, [&](Platform::Ui::Dialog& d) {
    // A typed path of a file that is there is loaded, listed on both sides and chosen.
    d.SetItemText(D::kToList, L"/disk/new.pdf");
    EXPECT_EQ(source.loaded, std::vector<std::wstring>{L"/disk/new.pdf"});
    EXPECT_EQ(d.ItemText(D::kToLast), L"7");
    EXPECT_TRUE(d.IsItemEnabled(Ok));
    // Text that names nothing disables OK and the side's pages.
    d.SetItemText(D::kToList, L"/disk/nothing");
    EXPECT_FALSE(d.IsItemEnabled(Ok));
    EXPECT_FALSE(d.IsItemEnabled(D::kToFirst));
    EXPECT_TRUE(d.IsItemEnabled(D::kFromFirst));
    // A file that does not load: enabled, nothing listed or loaded.
    d.SetItemText(D::kToList, L"/disk/broken.pdf");
    EXPECT_TRUE(d.IsItemEnabled(Ok));
    EXPECT_EQ(source.loaded.size(), 1u);
    // Browsing the listed file picks its entry on From without a second load.
    source.browsed = L"/disk/new.pdf";
    d.Click(D::kFromBrowse);
    EXPECT_EQ(d.ItemText(D::kFromList), L"/disk/new.pdf");
    EXPECT_EQ(d.ItemText(D::kFromLast), L"7");
    EXPECT_EQ(source.loaded.size(), 1u);
    // A form file and a path not there are ignored.
    for (const wchar_t* ignored : {L"/disk/form.wwf", L"/disk/gone.pdf"}) {
      source.browsed = ignored;
      d.Click(D::kFromBrowse);
      EXPECT_EQ(d.ItemText(D::kFromList), L"/disk/new.pdf");
    }
    EXPECT_EQ(source.loaded.size(), 1u);
    d.Click(Cancel);
  });
}

TEST(CompareDocumentsDialogTest, ARefusedOwnerPasswordKeepsTheDialogAndItsChoices) {
  FakeSource source;
  source.refuse = true;
  int result = 0;
  RunDialog(
      source,
      [&](Platform::Ui::Dialog& d) {
        d.SetItemText(D::kFromFirst, L"2");
        d.Click(Ok);
        EXPECT_EQ(d.ItemText(D::kFromList), L"/docs/open0.pdf");
        EXPECT_EQ(d.ItemText(D::kFromFirst), L"2");
        EXPECT_EQ(d.ItemText(D::kToList), L"/docs/open1.pdf");
        source.refuse = false;
        d.Click(Ok);
      },
      &result);
  EXPECT_EQ(result, Ok);
  EXPECT_EQ(source.resolved, (std::vector<int>{0, 0, 1}));
}

}  // namespace
}  // namespace compare_documents_dialog_test
