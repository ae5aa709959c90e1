#include "main/dialogs/messages/message_markup.h"

namespace Message {

namespace {

// The length of the line break at `at`, 0 when there is none.
std::size_t BreakLength(const std::wstring& text, std::size_t at) {
  switch (text[at]) {
    case L'\r': return at + 1 < text.size() && text[at + 1] == L'\n' ? 2 : 1;
    case L'\n':
    case L'\f':
    case L'\u0085':
    case L'\u2028':
    case L'\u2029': return 1;
    default: return 0;
  }
}

bool EndsInBreak(const std::wstring& text) { return !text.empty() && BreakLength(text, text.size() - 1) != 0; }

}  // namespace

void SplitLines(const std::wstring& text, const std::function<void(const std::wstring&, bool)>& sink) {
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = BreakLength(text, at);
    if (length == 0) {
      ++at;
      continue;
    }
    const std::size_t next = at + length;
    // A break at the very end leaves no line behind it.
    sink(text.substr(start, at - start), next < text.size());
    start = at = next;
  }
  if (start < text.size()) sink(text.substr(start), false);
}

void SplitAndAdd(TextList& list, const std::wstring& text, bool followed) {
  SplitLines(text, [&](const std::wstring& line, bool more) {
    list.push_back(std::make_shared<PlainText>(line));
    if (more) list.push_back(std::make_shared<LineSeparator>());
  });
  if (followed && EndsInBreak(text)) list.push_back(std::make_shared<LineSeparator>());
}

void SplitAndAdd(TextList& list, const std::wstring& text, const std::wstring& target, bool followed) {
  SplitLines(text, [&](const std::wstring& line, bool more) {
    list.push_back(std::make_shared<HyperLink>(line, target));
    if (more) list.push_back(std::make_shared<LineSeparator>());
  });
  if (followed && EndsInBreak(text)) list.push_back(std::make_shared<LineSeparator>());
}

void ParseText(const std::wstring& text, TextList& list) {
  static constexpr std::wstring_view Open = L"{hl}", Middle = L"{hl=";
  std::size_t done = 0;
  while (done < text.size()) {
    // The first "{hl}" decides: when it has no complete form behind it, no later one has.
    const std::size_t open = text.find(Open, done);
    if (open == std::wstring::npos) break;
    const std::size_t middle = text.find(Middle, open + Open.size());
    if (middle == std::wstring::npos) break;
    const std::size_t close = text.find(L'}', middle + Middle.size());
    if (close == std::wstring::npos) break;
    if (open > done) SplitAndAdd(list, text.substr(done, open - done), true);
    const std::wstring linkText = text.substr(open + Open.size(), middle - open - Open.size());
    const std::wstring target = text.substr(middle + Middle.size(), close - middle - Middle.size());
    if (!linkText.empty() || !target.empty()) SplitAndAdd(list, linkText, target, close + 1 < text.size());
    done = close + 1;
  }
  if (done < text.size()) SplitAndAdd(list, text.substr(done));
}

}  // namespace Message
