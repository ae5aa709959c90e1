#include "common/links/link_patterns.h"

#include <gtest/gtest.h>

#include <thread>

#include "common/text_conversion.h"

namespace Common {
void PrintTo(const LinkPattern::Found& found, std::ostream* out) {
  *out << "{" << found.position << ", " << found.length << "}";
}
}  // namespace Common

namespace link_patterns_test {
namespace {

using Common::LinkPattern;

TEST(LinkPatterns, WholeTextMatches) {
  struct Case {
    const wchar_t* text;
    bool url;
    bool email;
  };
  const Case cases[] = {
      {L"http://www.example.com/", true, false},
      {L"https://example.com/docs/manual.pdf", true, false},
      {L"www.example.com", true, false},
      {L"http:\\\\www.example.com\\docs\\", true, false},
      {L"http://example.com:8080/path?query=1&b=2", true, false},
      {L"http://example.com?query=1", true, false},
      {L"ftp://ftp.example.com/pub/file.zip", true, false},
      {L"file://server/share/file.pdf", true, false},
      {L"file:///C:/docs/file.pdf", true, false},
      {L"telnet://user:secret@host.example.com", true, false},
      {L"http://192.168.0.1/", true, false},
      {L"http://1.2.3.4.5.6/", true, false},
      {L"http://\u00E9t\u00E9.example.com/\u00E9", true, false},
      // Not web addresses as a whole.
      {L"http://user@example.com/", false, false},
      {L"ftp://ftp.example.com/pub/file.zip;type=i", false, false},
      {L"http://www.example.com.", false, false},
      {L"HTTP://www.example.com/", false, false},
      {L"gopher://example.com/", false, false},
      {L"http://192.168.1/", false, false},
      {L"example.com", false, false},
      // E-mail addresses.
      {L"first.second+tag@mail.example.com", false, true},
      {L"mailto:first.second+tag@mail.example.com", false, true},
      {L"john-doe@my-host.example.org", false, true},
      {L"user@localhost", false, false},
      {L"first..second@example.com", false, false},
      {L"Mailto:user@example.com", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Common::WideToUtf8(c.text));
    EXPECT_EQ(Common::GetUrlRegex().Matches(c.text), c.url);
    EXPECT_EQ(Common::GetEmailRegex().Matches(c.text), c.email);
    EXPECT_EQ(Common::GetLinkRegex().Matches(c.text), c.url || c.email);
  }
}

TEST(LinkPatterns, Searches) {
  struct Case {
    const char* name;
    LinkPattern pattern;
    const wchar_t* text;
    std::vector<std::wstring> found;
  };
  const Case cases[] = {
      {"full stop after the address",
       Common::GetUrlRegex(),
       L"See http://www.example.com/docs.",
       {L"http://www.example.com/docs"}},
      {"ftp type suffix left out",
       Common::GetUrlRegex(),
       L"ftp://h.example.com/f.txt;type=a",
       {L"ftp://h.example.com/f.txt"}},
      {"address inside a word",
       Common::GetUrlRegex(),
       L"xxhttp://a.com/ and www.b.org, ok",
       {L"http://a.com/", L"www.b.org"}},
      {"mail and web",
       Common::GetLinkRegex(),
       L"Write to a.b@c.d.com or see https://c.d.com/x!",
       {L"a.b@c.d.com", L"https://c.d.com/x"}},
      {"web address first at one place", Common::GetLinkRegex(), L"www.user@host.com", {L"www.user"}},
      {"mailto prefix kept", Common::GetEmailRegex(), L"(mailto:x@y.com)", {L"mailto:x@y.com"}},
      {"doubled separator", Common::GetEmailRegex(), L"a..b@c.com", {L"b@c.com"}},
      {"failed domain, later address", Common::GetEmailRegex(), L"aa@b, cc@ dd@e.f", {L"dd@e.f"}},
      {"separator before the at sign", Common::GetEmailRegex(), L"ab.@c.com xy@c.com", {L"xy@c.com"}},
      {"letters of other scripts",
       Common::GetLinkRegex(),
       L"\u00C9crire \u00E0 jos\u00E9@ex\u00E4mple.com.",
       {L"jos\u00E9@ex\u00E4mple.com"}},
      {"nothing", Common::GetLinkRegex(), L"plain text, no links @ all.", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::wstring> found;
    const std::wstring text = c.text;
    for (auto hit = c.pattern.Search(text); hit; hit = c.pattern.Search(text, hit->position + hit->length)) {
      found.push_back(text.substr(hit->position, hit->length));
    }
    EXPECT_EQ(found, c.found);
  }
}

TEST(LinkPatterns, LongTextsWithoutAddresses) {
  // Runs that nearly make addresses must neither crash nor be tried at every place.
  for (const std::wstring& text :
       {std::wstring(200000, L'a'), std::wstring(100000, L'a') + L"@" + std::wstring(100000, L'b'),
        L"http://" + std::wstring(100000, L'-'), std::wstring(50000, L'.') + L"@x"}) {
    EXPECT_FALSE(Common::GetLinkRegex().Search(text).has_value());
    EXPECT_FALSE(Common::GetLinkRegex().Matches(text + L"@"));
  }
}

// `unit` repeated after `head` up to `length` characters less `tail`, then `tail`.
std::wstring Repeated(std::wstring head, std::wstring_view unit, std::wstring_view tail, std::size_t length) {
  while (head.size() + unit.size() + tail.size() <= length) head += unit;
  return head += tail;
}

// The forms of address that cost the pattern engine most, as long as an address may be, and one
// of 60,000 characters: each is an address as a whole and is found whole.
TEST(LinkPatterns, LongAddressesUpToTheBound) {
  const std::size_t bound = LinkPattern::kLongestAddress;
  struct Case {
    const char* name;
    std::wstring text;
  };
  const Case cases[] = {
      {"path of 60,000 characters", Repeated(L"https://example.com/", L"docs/", L"file.pdf", 60000)},
      {"path of letters", Repeated(L"http://a/", L"a", L"", bound)},
      {"path of escapes", Repeated(L"http://a/", L"%20/", L"", bound)},
      {"path of every kind", Repeated(L"http://a/", L"a;b/%41&:~#", L"z", bound)},
      {"query", Repeated(L"http://a?", L"a=b&", L"z", bound)},
      {"host of labels", Repeated(L"http://", L"ab.", L"ab", bound)},
      {"host of one-letter labels", Repeated(L"www.", L"a.", L"ab", bound)},
      {"host of hyphens", Repeated(L"http://", L"a-", L"ab", bound)},
      {"separator", Repeated(L"http:", L"//", L"ab", bound)},
      {"ftp user", Repeated(L"ftp://", L"a.%20", L"a@host/", bound)},
      {"file path", Repeated(L"file:///", L"a%20/", L"a", bound)},
      {"e-mail local part", Repeated(L"", L"a.", L"a@b.cd", bound)},
      {"e-mail domain", Repeated(L"mailto:x@", L"a-b.", L"cd", bound)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_LE(c.text.size(), bound);
    EXPECT_TRUE(Common::GetLinkRegex().Matches(c.text));
    EXPECT_EQ(Common::GetLinkRegex().Search(c.text), (LinkPattern::Found{0, c.text.size()}));
    // Within text, after a word.
    const std::wstring inText = L"see " + c.text + L"!";
    EXPECT_EQ(Common::GetLinkRegex().Search(inText), (LinkPattern::Found{4, c.text.size()}));
  }
}

// Text made to make the engine backtrack or give up: every address found is one the pattern
// accepts as a whole, the first begins where the text does, and none reaches past the bound.
TEST(LinkPatterns, HostileTexts) {
  struct Case {
    const char* name;
    std::wstring text;
    std::size_t firstLength;
  };
  const Case cases[] = {
      {"\"www.\" again and again, longer than the bound", Repeated(L"", L"www.kelo/", L"", 200000),
       LinkPattern::kLongestAddress},
      {"path of sub-delimiters, then \"!\"", Repeated(L"http://a/", L"!$&'()*+,;=", L"!", 200000), 9},
      {"address longer than the bound", Repeated(L"http://a/", L"a", L"", 100000), LinkPattern::kLongestAddress},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LinkPattern pattern = Common::GetLinkRegex();
    EXPECT_FALSE(pattern.Matches(c.text));
    std::vector<LinkPattern::Found> found;
    for (auto hit = pattern.Search(c.text); hit; hit = pattern.Search(c.text, hit->position + hit->length)) {
      found.push_back(*hit);
    }
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), (LinkPattern::Found{0, c.firstLength}));
    for (const LinkPattern::Found& hit : found) {
      EXPECT_LE(hit.length, LinkPattern::kLongestAddress);
      EXPECT_TRUE(pattern.Matches(std::wstring_view(c.text).substr(hit.position, hit.length))) << hit.position;
    }
  }
}

TEST(LinkPatterns, FirstUseFromManyThreads) {
  std::vector<std::thread> threads;
  std::atomic<int> matched{0};
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] { matched += Common::GetLinkRegex().Matches(L"www.example.com") ? 1 : 0; });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(matched, 8);
}

TEST(LinkPatterns, FileNameFromUrl) {
  struct Case {
    const wchar_t* address;
    const wchar_t* name;
  };
  const Case cases[] = {
      {L"http://example.com/docs/manual.pdf?version=2", L"manual.pdf"},
      {L"http://example.com/docs/folder/", L"folder"},
      {L"http://example.com", L"example.com"},
      {L"no slash at all", L""},
      {L"C:\\Users\\me\\file.pdf", L"file.pdf"},
      {L"http://example.com/a=b", L"a"},
  };
  for (const Case& c : cases) EXPECT_EQ(Common::GetFileNameFromUrl(c.address), c.name) << Common::WideToUtf8(c.address);
}

}  // namespace
}  // namespace link_patterns_test
