// The insert, split and extract dialogs: the page lists and places they hand back, what their OK
// refuses, the sources they take (a ".wwf" file is not one, another kind is converted first), the
// file names they propose and the running number of extracted documents.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/pages/operations/extract_pages_dialog.h"
#include "main/dialogs/pages/operations/insert_pages_dialog.h"
#include "main/dialogs/pages/operations/split_document_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace document_page_dialogs_test {
namespace {

namespace fs = std::filesystem;
using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;
using Lists = std::vector<std::vector<unsigned>>;
using In = Dialogs::InsertPagesDialog;
using Sp = Dialogs::SplitDocumentDialog;
using Ex = Dialogs::ExtractPagesDialog;

// A document of `pages` empty pages.
std::shared_ptr<Core::Document> Pages(const KeloTest::ScratchFolder& scratch, int pages) {
  // Object 1 is the catalog, object 2 the page tree, and the pages start at object 3. Two pages
  // give the kids "3 0 R 4 0 R ".
  KeloTest::PdfBuilder pdf;
  std::string kids;
  for (int i = 0; i < pages; ++i) kids += std::to_string(3 + i) + " 0 R ";
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  for (int i = 0; i < pages; ++i) pdf.AddObject(3 + i, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  // /Size is one more than the highest object number: five pages use objects 1 to 7, so it is 8.
  pdf.AddXrefSection("/Size " + std::to_string(3 + pages) + " /Root 1 0 R");
  // The name depends on the page count alone, so a second call with the same count in the same
  // scratch folder writes the same file again.
  const fs::path file = scratch / ("pages" + std::to_string(pages) + ".pdf");
  KeloTest::WriteFile(file, pdf.Bytes());
  auto document = std::make_shared<KeloTest::OpenDocument>();
  // An EXPECT, since ASSERT macros return without a value and cannot stand in a function that
  // returns a document.
  EXPECT_TRUE(document->Load(file));
  return document;
}

// Runs the dialog once: `act` sets it up and presses OK; messages shown are collected.
std::vector<std::wstring> RunOnce(Dialogs::SkinDialog& dialog, const std::function<void(Platform::Ui::Dialog&)>& act,
                                  int messages, int& result) {
  std::vector<std::wstring> shown;
  // Handlers are queued in the order the dialogs open: first the dialog under test, then one for
  // each expected message. A message box runs inside the OK click made by `act`, so `shown` is
  // already filled when `act` returns.
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    act(d);
    // A refusal shows its message and leaves the dialog open.
    if (!shown.empty()) d.Click(Cancel);
  });
  for (int i = 0; i < messages; ++i)
    responder.Dialog([&](Platform::Ui::Dialog& box) {
      auto* message = dynamic_cast<Message::Dialog*>(&box);
      // A box of another kind gives its title instead, so an unexpected dialog shows up in the
      // caller's comparison and no null pointer is used.
      shown.push_back(message ? message->Text() : box.Title());
      box.Click(Ok);
    });
  result = dialog.DoModal();
  return shown;
}

