// The signatures pane over the reportlab signature fixture and copies of it signed by pdfsig and
// by our own save: the row of each field state with its icon, a deleted widget unlisted until its
// undo, and a click that shows the field's page and frames its widget (also for a field without
// /P, found by searching the pages).

#include "main/panes/lists/signatures_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/forms/signatures/signature_certificate.h"
#include "core/objects/write/save_context.h"
#include "main/annots/widgets/gui_signature_widget_annotation.h"
#include "main/annots/widgets/tests/signature_fixture.h"
#include "testing/pdfsig_fixture.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace signatures_view_test {
namespace {

namespace fs = std::filesystem;
using Panes::SignaturesView;

// Pane's text service looks keys up here and returns the key itself when it is absent, so a text
// the pane asks for under an unlisted key shows up raw in the row and fails the comparison. Spaces
// belong to the pieces: " of " and "Signed by " bring their own, "Revision" has none.
const std::map<std::wstring, std::wstring> kEnglish = {
    {L"IDS_UNSIGNED_SIGNAUTRE", L"Unsigned Signature"}, {L"IDS_INVALID_SIGNATURE", L"Invalid Signature"},
    {L"IDS_STATIC_DOCUMENT_REVISION", L"Revision"},     {L"IDS_OF", L" of "},
    {L"IDS_STATIC_SIGNED_BY", L"Signed by "},
};

// The pane over the view's document, recording where a click leads.
struct Pane {
  // The callbacks hold `this` and a reference to `s`. Declare the SignatureView before the Pane,
  // and don't move or copy a Pane once it is built.
  explicit Pane(WidgetsTest::SignatureView& s) {
    SignaturesView::Services services;
    services.document = [&s] { return &s.document; };
    services.managers = [&s] { return &s.managers; };
    services.goToPage = [this](int page) { pages.push_back(page); };
    services.select = [this](const std::shared_ptr<Annots::GUISignatureWidgetAnnotation>& widget, int page) {
      selected.push_back({widget.get(), page});
    };
    services.text = [](const std::wstring& key) {
      const auto found = kEnglish.find(key);
      return found == kEnglish.end() ? key : found->second;
    };
    view = std::make_unique<SignaturesView>(std::move(services));
    // Deletion, undo and redo reach the list through this hook: the tests never call Relayout()
    // themselves, so without it Fields() would keep its old rows.
    s.host->signaturesChanged = [this] { view->Relayout(); };
  }
  // Takes column 0 of each row from top to bottom, so the result lines up index by index with
  // ShownTexts().
  std::vector<int> Icons() const {
    std::vector<int> icons;
    for (int row = 0; row < view->Report().RowCount(); ++row) icons.push_back(view->Report().GetItem(row, 0).data);
    return icons;
  }

