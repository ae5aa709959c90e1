// The page-range panel in a host dialog, the export dialog base's content question over a fake
// analyser, and the move of a dialog's controls.

#include <gtest/gtest.h>

#include "common/text_conversion.h"
#include "main/convert/document_statistics.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/dialogs/convert/convert_to_txt_dialog_view.h"
#include "main/dialogs/convert/export_dialog.h"
#include "main/dialogs/messages/message_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"

namespace export_dialog_test {
namespace {

using Platform::Ui::ControlKind;
using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;
using P = Dialogs::PagesRangeDialog;
using Pages = std::vector<unsigned>;

// A document of ten empty pages, written once.
Core::Document& TenPages() {
  // Function-local statics are destroyed in reverse order, so the folder, made first, outlives the
  // document opened from it. The tests share this one document and must leave it unchanged.
  static KeloTest::ScratchFolder folder;
  static auto document =
      ConverterFixtures::Open(ConverterFixtures::WritePages(folder / "ten.pdf", std::vector<std::string>(10, "")));
  return *document;
}

// Every analysis gives new statistics of `kind`.
class FakeAnalyzer : public Dialogs::ContentAnalyzer {
 public:
  explicit FakeAnalyzer(int kind) : kind_(kind) {}
  Analysis AnalyzeDocument(Core::Document&, const std::vector<unsigned>& pages, bool stopEarly) override {
    // The count tells a new analysis from a reused result, and the pages kept next to it show
    // which selection the dialog asked for.
    ++analyses;
    lastPages = pages;
    EXPECT_TRUE(stopEarly);
    // A new object on each call lets a test compare pointers to see whether the dialog analysed
    // again.
    return {std::make_shared<Converter::DocumentAnalyzer::DocumentStatistics>(), kind_};
  }
  void SetUseOcr(Converter::DocumentAnalyzer::DocumentStatistics& statistics, bool useOcr) override {
    statistics.ocr = useOcr;
  }
  int analyses = 0;
  Pages lastPages;

 private:
  int kind_;
};

// The host's own controls start at y 110, which leaves the upper part of the dialog free for the
// panel.
Platform::Ui::DialogTemplate HostTemplate() {
  Platform::Ui::DialogTemplate layout;
  layout.width = 219;
  layout.height = 160;
  layout.controls = {
      {7001, ControlKind::RadioButton, L"Same folder", 8, 110, 100, 10},
      {Ok, ControlKind::DefaultPushButton, L"OK", 107, 140, 50, 15},
      {Cancel, ControlKind::PushButton, L"Cancel", 164, 140, 50, 15},
  };
  return layout;
}

// A host that places the panel at its top as the page dialogs do.
class Host : public Dialogs::ExportDialog {
 public:
  // Page numbers are zero-based here, so the default of 3 is the fourth page and the panel's first
  // selection is {3}.
  Host(Dialogs::ContentAnalyzer* analyzer, bool allPages, int currentPage = 3)
      : Dialogs::ExportDialog(TenPages(), currentPage, HostTemplate(), P::ListHintId, analyzer), allPages_(allPages) {}

 protected:
  void OnInitDialog() override {
    Dialogs::ExportDialog::OnInitDialog();
    // This runs only when the dialog is opened with DoModal. Tests that read a host without
    // opening it call CreateRangeControl themselves.
    CreateRangeControl(0, 0, allPages_);
  }

 private:
  bool allPages_;
};

Pages AllTen() { return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}; }

TEST(PagesRangePanelTest, TypedRangesGiveThePagesInTheOrderWritten) {
  Host host(nullptr, true);
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog&) {
    P& panel = host.RangePanel();
    panel.Click(P::RangeChoiceId);
    EXPECT_TRUE(panel.IsItemEnabled(P::RangeTextId));
    // The text counts pages from 1, the result from 0. "3-" runs to the last of the ten pages,
    // "1-3,2" keeps its order and its repeated page, and "010" is decimal ten, not octal. One bad
    // part empties the whole result, as in "5,". 4294967297 is 2^32 + 1 and would wrap to page 1
    // in 32 bits, so it has to give nothing.
    const struct {
      const wchar_t* text;
      Pages pages;
    } cases[] = {
        {L"1, 5-7", {0, 4, 5, 6}},
        {L"3-", {2, 3, 4, 5, 6, 7, 8, 9}},
        {L"1-3,2", {0, 1, 2, 1}},
        {L" 2 - 4 ", {1, 2, 3}},
        {L"010", {9}},
        {L"8-3", {}},
        {L"0", {}},
        {L"11", {}},
        {L"5,", {}},
        {L",5", {}},
        {L"1 2", {}},
        {L"a", {}},
        {L"", {}},
        {L"4294967297", {}},
    };
    for (const auto& c : cases) {
      panel.SetItemText(P::RangeTextId, c.text);
      EXPECT_EQ(host.GetPageRange(), c.pages) << Common::WideToUtf8(c.text);
    }
    // Typing is the change notification: the selection follows each key.
    panel.SetItemText(P::RangeTextId, L"");
    // The keys arrive one at a time, so the text passes through "2" and "2-" before it is "2-3".
    // Only the final selection is checked.
    for (char32_t c : std::u32string(U"2-3")) EXPECT_TRUE(panel.TypeInItem(P::RangeTextId, c));
    EXPECT_EQ(panel.Selection(), (Pages{1, 2}));
    host.Click(Ok);
  });
  EXPECT_EQ(host.DoModal(), Ok);
  // The range is read again after the dialog has closed, as a caller does once DoModal returns.
  EXPECT_EQ(host.GetPageRange(), (Pages{1, 2}));
}