TEST(DocumentPageDialogsTest, InsertHandsBackPagesAndTheirPlace) {
  KeloTest::ScratchFolder scratch;
  const auto current = Pages(scratch, 5);
  const auto blank = Pages(scratch, 1);
  In::Services services;
  services.emptyTemplate = scratch / "blank.template";
  // The template path is answered with the one `blank` object, so the test can later compare
  // documents by identity. The lambda holds `services` by reference, so the local must outlive the
  // dialogs.
  services.open = [&](const fs::path& path) { return path == services.emptyTemplate ? blank : Pages(scratch, 12); };
  struct Row {
    std::function<void(Platform::Ui::Dialog&)> act;
    std::wstring message;
    std::vector<unsigned> pages;
    // Zero-based index of the page the new pages follow, -1 for the place before the first page.
    // Only read for rows without a message.
    int after;
    bool isBlank;
  };
  const Row rows[] = {
      // Three blank pages before the first page become pages 1 to 3.
      {[](Platform::Ui::Dialog& d) {
         // A blank page is page index 0 of the one-page template, so a count of 3 comes back as
         // that index three times.
         d.SetItemText(In::BlankCountId, L"3");
         d.SelectItem(In::LocationId, In::kBefore);
         d.Click(In::FirstPageId);
         d.Click(Ok);
       },
       L"",
       {0, 0, 0},
       -1,
       true},
      // All pages of the document itself, after the current page (index 1).
      {[](Platform::Ui::Dialog& d) {
         d.Click(In::DuplicateId);
         d.Click(Ok);
       },
       L"",
       {0, 1, 2, 3, 4},
       1,
       false},
      {[](Platform::Ui::Dialog& d) {
         d.Click(In::DuplicateId);
         d.Click(In::RangeChoiceId);
         EXPECT_EQ(d.ItemText(In::RangeTextId), L"1-5");
         // A page named twice is kept twice here: "2,2" gives {1, 1}. The delete, move and rotate
         // dialogs refuse such a list.
         d.SetItemText(In::RangeTextId, L"2,2");
         // The last of five pages has index 4, which becomes the place.
         d.Click(In::LastPageId);
         d.Click(Ok);
       },
       L"",
       {1, 1},
       4,
       false},
      {[](Platform::Ui::Dialog& d) {
         // A blank count of zero is refused with the same message as a bad page range.
         d.SetItemText(In::BlankCountId, L"0");
         d.Click(Ok);
       },
       L"Invalid page range",
       {},
       0,
       true},
      {[](Platform::Ui::Dialog& d) {
         d.Click(In::PageChoiceId);
         EXPECT_EQ(d.ItemText(In::PageNumberId), L"1");
         // The numbers 6 and 0 lie just outside the two ends of 1-5; both must be refused.
         d.SetItemText(In::PageNumberId, L"6");
         d.Click(Ok);
       },
       L"Enter correct location, please (1-5)",
       {},
       0,
       true},
      {[](Platform::Ui::Dialog& d) {
         d.Click(In::PageChoiceId);
         d.SetItemText(In::PageNumberId, L"0");
         d.Click(Ok);
       },
       L"Enter correct location, please (1-5)",
       {},
       0,
       true},
      {[](Platform::Ui::Dialog& d) {
         d.Click(In::PageChoiceId);
         // The location choice is left as it starts, and page 4 gives 3, the index of page 4
         // itself: the insertion goes after the page. Before it, the result would be 2.
         d.SetItemText(In::PageNumberId, L"4");
         d.Click(Ok);
       },
       L"",
       {0},
       3,
       true},
  };
  for (const Row& row : rows) {
    // Five pages with the current one at index 1; that index is the place when a row chooses none.
    In dialog(5, 1, current, services);
    int result = 0;
    const auto shown = RunOnce(dialog, row.act, row.message.empty() ? 0 : 1, result);
    EXPECT_EQ(shown, row.message.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{row.message});
    // A refused row was cancelled, so its pages, place and blank flag are mere fillers and must
    // not be compared.
    if (!row.message.empty()) continue;
    ASSERT_EQ(result, Ok);
    EXPECT_EQ(dialog.GetPages(), row.pages);
    EXPECT_EQ(dialog.GetInsertAfter(), row.after);
    EXPECT_EQ(dialog.IsBlank(), row.isBlank);
    // Shared pointers compare by address: the source must be the very document handed in or
    // opened, not an equal copy.
    EXPECT_EQ(dialog.GetSource(), row.isBlank ? blank : current);
  }
}

TEST(DocumentPageDialogsTest, InsertTakesNoWwfFileAndConvertsOtherKinds) {
  KeloTest::ScratchFolder scratch;
  std::vector<fs::path> converted, opened;
  In::Services services;
  services.convert = [&](const fs::path& file) -> std::optional<fs::path> {
    converted.push_back(file);
    return scratch / "private.pdf";
  };
  services.open = [&](const fs::path& file) {
    opened.push_back(file);
    return Pages(scratch, 12);
  };
  In dialog(5, 0, nullptr, services);
  int result = 0;
  RunOnce(
      dialog,
      [&](Platform::Ui::Dialog& d) {
        d.Click(In::FromFileId);
        EXPECT_FALSE(d.IsItemEnabled(Ok));
        // The upper-case extension shows that case does not matter. The file reaches neither
        // service, as the exact lists after the run prove.
        dialog.OpenSource(scratch / "Old.WWF");
        EXPECT_FALSE(d.IsItemEnabled(Ok));
        dialog.OpenSource(scratch / "Письмо.docx");
        EXPECT_TRUE(d.IsItemEnabled(Ok));
        d.Click(In::RangeChoiceId);
        // The range is proposed from the 12 pages of the opened source, not from the 5 pages of
        // the current document.
        EXPECT_EQ(d.ItemText(In::RangeTextId), L"1-12");
        d.Click(Ok);
      },
      0, result);
  EXPECT_EQ(result, Ok);
  // The converter gets the original file, while the opener gets only the converter's result.
  EXPECT_EQ(converted, std::vector<fs::path>{scratch / "Письмо.docx"});
  EXPECT_EQ(opened, std::vector<fs::path>{scratch / "private.pdf"});
  EXPECT_EQ(dialog.GetPages().size(), 12u);
}

