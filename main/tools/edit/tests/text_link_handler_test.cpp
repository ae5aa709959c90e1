// Which address a word of page text holds, as the view opens it: web addresses with their scheme,
// mail addresses with "mailto:" once, nothing that the link opener would refuse.

#include <gtest/gtest.h>

#include <string>

#include "main/tools/edit/text_link_handler.h"

namespace text_link_handler_test {
namespace {

TEST(TextLinkHandlerTest, AWordGivesTheAddressTheOpenerTakes) {
  struct Row {
    std::wstring word;
    std::wstring address;
    std::size_t position;
  };
  const Row rows[] = {
      {L"www.example.org", L"http://www.example.org", 0},
      {L"(https://example.org/a)", L"https://example.org/a", 1},
      {L"a@b.org", L"mailto:a@b.org", 0},
      {L"mailto:a@b.org", L"mailto:a@b.org", 0},
      // The web address wins over a mail address in the same word.
      {L"a@b.org,www.example.org", L"http://www.example.org", 8},
      // Addresses the link opener does not open are no links.
      {L"ftp://example.org/file", L"", 0},
      {L"file:///etc/passwd", L"", 0},
      {L"example", L"", 0},
  };
  for (const Row& row : rows) {
    std::size_t position = 0;
    std::size_t length = 0;
    EXPECT_EQ(Tools::TextLinkHandler::FindAddress(row.word, position, length), row.address);
    if (!row.address.empty()) {
      EXPECT_EQ(position, row.position) << std::string(row.word.begin(), row.word.end());
    }
  }
}

}  // namespace
}  // namespace text_link_handler_test
