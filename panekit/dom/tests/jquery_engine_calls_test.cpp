// Which engine calls the DOM wrapper makes: all-element operations call once per element in list
// order, and nothing reaches the engine for an element that is gone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "panekit/dom/jquery_object.h"
#include "panekit/engine/tests/mock_html_document.h"

namespace jquery_engine_calls_test {
namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::NiceMock;
using ::testing::Return;

TEST(JqueryEngineCallsTest, AllElementOperationsCallOncePerElementInOrder) {
  const auto document = std::make_shared<NiceMock<PanekitTest::MockHtmlDocument>>();
  ON_CALL(*document, Exists(_)).WillByDefault(Return(true));
  ON_CALL(*document, Select(7, std::string_view("td"))).WillByDefault(Return(std::vector<std::uint64_t>{3, 5, 3}));
  const jquery::object selection("td", jquery::object(Panekit::Engine::Element(document, 7)));
  ASSERT_EQ(selection.size(), 3u);
  {
    InSequence order;
    EXPECT_CALL(*document, SetAttribute(3, std::string_view("title"), std::optional<std::string>("\xc3\xa9")));
    EXPECT_CALL(*document, SetAttribute(5, std::string_view("title"), std::optional<std::string>("\xc3\xa9")));
    EXPECT_CALL(*document, SetAttribute(3, std::string_view("title"), std::optional<std::string>("\xc3\xa9")));
    EXPECT_CALL(*document, SetStyle(3, std::string_view("visibility"), std::string_view("collapse")));
    EXPECT_CALL(*document, SetStyle(5, std::string_view("visibility"), std::string_view("collapse")));
    EXPECT_CALL(*document, SetStyle(3, std::string_view("visibility"), std::string_view("collapse")));
    EXPECT_CALL(*document, SetState(3, 0x40u, 0u));
    EXPECT_CALL(*document, SetState(5, 0x40u, 0u));
    EXPECT_CALL(*document, SetState(3, 0x40u, 0u));
  }
  auto copy = selection;
  copy.attr("title", L"\u00e9").hide().set_state(0x40, 0, false);

  // An element gone from the document is never handed to the engine again.
  ON_CALL(*document, Exists(5)).WillByDefault(Return(false));
  EXPECT_CALL(*document, SetHtml(_, _, _)).Times(2);
  EXPECT_CALL(*document, SetHtml(5, _, _)).Times(0);
  copy.html(L"<b>x</b>");
}

}  // namespace
}  // namespace jquery_engine_calls_test
