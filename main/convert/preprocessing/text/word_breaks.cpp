#include "main/convert/preprocessing/text/word_breaks.h"

namespace Converter {

bool IsLoneBreakSpace(const Preprocessing::TextRun& run) { return run.IsLineBreak() && run.GetText() == L" "; }

bool IsWordBreakRun(const Preprocessing::TextRun& run) {
  return run.GetText().find(L' ') != std::wstring::npos && !IsLoneBreakSpace(run);
}

std::size_t FindWordBreakFrom(const RunList& runs, std::size_t from, std::size_t end) {
  for (std::size_t at = from; at < end && at < runs.size(); ++at) {
    if (IsWordBreakRun(runs[at])) return at;
  }
  return end;
}

std::size_t FindLastWordBreak(const RunList& runs, std::size_t first, std::size_t last, std::size_t end) {
  std::size_t result = first;
  for (std::size_t at = first; at != last && at != end && at < runs.size(); ++at) {
    if (IsWordBreakRun(runs[at])) result = at;
  }
  return result;
}

std::size_t FindNextWordBreak(const RunList& runs, std::size_t run, std::size_t end) {
  const std::size_t start = run == end ? run : run + 1;
  const std::size_t found = FindWordBreakFrom(runs, start, end);
  return found != end ? found + 1 : end;
}

namespace Preprocessing {

std::wstring JoinRunTexts(const RunList& runs, std::size_t first, std::size_t last, std::size_t end) {
  std::wstring text;
  for (std::size_t at = first; at != last && at != end && at < runs.size(); ++at) {
    if (!IsLoneBreakSpace(runs[at])) text += runs[at].GetText();
  }
  return text;
}

}  // namespace Preprocessing

}  // namespace Converter