TEST(PagesRangePanelTest, ChoicesGiveTheirPagesAndLeavingTheRangeEmptiesAndDisablesItsText) {
  Host host(nullptr, true);
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    P& panel = host.RangePanel();
    EXPECT_TRUE(panel.IsChecked(P::CurrentPageId));
    EXPECT_EQ(panel.Selection(), (Pages{3}));
    EXPECT_FALSE(panel.IsItemEnabled(P::RangeTextId));
    EXPECT_EQ(panel.ItemText(P::GroupId), L"Range");
    EXPECT_EQ(panel.ItemText(P::RangeChoiceId), L"Page range:");
    const struct {
      int id;
      Pages pages;
    } choices[] = {{P::AllPagesId, AllTen()}, {P::FirstPageId, {0}}, {P::LastPageId, {9}}, {P::CurrentPageId, {3}}};
    // Each round first enters "5-6", so that leaving the range choice has a text to clear and a
    // selection to replace.
    for (const auto& choice : choices) {
      panel.Click(P::RangeChoiceId);
      panel.SetItemText(P::RangeTextId, L"5-6");
      EXPECT_EQ(host.GetPageRange(), (Pages{4, 5}));
      panel.Click(choice.id);
      EXPECT_EQ(panel.ItemText(P::RangeTextId), L"") << choice.id;
      EXPECT_FALSE(panel.IsItemEnabled(P::RangeTextId)) << choice.id;
      EXPECT_EQ(host.GetPageRange(), choice.pages) << choice.id;
    }
    // Back to the range: it starts from an empty text, so nothing is chosen until the user types.
    panel.Click(P::RangeChoiceId);
    // An empty selection here also shows that the earlier "5-6" is not brought back.
    EXPECT_TRUE(host.GetPageRange().empty());
    // The host's own radio buttons are a group of their own.
    d.Click(7001);
    // Clicking the host's radio button must not clear the check inside the panel.
    EXPECT_TRUE(panel.IsChecked(P::RangeChoiceId));
    d.Click(Cancel);
  });
  EXPECT_EQ(host.DoModal(), Cancel);
}

TEST(PagesRangePanelTest, SizesFollowTheScreenResolutionAndTheCompactFormIsLower) {
  // The sizes grow with dpi / 96 and fractions are dropped: at 120 dpi 326 becomes 407.5 and then
  // 407, and 135 becomes 168.75 and then 168. At 144 dpi 135 becomes 202.5 and then 202.
  const struct {
    int dpi;
    P::Sizes sizes;
  } cases[] = {{96, {326, 160, 135}}, {120, {407, 200, 168}}, {144, {489, 240, 202}}};
  for (const auto& c : cases) {
    const P::Sizes sizes = P::SizesFor(c.dpi, c.dpi);
    EXPECT_EQ(sizes.width, c.sizes.width) << c.dpi;
    EXPECT_EQ(sizes.fullHeight, c.sizes.fullHeight) << c.dpi;
    EXPECT_EQ(sizes.compactHeight, c.sizes.compactHeight) << c.dpi;
  }
  Host full(nullptr, true), compact(nullptr, false);
  // Neither host is opened. Creating the panel is enough to read its geometry.
  full.CreateRangeControl(0, 0, true);
  compact.CreateRangeControl(0, 0, false);
  const P::Sizes& screen = P::ScreenSizes();
  // The panel sits at 0, 0, so the bottom and right of its rectangle equal its height and width.
  // The expected values come from ScreenSizes, which keeps the test independent of the resolution
  // it runs at.
  EXPECT_EQ(full.ItemRect(P::TemplateId).bottom, screen.fullHeight);
  EXPECT_EQ(compact.ItemRect(P::TemplateId).bottom, screen.compactHeight);
  EXPECT_EQ(compact.ItemRect(P::TemplateId).right, screen.width);
  P& a = full.RangePanel();
  P& b = compact.RangePanel();
  EXPECT_FALSE(b.IsItemVisible(P::AllPagesId));
  const Math::RECT group = a.ItemRect(P::GroupId), compactGroup = b.ItemRect(P::GroupId);
  EXPECT_EQ(compactGroup.top, group.top);
  EXPECT_EQ(compactGroup.right - compactGroup.left, group.right - group.left);
  // The compact group keeps its top and its width and loses height at the bottom only. The
  // controls that stay move up by CompactShift, into the space of the hidden choices, and keep
  // their left edge.
  EXPECT_EQ(compactGroup.bottom, group.bottom - P::CompactGroupShrink);
  for (int id : {P::CurrentPageId, P::RangeChoiceId, P::RangeTextId, P::HintId}) {
    EXPECT_EQ(b.ItemRect(id).top, a.ItemRect(id).top - P::CompactShift) << id;
    EXPECT_EQ(b.ItemRect(id).left, a.ItemRect(id).left) << id;
  }
  // A caption replaces "Range".
  Host from(nullptr, false);
  from.CreateRangeControl(0, 0, false, L"From");
  EXPECT_EQ(from.RangePanel().ItemText(P::GroupId), L"From");
}

