// Addresses written in plain page text: found under the pointer within the characters of the
// address only (pdftotext -bbox places the words), shown while the hand tool hovers and handed to
// the link opener on a click, web addresses with their scheme and mail addresses with "mailto:".

#include <map>

#include "main/tools/edit/text_link_handler.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "testing/pdftotext_words.h"

namespace text_link_oracle_test {
namespace {

using ContentViewTest::ContentView;
using Platform::Ui::InputKind;

struct LinkView {
  LinkView() {
    pdf = ContentViewTest::WriteContentPdf(
        folder.Path() / "links.pdf", "BT /F1 14 Tf 72 700 Td (see www.example.org and a@b.org) Tj ET",
        "/Font << /F1 5 0 R >>", {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
    view = std::make_unique<ContentView>(pdf, 200);
    if (!view->loaded) return;
    view->view->SetTool(View::DocumentView::kHand);
    const auto pages = KeloTest::PdftotextWords(pdf);
    if (pages.size() == 1)
      for (const auto& word : pages[0]) words[word.text] = word;
  }
  // The client pixel at the middle of a word, or at a fraction of its width.
  Math::IntegerPoint Over(const std::string& text, double fraction = 0.5) {
    const KeloTest::BoxWord& word = words.at(text);
    return view->At(static_cast<float>(word.xMin + (word.xMax - word.xMin) * fraction),
                    792.0f - static_cast<float>((word.yMin + word.yMax) / 2));
  }
  ViewGuiTest::TestHost& Host() { return dynamic_cast<ViewGuiTest::TestHost&>(view->view->GetHost()); }

  KeloTest::ScratchFolder folder;
  std::filesystem::path pdf;
  std::unique_ptr<ContentView> view;
  std::map<std::string, KeloTest::BoxWord> words;
};

Math::Point ToPoint(const Math::IntegerPoint& p) {
  return Math::Point(static_cast<float>(p.x), static_cast<float>(p.y));
}

TEST(TextLinkOracleTest, TheAddressUnderThePointerIsFoundInItsOwnCharacters) {
  KELO_REQUIRE_TOOL("pdftotext");
  LinkView s;
  ASSERT_TRUE(s.view->loaded);
  ASSERT_TRUE(s.words.count("www.example.org") && s.words.count("a@b.org") && s.words.count("see"));
  struct Row {
    const char* word;
    double fraction;
    std::wstring address;
  };
  for (const Row& row :
       {Row{"www.example.org", 0.5, L"http://www.example.org"}, Row{"www.example.org", 0.05, L"http://www.example.org"},
        Row{"a@b.org", 0.5, L"mailto:a@b.org"}, Row{"see", 0.5, L""}, Row{"and", 0.5, L""}}) {
    std::wstring address;
    const bool found = s.view->tools->FindTextLink(ToPoint(s.Over(row.word, row.fraction)), address);
    EXPECT_EQ(found, !row.address.empty()) << row.word;
    EXPECT_EQ(address, row.address) << row.word;
  }
  // The rectangle covers the address's characters as pdftotext places them.
  Tools::TextLinkHandler handler(*s.view->view, s.view->document);
  Math::Rectangle rect;
  ASSERT_EQ(handler.FindLinkAt(ToPoint(s.Over("www.example.org")), rect), L"http://www.example.org");
  const Math::IntegerPoint left = s.Over("www.example.org", 0.0);
  const Math::IntegerPoint right = s.Over("www.example.org", 1.0);
  EXPECT_NEAR(rect.left, left.x, 3);
  EXPECT_NEAR(rect.right, right.x, 3);
  EXPECT_LT(rect.top, rect.bottom);
  // Finding leaves the caret alone.
  EXPECT_FALSE(s.view->tools->IsTextEditing());
}

TEST(TextLinkOracleTest, TheHandToolShowsTheAddressOnHoverAndHandsItToTheOpenerOnAClick) {
  KELO_REQUIRE_TOOL("pdftotext");
  LinkView s;
  ASSERT_TRUE(s.view->loaded);
  ASSERT_TRUE(s.words.count("www.example.org") && s.words.count("a@b.org"));
  s.view->Send(InputKind::MouseMove, s.Over("see"));
  EXPECT_FALSE(s.view->view->IsToolTipVisible());
  s.view->Send(InputKind::MouseMove, s.Over("www.example.org"));
  EXPECT_TRUE(s.view->view->IsToolTipVisible());
  for (const char* word : {"www.example.org", "a@b.org", "see"}) {
    s.view->Send(InputKind::ButtonDown, s.Over(word));
    s.view->Send(InputKind::ButtonUp, s.Over(word));
  }
  EXPECT_EQ(s.Host().opened, (std::vector<std::wstring>{L"http://www.example.org", L"mailto:a@b.org"}));
}

}  // namespace
}  // namespace text_link_oracle_test
