// The button-icon dialog through the test responder: the page number checked against the loaded
// file, the combos stored into the settings, Clear taking effect at once, a picture converted into
// a private file that goes with the dialog, and which names count as PDF.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "main/dialogs/files/is_pdf_file_name.h"
#include "main/dialogs/forms/button_icon_dialog.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/frame/windows/button_icon_services.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace button_icon_dialog_test {
namespace {

using Dialogs::ButtonIconDialog;
using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;

// Writes a PDF of `count` pages and returns its path, so that a caller can create and choose the
// file in one expression. Page i takes object 10 + 2i and its content stream 11 + 2i, which keeps
// the numbers apart for any count: five pages use 10 to 19.
std::filesystem::path BlankPages(const std::filesystem::path& path, int count) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (int i = 0; i < count; ++i) kids += std::to_string(10 + 2 * i) + " 0 R ";
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>");
  for (int i = 0; i < count; ++i) {
    pdf.AddObject(10 + 2 * i, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 40 20] /Contents " +
                                  std::to_string(11 + 2 * i) + " 0 R >>");
    // Each page gets a filled bar 4 units wider than the one before, from 4 on the first page to
    // 20 on the fifth, so the pages differ from each other.
    pdf.AddStream(11 + 2 * i, "", "0 0 " + std::to_string(4 * (i + 1)) + " 10 re f");
  }
  pdf.AddXrefSection("/Size " + std::to_string(11 + 2 * count) + " /Root 1 0 R");
  KeloTest::WriteFile(path, pdf.Bytes());
  return path;
}

// The folder is declared first and so destroyed last, after the document loaded from it has gone.
struct IconFiles {
  KeloTest::ScratchFolder folder;
  std::filesystem::path chosen;
  std::unique_ptr<KeloTest::OpenDocument> button;
  IconFiles() {
    button = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
    // EXPECT rather than ASSERT, because ASSERT returns from the function and a constructor does
    // not allow that.
    EXPECT_TRUE(button->Load(BlankPages(folder / "button.pdf", 1)));
  }
  // The program's converters and reader, the file picked being `chosen`.
  ButtonIconDialog::Services Services() {
    ButtonIconDialog::Services services = Frame::ProgramButtonIconServices();
    // The lambda reads `chosen` when Browse is clicked, so a test may set it after construction;
    // it holds `this`, so the IconFiles must outlive each dialog that uses these services.
    services.chooseFile = [this] { return std::optional<std::filesystem::path>(chosen); };
    return services;
  }
};

TEST(ButtonIconDialogTest, OnlyPagesOfTheLoadedFileAreTakenAndTheCombosAreStored) {
  IconFiles files;
  files.chosen = BlankPages(files.folder / "five.PDF", 5);
  // One run of the dialog: the settings it starts from, what is typed, and the three values OK
  // must leave in the settings.
  struct Case {
    const char* name;
    Controls::IconDialog before;
    bool browse;
    std::vector<const wchar_t*> refused;  // page numbers typed and refused, in order
    const wchar_t* page;  // then typed and taken
    int layout, scaleWhen, scaleType;  // stored by OK
  };
  // The first row tries both sides of the range 1 to 5 and an empty text before taking the upper
  // bound. In the next two, layouts 0 and 1 come back as 6 while 'B' and 'S' are kept. The last
  // uses letters the dialog has no choice for, which OK must hand back unchanged.
  const Case cases[] = {
      {"pages 0, 6 and none of 5 refused, 5 taken",
       {nullptr, nullptr, 'N', 'A', 4, 1},
       true,
       {L"0", L"6", L""},
       L"5",
       4,
       'N',
       'A'},
      {"caption only shows as Back and stores it", {nullptr, nullptr, 'B', 'P', 0, 1}, false, {}, nullptr, 6, 'B', 'P'},
      {"icon only likewise", {nullptr, nullptr, 'S', 'P', 1, 1}, false, {}, nullptr, 6, 'S', 'P'},
      {"an unknown scaling survives", {nullptr, nullptr, 'X', 'Q', 3, 1}, false, {}, nullptr, 3, 'X', 'Q'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Controls::IconDialog settings = c.before;
    // The table leaves the document null, as it exists only at run time; a fresh copy of the
    // settings keeps the rows independent.
    settings.document = files.button.get();
    std::vector<std::wstring> messages;
    KeloTest::ScriptedResponder responder;
    // The callbacks are queued before DoModal, which does not return until the dialog ends. They
    // are used in the order in which dialogs open: this one first, then a message box for each
    // refused page.
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      // No file is loaded yet, so there is no page to choose; Browse enables the field below.
      EXPECT_FALSE(d.IsItemEnabled(ButtonIconDialog::kPage));
      if (c.browse) {
        d.Click(ButtonIconDialog::kBrowse);
        EXPECT_TRUE(d.IsItemEnabled(ButtonIconDialog::kPage));
        EXPECT_EQ(d.ItemText(ButtonIconDialog::kFile), Platform::FromPath(files.chosen));
        EXPECT_EQ(dynamic_cast<ButtonIconDialog&>(d).GetPageCount(), 5);
      }
      for (const wchar_t* page : c.refused) {
        d.SetItemText(ButtonIconDialog::kPage, page);
        // The message box opens and is answered inside this click, so the next line already sees
        // the state after the refusal.
        d.Click(Ok);
        EXPECT_TRUE(d.IsRunning()) << "page " << Platform::ToPath(page);
      }
      // A null page means that the row leaves the field alone.
      if (c.page) d.SetItemText(ButtonIconDialog::kPage, c.page);
      d.Click(Ok);
    });
    for (std::size_t i = 0; i < c.refused.size(); ++i)
      responder.Dialog([&](Platform::Ui::Dialog& box) {
        // The cast to a reference throws if anything but a message box opens here, which fails the
        // test.
        messages.push_back(dynamic_cast<Message::Dialog&>(box).Text());
        box.Click(Ok);
      });
    ButtonIconDialog dialog(settings, files.Services());
    EXPECT_EQ(dialog.DoModal(), Ok);
    // Compares count and text at once: three equal messages for the first row, an empty list for
    // the others.
    EXPECT_EQ(messages, std::vector<std::wstring>(c.refused.size(), L"Invalid page range"));
    EXPECT_EQ(static_cast<bool>(settings.icon), c.browse);
    EXPECT_EQ(settings.layout, c.layout);
    EXPECT_EQ(settings.scaleWhen, c.scaleWhen);
    EXPECT_EQ(settings.scaleType, c.scaleType);
  }
}