TEST(ExportDialogTest, TheContentNoticeFollowsTheKindTheOcrRequestAndTheAnswer) {
  // Closed stands for dismissing the notice without choosing, the one answer that stops the
  // export.
  enum Answer { WithOcr, WithoutOcr, Closed };
  for (int kind = 0; kind <= 4; ++kind) {
    for (bool requested : {false, true}) {
      for (Answer answer : {WithOcr, WithoutOcr, Closed}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << " requested " << requested << " answer " << answer);
        FakeAnalyzer analyzer(kind);
        Host host(&analyzer, true);
        host.CreateRangeControl(0, 0, true);
        // Kind 0 has nothing to ask about, and a user who already requested OCR is not asked
        // either. The other combinations show the notice.
        const bool notice = kind != 0 && !requested;
        KeloTest::ScriptedResponder responder;
        std::wstring shown;
        // The reply is queued only where a notice is due, and Remaining() below then proves that
        // it was used.
        if (notice) {
          responder.Dialog([&](Platform::Ui::Dialog& d) {
            // The cast to a reference throws std::bad_cast if another kind of dialog comes up. The
            // text is copied out because it is checked after the notice has closed.
            shown = dynamic_cast<Message::Dialog&>(d).Text();
            EXPECT_EQ(d.Title(), L"Kelo PDF 5");
            if (answer == Closed) {
              d.EndDialog(Message::Id::Cancel);
            } else {
              // Yes converts with OCR, Ok goes on without it.
              d.Click(answer == WithOcr ? Message::Id::Yes : Message::Id::Ok);
            }
          });
        }
        EXPECT_FALSE(host.GetDocumentStatistics());
        const bool goOn = host.ConfirmContent(requested, L"Word");
        EXPECT_EQ(responder.Remaining(), 0u);
        EXPECT_EQ(goOn, !(notice && answer == Closed));
        // The statistics are there even after a closed notice, since the analysis runs before the
        // question. The assertion stops the test before the next line would dereference a null
        // pointer.
        ASSERT_TRUE(host.GetDocumentStatistics());
        // The flag is set by the request itself or by the Yes answer. With kind 0 and no request
        // it stays false.
        EXPECT_EQ(host.GetDocumentStatistics()->ocr, requested || (notice && answer == WithOcr));
        EXPECT_EQ(analyzer.lastPages, (Pages{3}));
        if (notice) {
          // Kinds 1 and 2 share the wording about images, 3 and 4 the one that names the target
          // passed to ConfirmContent.
          const wchar_t* expected = kind <= 2 ? L"contains only images" : L"editable in the Word file";
          EXPECT_NE(shown.find(expected), std::wstring::npos) << Common::WideToUtf8(shown);
        }
      }
    }
  }
}

