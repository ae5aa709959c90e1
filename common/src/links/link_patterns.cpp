#include "common/links/link_patterns.h"

#include <locale>

#include "links/compiled_link_pattern.h"

namespace Common {

namespace {

// The productions of the grammar, as Perl-syntax pieces. Single characters of one production
// are joined into one class: their order does not change what matches. A run of single
// characters and escapes is written as a repeated class between escapes rather than as a
// repeated choice: both match the same texts and try their ends in the same order (the longest
// first), but the engine walks a repeated class without keeping a state per character, so long
// paths do not run it out of memory.
struct Grammar {
  std::wstring email;
  std::wstring url;

  Grammar() {
    const std::wstring atom = L"[[:alnum:]]+";
    const std::wstring local = atom + L"(?:[._+\\-]" + atom + L")*";
    const std::wstring label = atom + L"(?:-" + atom + L")*";
    const std::wstring address = local + L"@" + label + L"(?:\\." + label + L")+";
    email = L"(?:mailto:)?" + address;

    const std::wstring hex = L"[[:digit:]A-Fa-f]";
    const std::wstring escape = L"%" + hex + hex;
    // unreserved: alpha, digit, safe ($ - _ . +) or extra (! * ' ( ) ,).
    const std::wstring unreserved = L"[:alpha:][:digit:]$\\-_.+!*'(),";
    // Any number of uchar (unreserved or escape) or of the single characters `others`.
    const auto run = [&](const std::wstring& others) {
      const std::wstring single = L"[" + unreserved + others + L"]*";
      return single + L"(?:" + escape + single + L")*";
    };
    const std::wstring slash = L"[/\\\\]";
    const std::wstring slashes = L"/\\\\";
    const std::wstring user = run(L";?&=");
    const std::wstring digits = L"[[:digit:]]+";
    const std::wstring hostnumber =
        L"(?:" + digits + L"\\.){3}" + digits + L"(?:\\." + digits + L"\\." + digits + L")?";
    // An alpha, then alnum, each hyphen followed by an alnum.
    const std::wstring toplabel = L"[[:alpha:]][[:alnum:]]*(?:-[[:alnum:]]+)*";
    const std::wstring domainlabel = L"(?:[[:alnum:]]|[[:alnum:]][[:alnum:]\\-]*[[:alnum:]])";
    const std::wstring hostname = L"(?:" + domainlabel + L"\\.)*" + toplabel;
    const std::wstring host = L"(?:" + hostname + L"|" + hostnumber + L")";
    const std::wstring hostport = host + L"(?::" + digits + L")?";
    const std::wstring login = L"(?:" + user + L"(?::" + user + L")?@)?" + hostport;
    const std::wstring separator = L":(?://|\\\\\\\\)+";
    // fpath: fsegments (uchar or ? : @ & = # ~) between slashes.
    const std::wstring fpath = run(L"?:@&=#~" + slashes);
    const std::wstring ftpurl = L"ftp" + separator + login + L"(?:" + slash + fpath + L"(?:;type=[AIDaid])?)?";
    const std::wstring fileurl = L"file" + separator + L"(?:" + host + L"|localhost)?" + slash + fpath;
    // hsegment: uchar or ; : @ & = # ~; hpath: hsegments between slashes.
    const std::wstring hsegment = run(L";:@&=#~");
    const std::wstring hpath = run(L";:@&=#~" + slashes);
    const std::wstring httpurl =
        L"(?:https?" + separator + L"|www\\.)" + hostport + L"(?:" + slash + hpath + L")?(?:\\?" + hsegment + L")?";
    const std::wstring telneturl = L"telnet" + separator + login + slash + L"?";
    url = L"(?:" + httpurl + L"|" + telneturl + L"|" + fileurl + L"|" + ftpurl + L")[[:alnum:]/\\\\]";
  }
};

// Letters and digits of every script: the classes come from a UTF-8 locale when the system has
// one, else from the global locale.
std::locale ClassificationLocale() {
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    try {
      return std::locale(std::locale(), name, std::locale::ctype);
    } catch (const std::runtime_error&) {}
  }
  return std::locale();
}

std::shared_ptr<const boost::wregex> Compile(const std::wstring& pattern, const std::locale& locale) {
  auto regex = std::make_shared<boost::wregex>();
  regex->imbue(locale);
  regex->assign(pattern, boost::regex::perl);
  return regex;
}

struct Patterns {
  LinkPattern email;
  LinkPattern url;
  LinkPattern link;
};

// Compiled on first use; safe when the first uses come from several threads.
const Patterns& ThePatterns() {
  static const Patterns patterns = [] {
    const Grammar grammar;
    const std::locale locale = ClassificationLocale();
    const auto email = Compile(grammar.email, locale);
    const auto url = Compile(grammar.url, locale);
    // Whole-text forms end at the end of the text, so that a search from the start answers them:
    // the engine's own whole-text match keeps far more state and runs out of it on long texts.
    const auto whole = [&](const std::wstring& pattern) { return Compile(L"(?:" + pattern + L")\\z", locale); };
    const auto wholeEmail = whole(grammar.email);
    const auto wholeUrl = whole(grammar.url);
    const auto wholeLink = whole(L"(?:" + grammar.url + L")|(?:" + grammar.email + L")");
    using Compiled = LinkPattern::Compiled;
    return Patterns{LinkPattern(std::make_shared<const Compiled>(Compiled{nullptr, email, wholeEmail, locale})),
                    LinkPattern(std::make_shared<const Compiled>(Compiled{url, nullptr, wholeUrl, locale})),
                    LinkPattern(std::make_shared<const Compiled>(Compiled{url, email, wholeLink, locale}))};
  }();
  return patterns;
}

}  // namespace

LinkPattern GetEmailRegex() { return ThePatterns().email; }

LinkPattern GetUrlRegex() { return ThePatterns().url; }

LinkPattern GetLinkRegex() { return ThePatterns().link; }

std::wstring GetFileNameFromUrl(const std::wstring& address) {
  constexpr std::wstring_view kNotInName = L"\\/:?\"<>|=";
  const auto allowed = [&](wchar_t c) { return kNotInName.find(c) == std::wstring_view::npos; };
  // The last slash or backslash with an allowed character after it.
  for (std::size_t at = address.find_last_of(L"/\\"); at != std::wstring::npos;
       at = at == 0 ? std::wstring::npos : address.find_last_of(L"/\\", at - 1)) {
    if (at + 1 < address.size() && allowed(address[at + 1])) {
      std::size_t end = at + 1;
      while (end < address.size() && allowed(address[end])) ++end;
      return address.substr(at + 1, end - at - 1);
    }
  }
  return {};
}

}  // namespace Common
