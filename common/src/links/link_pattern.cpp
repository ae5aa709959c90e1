#include "common/links/link_pattern.h"

#include <algorithm>
#include <array>
#include <locale>

#include "links/compiled_link_pattern.h"

namespace Common {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool StartsWith(std::wstring_view text, std::size_t at, std::wstring_view prefix) {
  return text.substr(at, prefix.size()) == prefix;
}

// Where a web address can begin: at one of its schemes or at "www.".
bool CanStartUrl(std::wstring_view text, std::size_t at) {
  const wchar_t first = text[at];
  if (first != L'h' && first != L'w' && first != L't' && first != L'f') return false;
  static constexpr std::array<std::wstring_view, 5> kStarts = {L"http", L"www.", L"telnet", L"file", L"ftp"};
  for (std::wstring_view start : kStarts) {
    if (StartsWith(text, at, start)) return true;
  }
  return false;
}

bool IsSeparator(wchar_t c) { return c == L'.' || c == L'_' || c == L'+' || c == L'-'; }

// An attempt to match `pattern` starting exactly at `at`, reading at most the longest address
// past it: the length matched, or kNone. So an attempt costs time in proportion to that bound,
// not to the rest of the text. Should the engine give up on an attempt (it limits its memory and
// work), the attempt is made again on half as much text: what it then finds is an address, and a
// given-up attempt is never taken for "no address here".
std::size_t MatchAt(const boost::wregex& pattern, std::wstring_view text, std::size_t at) {
  const auto flags = boost::match_continuous | (at > 0 ? boost::match_prev_avail : boost::match_default);
  boost::match_results<std::wstring_view::const_iterator> match;
  for (std::size_t window = std::min(text.size() - at, LinkPattern::kLongestAddress); window > 0; window /= 2) {
    try {
      const auto start = text.begin() + static_cast<std::ptrdiff_t>(at);
      if (boost::regex_search(start, start + static_cast<std::ptrdiff_t>(window), match, pattern, flags)) {
        return static_cast<std::size_t>(match.length(0));
      }
      return kNone;
    } catch (const std::runtime_error&) {}
  }
  return kNone;
}

// The e-mail candidates of a search. An address's local part is a run of letters, digits and
// . _ + - that begins and ends with a letter or digit, holds no two separators in a row and is
// followed by "@"; what follows the "@" decides the rest alone. So each run is scanned once, and
// an "@" whose domain failed once is not tried again.
class EmailCandidates {
 public:
  EmailCandidates(std::wstring_view text, const std::ctype<wchar_t>& classes) : text_(text), classes_(classes) {}

  // Whether an address's local part can begin at `start` (positions asked in rising order).
  bool CanStartAt(std::size_t start) {
    if (start >= text_.size() || !IsAlnum(text_[start])) return false;
    if (start >= runEnd_) Scan(start);
    return runEnd_ < text_.size() && text_[runEnd_] == L'@' && runEnd_ != failedAt_ && start >= firstValid_ &&
           IsAlnum(text_[runEnd_ - 1]);
  }
  // The "@" of the run last asked about failed.
  void Failed() { failedAt_ = runEnd_; }

 private:
  bool IsAlnum(wchar_t c) const {
    // ASCII letters and digits are the same in every locale; the facet is asked for the rest.
    if (c < 0x80) return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
    return classes_.is(std::ctype_base::alnum, c);
  }
  bool IsLocalCharacter(wchar_t c) const { return IsAlnum(c) || IsSeparator(c); }

  void Scan(std::size_t start) {
    // A local part that holds two separators in a row cannot start before the second.
    firstValid_ = start;
    std::size_t at = start;
    for (; at < text_.size() && IsLocalCharacter(text_[at]); ++at) {
      if (at > start && IsSeparator(text_[at]) && IsSeparator(text_[at - 1])) firstValid_ = at;
    }
    runEnd_ = at;
  }

  std::wstring_view text_;
  const std::ctype<wchar_t>& classes_;
  std::size_t runEnd_ = 0;
  std::size_t firstValid_ = 0;
  std::size_t failedAt_ = kNone;
};

}  // namespace

bool LinkPattern::Matches(std::wstring_view text) const {
  if (text.size() > kLongestAddress) return false;
  try {
    // With a place for the match: without one the engine may stop at any match rather than the
    // first, which keeps more state.
    boost::match_results<std::wstring_view::const_iterator> match;
    return boost::regex_search(text.begin(), text.end(), match, *compiled_->whole, boost::match_continuous);
  } catch (const std::runtime_error&) {
    // Not met within the bound (the tests try the costliest forms of address at the bound).
    return false;
  }
}

std::optional<LinkPattern::Found> LinkPattern::Search(std::wstring_view text, std::size_t from) const {
  const auto& classes = std::use_facet<std::ctype<wchar_t>>(compiled_->locale);
  EmailCandidates plain(text, classes);
  for (std::size_t at = from; at < text.size(); ++at) {
    if (compiled_->url && CanStartUrl(text, at)) {
      if (const std::size_t length = MatchAt(*compiled_->url, text, at); length != kNone) return Found{at, length};
    }
    if (!compiled_->email) continue;
    const bool prefixed = text[at] == L'm' && StartsWith(text, at, L"mailto:");
    bool candidate = plain.CanStartAt(at);
    if (prefixed) {
      // Rare enough to scan on its own.
      EmailCandidates afterPrefix(text, classes);
      candidate = candidate || afterPrefix.CanStartAt(at + 7);
    }
    if (!candidate) continue;
    if (const std::size_t length = MatchAt(*compiled_->email, text, at); length != kNone) return Found{at, length};
    if (!prefixed) plain.Failed();
  }
  return std::nullopt;
}

}  // namespace Common