TEST(ExportDialogTest, AnUnchangedRangeIsNotAnalysedAgainAndAChangedOneIs) {
  // Kind 0 raises no notice, so this test needs no scripted reply.
  FakeAnalyzer analyzer(0);
  Host host(&analyzer, true);
  host.CreateRangeControl(0, 0, true);
  EXPECT_TRUE(host.ConfirmContent(false, L"Word"));
  const auto first = host.GetStatistics();
  // The range is the same but OCR is now requested: the count stays at 1 and the flag is changed
  // on the statistics already held.
  EXPECT_TRUE(host.ConfirmContent(true, L"Word"));
  EXPECT_EQ(analyzer.analyses, 1);
  EXPECT_EQ(host.GetStatistics(), first);
  EXPECT_TRUE(first->ocr);
  host.RangePanel().Click(P::AllPagesId);
  EXPECT_TRUE(host.ConfirmContent(false, L"Word"));
  EXPECT_EQ(analyzer.analyses, 2);
  EXPECT_EQ(analyzer.lastPages, AllTen());
  EXPECT_NE(host.GetStatistics(), first);
  // The caller's reference outlives the dialog.
  std::shared_ptr<Dialogs::ExportDialog::Statistics> kept;
  {
    Host other(&analyzer, true);
    other.CreateRangeControl(0, 0, true);
    other.ConfirmContent(false, L"Word");
    kept = other.GetDocumentStatistics();
  }
  // A count of 1 shows that the destroyed dialog gave up its share and that the analyser, still
  // alive, holds none.
  EXPECT_EQ(kept.use_count(), 1);
  // Without an analyser the export goes on with no statistics.
  Host plain(nullptr, true);
  plain.CreateRangeControl(0, 0, true);
  EXPECT_TRUE(plain.ConfirmContent(false, L"Word"));
  EXPECT_FALSE(plain.GetStatistics());
}

TEST(ExportDialogTest, OffsetChildWindowsMovesEveryControlHiddenOnesTooWithoutClamping) {
  Host host(nullptr, true);
  // A control with id 0 and a hidden one are included because a move that picks controls by id or
  // by visibility would miss them.
  host.AddControl({0, ControlKind::Static, L"no id"}, {10, 20, 60, 30});
  host.ShowItem(7001, false);
  const int ids[] = {0, 7001, Ok, Cancel};
  std::map<int, Math::RECT> before;
  for (int id : ids) before[id] = host.ItemRect(id);
  const Math::RECT frame = host.WindowRect();
  // The offsets add up: after the third step the totals are -495 and -593, far enough to push
  // controls to negative coordinates, where clamping would show.
  const struct { int dx, dy; } offsets[] = {{0, 0}, {5, 7}, {-500, -600}};
  int totalX = 0, totalY = 0;
  for (const auto& offset : offsets) {
    host.OffsetChildWindows(offset.dx, offset.dy);
    totalX += offset.dx, totalY += offset.dy;
    for (int id : ids) {
      const Math::RECT r = host.ItemRect(id);
      EXPECT_EQ(r.left, before[id].left + totalX) << id;
      EXPECT_EQ(r.top, before[id].top + totalY) << id;
      EXPECT_EQ(r.right - r.left, before[id].right - before[id].left) << id;
      EXPECT_EQ(r.bottom - r.top, before[id].bottom - before[id].top) << id;
    }
  }
  EXPECT_FALSE(host.IsItemVisible(7001));
  // Only the size of the frame is compared. The controls move inside a window that keeps its
  // dimensions.
  const Math::RECT after = host.WindowRect();
  EXPECT_EQ(after.right - after.left, frame.right - frame.left);
  EXPECT_EQ(after.bottom - after.top, frame.bottom - frame.top);
}

TEST(ExportDialogTest, TheTextDialogAsksAboutOcrThroughItsBase) {
  KeloTest::ScratchFolder folder;
  FakeAnalyzer analyzer(Dialogs::ContentAnalyzer::OnlyImages);
  // The path only names a source for the controller. No file is written there.
  Dialogs::ConvertToTxtDialog controller(Platform::FromPath(folder / "Scan.pdf"), L"Scan.pdf", L"", 2, {L"None"},
                                         Dialogs::ExportPrompts::Program());
  Dialogs::ConvertToTxtDialogView view(TenPages(), 2, controller, &analyzer);
  KeloTest::ScriptedResponder responder;
  // The replies are used in the order they are queued: the text dialog first, then one notice for
  // each click on OK.
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    // The box starts checked. Clearing it is what makes the notice appear, as a requested OCR
    // would skip it.
    d.Click(Dialogs::ConvertToTxtDialog::OcrCheckId);
    EXPECT_FALSE(d.IsChecked(Dialogs::ConvertToTxtDialog::OcrCheckId));
    d.Click(Ok);  // the notice is closed: the dialog stays
    EXPECT_TRUE(d.IsRunning());
    d.Click(Ok);  // "Convert with OCR"
  });
  responder.Dialog([](Platform::Ui::Dialog& d) { d.EndDialog(Message::Id::Cancel); });
  responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(Message::Id::Yes); });
  EXPECT_EQ(view.DoModal(), Ok);
  // Both clicks on OK work with the same page range, so the second reuses the first analysis.
  EXPECT_EQ(analyzer.analyses, 1);
  // The Yes in the notice reaches the controller although the check box was cleared.
  EXPECT_TRUE(controller.GetUseOcr());
  EXPECT_TRUE(view.GetDocumentStatistics()->ocr);
  EXPECT_EQ(controller.GetPageIndices(), (std::vector<int>{2}));
}

}  // namespace
}  // namespace export_dialog_test
