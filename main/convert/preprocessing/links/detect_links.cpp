/*
 * Looks for an address in the joined text of neighbouring runs, so that one split by a change of
 * style is still found whole, and gives the chosen run its share. Each call handles one run and
 * searches its window anew, so a line needs one call per run.
 */
#include "main/convert/preprocessing/links/detect_links.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "common/links/link_patterns.h"
#include "main/convert/preprocessing/links/link_target.h"

namespace Converter::Preprocessing {

namespace {

std::shared_ptr<LinkPart> Part(std::wstring target, std::size_t start, std::size_t length) {
  auto part = std::make_shared<LinkPart>();
  part->target = std::move(target);
  part->start = static_cast<int>(start);
  part->length = static_cast<int>(length);
  return part;
}

}  // namespace

void DetectLinks(RunList& runs, std::size_t first, std::size_t last, std::size_t run, std::size_t end) {
  if (first == end || run >= runs.size()) return;
  try {
    const std::wstring window = JoinRunTexts(runs, first, last, end);
    const std::wstring& text = runs[run].GetText();
    if (text.empty()) return;
    const std::size_t t = window.find(text);
    if (t == std::wstring::npos) return;
    const std::size_t u = t + text.size();
    // t and u bound the run in the window, o and e the address. covered moves along in window
    // offsets; subtracting t turns them into offsets in the run.
    std::size_t covered = t;
    const auto found = Common::GetLinkRegex().Search(window);
    if (!found) return;
    const std::wstring match = window.substr(found->position, found->length);
    const std::size_t o = window.find(match);
    const std::size_t e = o + match.size();
    // Lengths are taken from the match and not from the target, which may have grown by a scheme.
    std::wstring target = match;
    NormalizeLinkTarget(target);
    TextRun::Links parts;
    if (o >= t && o < u) {
      if (covered < o) {
        parts.push_back(Part(L"", covered - t, o - covered));
        covered = o;
      }
      const std::size_t stop = std::min(u, e);
      parts.push_back(Part(target, o - t, stop - covered));
      covered = stop;
    } else if (o < t && e > t) {
      const std::size_t stop = std::min(u, e);
      parts.push_back(Part(target, 0, stop - t));
      covered = stop;
    }
    // The address lies wholly before or after this run, which is then left as it was.
    if (parts.empty()) return;
    if (covered < u) parts.push_back(Part(L"", covered - t, u - covered));
    runs[run].SetLinks(std::move(parts));
  } catch (const std::exception&) {
    // Detection is a help: a run it fails on is written without links.
  }
}

}  // namespace Converter::Preprocessing
