// The recent documents pane's window, made after documents were opened: the recent-file list it
// reads then holds them too, and each shows once, in the band of open documents.

#include <gtest/gtest.h>

#include "main/panes/lists/tests/recent_documents_fixture.h"
#include "platform/ui/scroll_view_window.h"

namespace recent_documents_window_test {
namespace {

using RecentDocumentsTest::RecentDocumentsViewTest;
using RecentDocumentsTest::Which;

TEST_F(RecentDocumentsViewTest, ADocumentOpenedBeforeTheWindowShowsOnceInTheUpperBand) {
  const std::wstring open = Document("Café.pdf");
  const std::wstring closed = Document("Документы.pdf");
  recentFiles_ = {open, closed};
  view_.AddOpenDocument(open);
  view_.Window();
  EXPECT_EQ(Paths(Which::Open), std::vector<std::wstring>{open});
  EXPECT_EQ(Paths(Which::Recent), std::vector<std::wstring>{closed});
  // Closed, it goes down to the lower band, once.
  view_.AddRecentDocument(open);
  EXPECT_TRUE(Paths(Which::Open).empty());
  EXPECT_EQ(Paths(Which::Recent), (std::vector<std::wstring>{closed, open}));
}

}  // namespace
}  // namespace recent_documents_window_test