  std::unique_ptr<SignaturesView> view;
  std::vector<int> pages;
  // The address is kept only to be compared with what s.At() returns; it doesn't keep the widget
  // alive.
  std::vector<std::pair<Annots::GUISignatureWidgetAnnotation*, int>> selected;
};

// The fixture signed by pdfsig as "Sig1", and that copy with one signed byte flipped.
struct SignedCopies {
  // Returns false with the reason in `why` when the tool can't do the job, which the caller turns
  // into a skip, not a failure. The two byte strings are filled only on success.
  bool Make() {
    const fs::path in = folder / "in.pdf";
    KeloTest::WriteFile(in, WidgetsTest::SignatureFixture());
    // Both output streams are searched, so it doesn't matter on which one the help text is
    // printed.
    const auto help = KeloTest::RunTool("pdfsig", {"-h"});
    if ((help.output + help.errors).find("-add-signature") == std::string::npos) {
      why = "this pdfsig cannot add signatures";
      return false;
    }
    // The identity comes first because signing uses it from the same folder; if it can't be made,
    // || leaves the signing out and `why` keeps the first reason.
    if (!SignatureTest::MakePdfsigIdentity(folder.Path(), why) ||
        !SignatureTest::PdfsigSign(folder.Path(), in, folder / "signed.pdf", "Sig1", why))
      return false;
    bySigner = KeloTest::ReadFile(folder / "signed.pdf");
    flipped = bySigner;
    // Flipping the lowest bit keeps the file's length and every offset in it, so the file still
    // loads and only the signature check can notice the change.
    flipped[10] ^= 1;  // in the binary comment of the header, inside the first signed range
    return true;
  }
  KeloTest::ScratchFolder folder;
  std::string why;
  std::string bySigner;
  std::string flipped;
};

TEST(SignaturesViewOracleTest, ARowForEachSignatureFieldInItsState) {
  KELO_REQUIRE_TOOL("pdfsig");
  KeloTest::TempStoreHome home;  // no known signers
  SignedCopies copies;
  if (!copies.Make()) GTEST_SKIP() << copies.why;
  struct Case {
    const char* name;
    // A reference, so what it names must outlive the array: `copies` is declared earlier, and a
    // temporary given in the braces would live as long as the array does.
    const std::string& bytes;
    std::vector<std::wstring> rows;
    std::vector<int> icons;
  };
  const std::wstring unsigned_ = L"Unsigned Signature";
  // pdfsig adds a field of its own, so the fixture's two unsigned rows stay and the signature
  // comes third. Icon 6059 goes with an unsigned field, 5971 with an intact signature and 5972
  // with an invalid one.
  const Case cases[] = {
      {"two unsigned fields", WidgetsTest::SignatureFixture(), {unsigned_, unsigned_}, {6059, 6059}},
      {"signed by pdfsig, the whole file",
       copies.bySigner,
       {unsigned_, unsigned_, L"Revision 1 of 1: Signed by Fixture Signer"},
       {6059, 6059, 5971}},
      {"one signed byte flipped", copies.flipped, {unsigned_, unsigned_, L"Invalid Signature"}, {6059, 6059, 5972}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetsTest::SignatureView s(c.bytes);
    ASSERT_TRUE(s.loaded);
    Pane pane(s);
    EXPECT_EQ(pane.view->ShownTexts(), c.rows);
    EXPECT_EQ(pane.Icons(), c.icons);
  }
}

TEST(SignaturesViewOracleTest, OurOwnSignatureReadsSignedByItsSigner) {
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  {
    // This view ends with the block, so the rows checked below can come only from the saved bytes.
    WidgetsTest::SignatureView s;
    ASSERT_TRUE(s.loaded);
    Annots::GUISignatureWidgetAnnotation* widget = s.At(WidgetsTest::kOnWitness);
    ASSERT_NE(widget, nullptr);
    auto identity = std::make_shared<Core::SignatureCertificate>();
    identity->SetName(L"Ana Lima");
    widget->SetIdentity(identity);
    Core::SaveContext context;
    // The signature is made during this save; SetIdentity() before it only tells the widget who
    // signs. A result of 0 means success.
    ASSERT_EQ(s.document.Save(folder / "signed.pdf", false, context), 0u);
  }
  WidgetsTest::SignatureView s(KeloTest::ReadFile(folder / "signed.pdf"));
  ASSERT_TRUE(s.loaded);
  Pane pane(s);
  const std::vector<std::wstring> rows = pane.view->ShownTexts();
  // Still two rows, unlike with pdfsig: our save signs the existing witness field, which is the
  // second one. Asserted, because both rows are indexed next.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], L"Unsigned Signature");
  // A signature of its own whose signer is not among the known ones.
  EXPECT_EQ(rows[1], L"Revision 1 of 1: Signed by Ana Lima");
}

TEST(SignaturesViewOracleTest, ADeletedWidgetIsUnlistedUntilItsUndo) {
  WidgetsTest::SignatureView s;
  ASSERT_TRUE(s.loaded);
  Pane pane(s);
  ASSERT_EQ(pane.view->Fields().size(), 2u);
  Annots::GUISignatureWidgetAnnotation* approval = s.At(WidgetsTest::kOnApproval);
  ASSERT_NE(approval, nullptr);
  // Taken before the deletion, so the later checks compare fields and don't need the widget's
  // pointer again.
  const auto field = approval->GetFormField();
  ASSERT_TRUE(s.managers.widget->DeleteWidget(approval));
  ASSERT_EQ(pane.view->Fields().size(), 1u);
  EXPECT_NE(pane.view->Fields()[0], field);
  s.document.GetActionHistory().Undo(&s.document);
  ASSERT_EQ(pane.view->Fields().size(), 2u);
  // Undo brings back the same field object in its old first place, not a new one at the end.
  EXPECT_EQ(pane.view->Fields()[0], field);
  s.document.GetActionHistory().Redo(&s.document);
  EXPECT_EQ(pane.view->Fields().size(), 1u);
}

TEST(SignaturesViewOracleTest, AClickShowsTheFieldsPageAndFramesItsWidget) {
  struct Case {
    const char* name;
    int row;
    Math::Point at;
  };
  const Case cases[] = {
      {"a field naming its page", 0, WidgetsTest::kOnApproval},
      {"a field without /P, found by searching the pages", 1, WidgetsTest::kOnWitness},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetsTest::SignatureView s;
    ASSERT_TRUE(s.loaded);
    Pane pane(s);
    // Pages are counted from 1 here and in goToPage, but from 0 in select: the same page arrives
    // as 1 in `pages` and as 0 in `selected`.
    EXPECT_EQ(pane.view->FindFieldPage(pane.view->Fields()[c.row]), 1);
    pane.view->OnItemClick(c.row);
    EXPECT_EQ(pane.pages, std::vector<int>{1});
    ASSERT_EQ(pane.selected.size(), 1u);
    EXPECT_EQ(pane.selected[0].first, s.At(c.at));
    EXPECT_EQ(pane.selected[0].second, 0);
  }
  // Off the rows nothing happens.
  WidgetsTest::SignatureView s;
  ASSERT_TRUE(s.loaded);
  Pane pane(s);
  // The fixture has rows 0 and 1, so 2 is the first index past the end and -1 lies before the
  // first.
  pane.view->OnItemClick(2);
  pane.view->OnItemClick(-1);
  EXPECT_TRUE(pane.pages.empty());
  EXPECT_TRUE(pane.selected.empty());
}

}  // namespace
}  // namespace signatures_view_test