TEST(ButtonIconDialogTest, ClearTakesTheIconAwayEvenWhenTheDialogIsCancelled) {
  IconFiles files;
  // An int stands in for the icon, since this test only asks whether the pointer is set.
  Controls::IconDialog settings{files.button.get(), std::make_shared<int>(1), 'A', 'P', 6, 1};
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    // An icon without a known file name is shown as three dots.
    EXPECT_EQ(d.ItemText(ButtonIconDialog::kFile), L"...");
    d.Click(ButtonIconDialog::kClear);
    EXPECT_EQ(d.ItemText(ButtonIconDialog::kFile), L"");
    d.Click(Cancel);
  });
  ButtonIconDialog dialog(settings, files.Services());
  EXPECT_EQ(dialog.DoModal(), Cancel);
  // Clear has written to the settings directly, so Cancel has nothing to hold back.
  EXPECT_FALSE(settings.icon);
}

TEST(ButtonIconDialogTest, APictureIsConvertedIntoAPrivateFileThatGoesWithTheDialog) {
  IconFiles files;
  files.chosen = KeloTest::SourcePath("graphics/tests/data/sw_reference_scene.png");
  KELO_REQUIRE_FILE(files.chosen);
  Controls::IconDialog settings{files.button.get(), nullptr, 'A', 'P', 6, 1};
  std::vector<std::filesystem::path> converted;
  {
    ButtonIconDialog dialog(settings, files.Services());
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      d.Click(ButtonIconDialog::kBrowse);
      // Browsing for the same picture again makes a second conversion; the first file stays until
      // the dialog is destroyed, hence two entries below.
      d.Click(ButtonIconDialog::kBrowse);
      EXPECT_EQ(dialog.GetPageCount(), 1);
      EXPECT_EQ(d.ItemText(ButtonIconDialog::kFile), Platform::FromPath(files.chosen));
      d.Click(Ok);
    });
    EXPECT_EQ(dialog.DoModal(), Ok);
    // Copied while the dialog lives, because the paths are checked again after the closing brace
    // has destroyed it.
    converted = dialog.ConvertedFiles();
    ASSERT_EQ(converted.size(), 2u);
    EXPECT_NE(converted[0], converted[1]) << "each conversion has a name of its own";
    for (const auto& file : converted) {
      EXPECT_TRUE(std::filesystem::exists(file)) << file;
      EXPECT_NE(file.parent_path(), files.chosen.parent_path());
    }
  }
  // The icon stays in the settings although the files it was made through are gone.
  EXPECT_TRUE(settings.icon);
  for (const auto& file : converted) EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

TEST(ButtonIconDialogTest, WithoutLayoutOptionsTheButtonsMoveUpToTheLayoutRow) {
  IconFiles files;
  // The final 0 turns the layout options off; the other tests pass 1.
  Controls::IconDialog settings{files.button.get(), nullptr, 'A', 'P', 6, 0};
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_FALSE(d.IsItemVisible(ButtonIconDialog::kLayout));
    EXPECT_FALSE(d.IsItemVisible(ButtonIconDialog::kScaleHow));
    // The expected place is given in dialog units and mapped to the dialog's own; only the top at
    // 45 counts, the rest of the rectangle is filler.
    EXPECT_EQ(d.ItemRect(Cancel).top, d.MapDialogRect({0, 45, 1, 46}).top);
    d.Click(Cancel);
  });
  ButtonIconDialog dialog(settings, files.Services());
  EXPECT_EQ(dialog.DoModal(), Cancel);
}

TEST(ButtonIconDialogTest, PdfFileNamesGoByTheirLastExtensionInAnyCase) {
  struct Case {
    const char* path;
    bool pdf;
  };
  // The pairs show that the last extension decides (a.pdf.png), that a dot in a folder's name does
  // not count (/d.pdf/notes), and that a bare "pdf" has no extension.
  for (const Case& c : {Case{"a.pdf", true}, Case{"/d/Report.PDF", true}, Case{"a.pdf.png", false},
                        Case{"/d.pdf/notes", false}, Case{"pdf", false}, Case{"a.pdfx", false}}) {
    EXPECT_EQ(Dialogs::IsPdfFileName(c.path), c.pdf) << c.path;
  }
}

}  // namespace
}  // namespace button_icon_dialog_test
