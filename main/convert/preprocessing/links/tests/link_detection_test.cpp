// Links in converted text: targets made usable, addresses found around a run and cut into its
// parts, parts turned into pieces, and which link a character box belongs to.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "main/convert/preprocessing/links/collect_links.h"
#include "main/convert/preprocessing/links/detect_links.h"
#include "main/convert/preprocessing/links/link_target.h"
#include "main/convert/preprocessing/links/split_text_by_links.h"

namespace link_detection_test {
namespace {

using Converter::Preprocessing::LinkPart;
using Converter::Preprocessing::TextRun;

// The first two targets are completed, the third shows that mailto: is not added twice, and the
// last stays because its capitals do not equal the prefix.
TEST(NormalizeLinkTarget, BareAddressesGetTheirScheme) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"www.example.com", L"http://www.example.com"},
      {L"me@example.org", L"mailto:me@example.org"},
      {L"mailto:me@example.org", L"mailto:me@example.org"},
      {L"http://www.example.com", L"http://www.example.com"},
      // Case-sensitive at the start.
      {L"WWW.EXAMPLE.COM", L"WWW.EXAMPLE.COM"},
  };
  for (const auto& [given, made] : cases) {
    // A copy is needed, since the target is changed in place.
    std::wstring target = given;
    Converter::Preprocessing::NormalizeLinkTarget(target);
    EXPECT_EQ(target, made) << target;
  }
}

TEST(IsWritableLinkTarget, OnlyWebMailAndFileTransferSchemes) {
  for (const wchar_t* yes : {L"http://a.org", L"HTTPS://a.org", L"mailto:me@a.org", L"ftp://a.org/f"}) {
    EXPECT_TRUE(Converter::Preprocessing::IsWritableLinkTarget(yes)) << yes;
  }
  for (const wchar_t* no : {L"javascript:alert(1)", L"file:///etc/passwd", L"data:text/html,x", L"www.a.org", L""}) {
    EXPECT_FALSE(Converter::Preprocessing::IsWritableLinkTarget(no)) << no;
  }
}

TEST(FindWordBreaks, TheWindowIsBoundedByRunsHoldingSpaces) {
  Converter::RunList runs = {TextRun(L"one two", {}), TextRun(L"three", {}), TextRun(L" ", {}), TextRun(L"four", {})};
  runs[2].MarkLineBreak();  // a lone break space is no word break
  EXPECT_TRUE(Converter::IsLoneBreakSpace(runs[2]));
  // Going back from run 3, neither the lone break space nor "three" stops the search, so the
  // window starts at run 0.
  EXPECT_EQ(Converter::FindLastWordBreak(runs, 0, 3, 4), 0u);
  // No run after run 1 counts as a word break, so the end is returned.
  EXPECT_EQ(Converter::FindNextWordBreak(runs, 1, 4), 4u);
  // The break space is left out of the joined text, so words on both sides of a line break meet,
  // as "three" and "four" do here.
  EXPECT_EQ(Converter::Preprocessing::JoinRunTexts(runs, 0, 4, 4), L"one twothreefour");
}

// (start, length, target) of each part.
using Parts = std::vector<std::tuple<int, int, std::wstring>>;

// Copies the parts into tuples that compare by value; the shared pointers themselves would compare
// by address.
Parts PartsOf(const TextRun& run) {
  Parts parts;
  for (const auto& part : run.GetLinks()) parts.emplace_back(part->start, part->length, part->target);
  return parts;
}

// Detection over every run of a line, as the writers call it.
Converter::RunList Detect(const std::vector<std::wstring>& texts) {
  Converter::RunList runs;
  // All runs are added before detection starts, because a run's window can reach the runs after
  // it.
  for (const auto& text : texts) runs.emplace_back(text, Converter::Preprocessing::RunStyle{});
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const std::size_t first = Converter::FindLastWordBreak(runs, 0, i, runs.size());
    const std::size_t last = Converter::FindNextWordBreak(runs, i, runs.size());
    Converter::Preprocessing::DetectLinks(runs, first, last, i, runs.size());
  }
  return runs;
}