// A path typed into the file text is taken as a chosen one: "Insert" takes it as it stands.
TEST(DocumentPageDialogsTest, InsertTakesATypedPath) {
  KeloTest::ScratchFolder scratch;
  const fs::path typed = scratch / "Документы" / "Café.pdf";
  std::vector<fs::path> opened;
  In::Services services;
  // No converter is set, because a PDF path goes straight to the opener.
  services.open = [&](const fs::path& file) {
    opened.push_back(file);
    return Pages(scratch, 3);
  };
  In dialog(5, 0, nullptr, services);
  int result = 0;
  RunOnce(
      dialog,
      [&](Platform::Ui::Dialog& d) {
        d.Click(In::FromFileId);
        EXPECT_FALSE(d.IsItemEnabled(Ok));
        d.SetItemText(In::FileTextId, L"");
        // Each wchar_t is sent as one character, which holds for the accented and Cyrillic letters
        // used here, as each fits a single unit.
        for (const wchar_t c : Platform::FromPath(typed)) d.TypeInItem(In::FileTextId, static_cast<char32_t>(c));
        EXPECT_TRUE(d.IsItemEnabled(Ok));
        d.Click(Ok);
      },
      0, result);
  EXPECT_EQ(result, Ok);
  // Exactly one entry: the source is not opened anew for each typed character.
  EXPECT_EQ(opened, std::vector<fs::path>{typed});
  EXPECT_EQ(dialog.GetPages(), (std::vector<unsigned>{0, 1, 2}));
}

TEST(DocumentPageDialogsTest, SplitListsOfBothModes) {
  struct Row {
    bool fixed;
    std::wstring text;
    bool built;
    Lists lists;
  };
  // All rows split ten pages. Three per file leaves a last file with the one page left over, and
  // 20 per file gives a single file. In range mode a ";" must have a list on both sides, so "1-2;"
  // and "1;;2" are refused, as is "1-12", which runs past page 10.
  const Row rows[] = {
      {true, L"3", true, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9}}},
      {true, L"20", true, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}},
      {true, L"0", false, {}},
      {true, L"", false, {}},
      {false, L"1,4-6;8-9", true, {{0, 3, 4, 5}, {7, 8}}},
      {false, L"1-2;", false, {}},
      {false, L"1;;2", false, {}},
      {false, L"1-12", false, {}},
      {false, L"", false, {}},
  };
  for (const Row& row : rows) {
    Lists lists{{99}};
    lists.clear();
    // Both builders are static, so the lists are tested without opening a dialog.
    const bool built = row.fixed ? Sp::BuildFixedParts(row.text, 10, lists) : Sp::BuildRangeParts(row.text, 10, lists);
    EXPECT_EQ(built, row.built) << testing::PrintToString(row.text);
    // The lists are compared only on success; what a refusal leaves in them is not laid down here.
    if (built) {
      EXPECT_EQ(lists, row.lists) << testing::PrintToString(row.text);
    }
  }
}

TEST(DocumentPageDialogsTest, SplitStartNumberFolderAndRefusals) {
  KeloTest::ScratchFolder scratch;
  const fs::path folder = scratch / "Документы";
  // A start number of zero or an empty text falls back to 1 without a message, while 7 is taken as
  // typed.
  for (const std::wstring& start : {std::wstring(L"0"), std::wstring(L""), std::wstring(L"7")}) {
    Sp dialog(10, folder);
    int result = 0;
    const auto shown = RunOnce(
        dialog,
        [&](Platform::Ui::Dialog& d) {
          EXPECT_EQ(d.ItemText(Sp::FolderId), Platform::FromPath(folder));
          // The dialog opens in the fixed mode, where the range text is off.
          EXPECT_FALSE(d.IsItemEnabled(Sp::RangeTextId));
          d.SetItemText(Sp::PagesPerFileId, L"4");
          d.SetItemText(Sp::StartNumberId, start);
          d.Click(Ok);
        },
        0, result);
    EXPECT_EQ(result, Ok) << testing::PrintToString(shown);
    EXPECT_EQ(dialog.GetStartNumber(), start == L"7" ? 7u : 1u);
    // Ten pages at four per file make files of 4, 4 and 2 pages.
    EXPECT_EQ(dialog.GetParts().size(), 3u);
    EXPECT_EQ(dialog.GetOutputFolder(), folder);
  }
  // A specific folder not yet chosen keeps OK off; a bad range is refused, then the lists are
  // built afresh.
  Sp dialog(10, folder);
  int result = 0;
  const auto shown = RunOnce(
      dialog,
      [&](Platform::Ui::Dialog& d) {
        d.Click(Sp::SpecificFolderId);
        EXPECT_FALSE(d.IsItemEnabled(Ok));
        // Going back to the document's folder turns OK on again, so that the next click reaches
        // the check of the ranges.
        d.Click(Sp::SameFolderId);
        d.Click(Sp::RangeId);
        // The first list is valid and the second is past page 10, so the refusal comes after a
        // good part has been read.
        d.SetItemText(Sp::RangeTextId, L"1-2;20");
        d.Click(Ok);
        d.SetItemText(Sp::RangeTextId, L"1-2;3");
        d.Click(Ok);
      },
      1, result);
  EXPECT_EQ(shown, std::vector<std::wstring>{L"Invalid page range"});
  // Pages 1-2 appear once: nothing from the refused attempt is left in front of the new lists.
  EXPECT_EQ(dialog.GetParts(), (Lists{{0, 1}, {2}}));
}