// Offsets count from the start of each run, not of the line. In the two-run case the address takes
// 6 to 21 of the joined text: the first run ends at 14 and holds 8 characters of it, the second
// holds the other 7, and both parts carry the full target. Plain stretches have an empty target,
// but a run that no address touches has no parts at all.
TEST(DetectLinks, AddressesBecomePartsOfTheRunsTheyCover) {
  struct Case {
    std::vector<std::wstring> runs;
    std::vector<Parts> parts;
  };
  const Case cases[] = {
      {{L"www.example.com today"}, {{{0, 15, L"http://www.example.com"}, {15, 6, L""}}}},
      {{L"see www.a.org now"}, {{{0, 4, L""}, {4, 9, L"http://www.a.org"}, {13, 4, L""}}}},
      {{L"write me@example.org"}, {{{0, 6, L""}, {6, 14, L"mailto:me@example.org"}}}},
      // Over two runs of different style: both lead to the address.
      {{L"visit www.exam", L"ple.com now"},
       {{{0, 6, L""}, {6, 8, L"http://www.example.com"}}, {{0, 7, L"http://www.example.com"}, {7, 4, L""}}}},
      // A run wholly after the address gets nothing.
      {{L"www.a.org ", L"later"}, {{{0, 9, L"http://www.a.org"}, {9, 1, L""}}, {}}},
      {{L"no address here"}, {{}}},
  };
  for (const Case& c : cases) {
    const auto runs = Detect(c.runs);
    // Has to hold before the loop, which uses one index for both lists.
    ASSERT_EQ(runs.size(), c.parts.size());
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(PartsOf(runs[i]), c.parts[i]) << runs[i].GetText();
  }
}

// The annotation's target differs from the address written in the text, so the result shows which
// of the two was kept.
TEST(DetectLinks, PartsFromAnAnnotationStay) {
  auto annotated = std::make_shared<LinkPart>();
  annotated->start = 0;
  annotated->length = 9;
  annotated->target = L"https://elsewhere.org";
  Converter::RunList runs = {TextRun(L"www.a.org", {}, {annotated})};
  Converter::Preprocessing::DetectLinks(runs, 0, 1, 0, 1);
  EXPECT_EQ(PartsOf(runs[0]), (Parts{{0, 9, L"https://elsewhere.org"}}));
}

TEST(SplitTextByLinks, PiecesFollowTheUsableParts) {
  EXPECT_EQ(Converter::Preprocessing::SplitTextByLinks(L"abc", {}), nullptr);
  const auto part = [](int start, int length, const wchar_t* target) {
    auto made = std::make_shared<LinkPart>();
    made->start = start, made->length = length, made->target = target;
    return made;
  };
  // The text has 9 characters. The part at 4 with length 5 ends exactly there and is used; the one
  // at 7 with length 9 would end at 16 and is skipped, as is the one with a negative start.
  const auto pieces = Converter::Preprocessing::SplitTextByLinks(
      L"see a.org", {part(0, 4, L""), part(-1, 2, L"x"), part(4, 5, L"http://a.org"), part(7, 9, L"past the end")});
  ASSERT_TRUE(pieces);
  const Converter::Preprocessing::LinkPieces expected = {{L"see ", L""}, {L"a.org", L"http://a.org"}};
  EXPECT_EQ(*pieces, expected);
}

TEST(FindLinkForCharacter, MoreThanHalfOfTheBoxIsNeeded) {
  auto link = std::make_shared<Converter::Preprocessing::LinkObject>();
  link->rect = Math::Rectangle(0, 10, 10, 0);
  link->target = L"http://a.org";
  Converter::Preprocessing::LinkRanking ranking;
  // FindLinkForCharacter uses the order of the ranking and not the share, so with a single link
  // the key does not affect the result.
  ranking.emplace(1.0f, link);
  // Exactly half covered: not linked; a little more: linked; no area: nothing.
  EXPECT_EQ(Converter::Preprocessing::FindLinkForCharacter(Math::Rectangle(5, 10, 15, 0), ranking), nullptr);
  // The link spans 0 to 10. A box from 5 to 15 shares 50 of its 100 with it, which is not more
  // than half; this one, from 4 to 14, shares 60.
  EXPECT_EQ(Converter::Preprocessing::FindLinkForCharacter(Math::Rectangle(4, 10, 14, 0), ranking), link);
  // Left equals right and top equals bottom, so the area is 0 and the search ends before dividing
  // by it.
  EXPECT_EQ(Converter::Preprocessing::FindLinkForCharacter(Math::Rectangle(1, 5, 1, 5), ranking), nullptr);
}

}  // namespace
}  // namespace link_detection_test