TEST(DocumentPageDialogsTest, ExtractProposesTheNextExtractedDocumentBesideTheSource) {
  KeloTest::ScratchFolder scratch;
  const fs::path source = scratch / "Café" / "Report.pdf";
  int committed = 0;
  // A call without `commit` only previews a name and can be repeated: it gives 1 until something
  // is committed. A committing call raises the counter first, so the first one returns 2.
  const Ex::NextName next = [&](const std::wstring& base, bool commit) {
    if (commit) ++committed;
    return base + L" " + std::to_wstring(committed + 1);
  };
  {
    Ex dialog(source, false, 5, 0, next);
    EXPECT_EQ(dialog.GetSameFolderPath(), scratch / "Café" / "Extracted Document 1.pdf");
    int result = 0;
    RunOnce(
        dialog, [](Platform::Ui::Dialog& d) { d.Click(Cancel); }, 0, result);
    // Cancel must not use up a number.
    EXPECT_EQ(committed, 0);
  }
  {
    Ex dialog(source, false, 5, 0, next);
    int result = 0;
    RunOnce(
        dialog,
        [&](Platform::Ui::Dialog& d) {
          d.Click(Ex::SpecificPathId);
          // OK stays off while a specific path is chosen but none has been given.
          EXPECT_FALSE(d.IsItemEnabled(Ok));
          EXPECT_TRUE(d.IsItemEnabled(Ex::BrowseId));
          d.Click(Ex::SameFolderId);
          EXPECT_FALSE(d.IsItemEnabled(Ex::BrowseId));
          d.Click(Ok);
        },
        0, result);
    EXPECT_EQ(result, Ok);
    EXPECT_EQ(committed, 1);
    // The target keeps the previewed number 1, although the committing call itself returned 2.
    EXPECT_EQ(dialog.GetTargetPath(), scratch / "Café" / "Extracted Document 1.pdf");
  }
  // The second argument selects the ".wwf" extension, and the number is 2 because the run above
  // committed one.
  Ex wwf(source, true, 5, 0, next);
  EXPECT_EQ(wwf.GetSameFolderPath(), scratch / "Café" / "Extracted Document 2.wwf");
}

TEST(DocumentPageDialogsTest, ExtractAsksOnEveryOkAboutAnExistingTarget) {
  KeloTest::ScratchFolder scratch;
  const fs::path source = scratch / "Report.pdf";
  // The name never changes, so each OK meets the file written on the next line.
  const Ex::NextName next = [](const std::wstring& base, bool) { return base + L" 1"; };
  KeloTest::WriteFile(scratch / "Extracted Document 1.pdf", "old");
  Ex dialog(source, false, 5, 0, next);
  std::vector<std::wstring> asked;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    // The first OK is answered with No, which leaves the dialog open; the second asks again and is
    // answered with Yes, which closes it.
    d.Click(Ok);
    d.Click(Ok);
  });
  for (const int answer : {Message::Id::No, Message::Id::Yes})
    responder.Dialog([&, answer](Platform::Ui::Dialog& box) {
      asked.push_back(dynamic_cast<Message::Dialog&>(box).Text());
      box.Click(answer);
    });
  EXPECT_EQ(dialog.DoModal(), Ok);
  // An ASSERT, since the next line indexes the list.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked[0].find(L"already exists. Do you want to replace it?"), std::wstring::npos);
  // The chosen extension is kept in any case; another becomes the document's.
  Ex browsed(source, false, 5, 0, next);
  KeloTest::ScriptedResponder chooser;
  std::wstring shown, second;
  chooser.Dialog([&](Platform::Ui::Dialog& d) {
    d.Click(Ex::SpecificPathId);
    d.Click(Ex::BrowseId);
    shown = d.ItemText(Ex::PathId);
    d.Click(Ex::BrowseId);
    second = d.ItemText(Ex::PathId);
    EXPECT_TRUE(d.IsItemEnabled(Ok));
    d.Click(Cancel);
  });
  // The choosers are answered in this order, one for each click on Browse.
  chooser.FileDialog({scratch / "Kept.PDF"});
  chooser.FileDialog({scratch / "notes.txt"});
  browsed.DoModal();
  EXPECT_EQ(shown, Platform::FromPath(scratch / "Kept.PDF"));
  // The extension "txt" is replaced, not added to: "notes.txt" becomes "notes.pdf".
  EXPECT_EQ(second, Platform::FromPath(scratch / "notes.pdf"));
}

}  // namespace
}  // namespace document_page_dialogs_test
