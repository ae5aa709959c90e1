/*
 * Turns positioned lines into text rows. The lines collect in one ordered set, which the later
 * steps edit in place: grouping replaces side-by-side lines with one merged line and indents the
 * others, and only then are vertical gaps filled with empty lines. That order matters, because
 * gaps are measured between neighbours in the set, and members of an unmerged row would count as
 * neighbours. y grows upwards throughout. Call Run once, after the objects are added: a second run
 * would indent the same text again.
 */
#include "main/convert/text/page_text_layout.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace Converter::TxtConverter {

namespace {

// Bounds what one gap may add, so that a stray line far off the page cannot make a line of
// millions of spaces or a page of millions of blank lines.
constexpr int kMaxRun = 4096;

float Height(const TextLine& line) { return line.rect.top - line.rect.bottom; }

// Member m overlaps candidate c horizontally.
bool Overlaps(const TextLine& m, const TextLine& c) {
  // The two ends are treated differently: with m at 0..60 a candidate at 60..90 overlaps, while
  // with m at 60..90 a candidate at 0..60 does not.
  return m.rect.left < c.rect.right && c.rect.left <= m.rect.right;
}

}  // namespace

PageTextLayout::PageTextLayout(const Math::Rectangle& page, float charWidth, float lineHeight,
                               std::function<bool()> cancelled)
    : page_(page), charWidth_(charWidth), lineHeight_(lineHeight), cancelled_(std::move(cancelled)) {}

void PageTextLayout::AddObject(const ExtractedObject& object) {
  // The lines are shared with the object, so indentation added later shows in its lines too.
  for (const TextLinePtr& line : object.lines) lines_.insert(line);
}

int PageTextLayout::Round(float x) {
  // Widened to double because in float the value just below 0.5 plus 0.5 would give 1. The clamp
  // comes before the cast, which is undefined outside the range of int.
  const double rounded = x >= 0 ? std::floor(double(x) + 0.5) : std::ceil(double(x) - 0.5);
  return static_cast<int>(std::clamp(rounded, double(-kMaxRun), double(kMaxRun)));
}

int PageTextLayout::Spaces(float distance) const {
  if (!(charWidth_ > 0.0f)) return 0;
  const float n = distance / charWidth_;
  if (!(n > 0.0f)) return 0;  // NaN too
  return static_cast<int>(std::min(n, float(kMaxRun)));
}

void PageTextLayout::Run() {
  if (lines_.empty()) return;
  GroupRows();
  if (!cancelled_ || !cancelled_()) InsertBlankLines();
}

void PageTextLayout::PadLine(TextLine& line) const {
  const int n = Spaces(line.rect.left - page_.left);
  if (n > 0) line.text.insert(0, static_cast<std::size_t>(n), L' ');
}

TextLinePtr PageTextLayout::MergeRow(std::vector<TextLinePtr> row) const {
  std::stable_sort(row.begin(), row.end(), CompareLinesLeftToRight());
  PadLine(*row.front());
  std::wstring text = row.front()->text;
  for (std::size_t i = 1; i < row.size(); ++i) {
    const int n = Spaces(row[i]->rect.left - row[i - 1]->rect.right);
    if (n > 0) text.append(static_cast<std::size_t>(n), L' ');
    text += row[i]->text;
  }
  // Top and bottom come from the leftmost member alone, so blank lines around the row are measured
  // from it.
  Math::Rectangle rect = row.front()->rect;
  rect.right = row.back()->rect.right;
  return std::make_shared<TextLine>(rect, std::move(text));
}

void PageTextLayout::GroupRows() {
  // Lines already padded or merged: never a start or a candidate again.
  std::set<const TextLine*> handled;
  auto it = lines_.begin();
  while (it != lines_.end()) {
    if (handled.count(it->get())) {
      ++it;
      continue;
    }
    const TextLine& start = **it;
    const float h = Height(start);
    // A start at 790..800 accepts candidates within 788..802. The band stays that of the start, so
    // a row cannot drift down member by member.
    const float lower = start.rect.bottom - 0.2f * h;
    const float upper = start.rect.top + 0.2f * h;
    std::vector<TopDownLines::iterator> row{it};
    for (auto candidate = std::next(it); candidate != lines_.end(); ++candidate) {
      const TextLine& c = **candidate;
      // Relies on the set's top-down order: lines after this one are taken to lie lower still.
      if (start.rect.bottom > c.rect.top) break;
      if (handled.count(&c)) continue;
      if (c.rect.bottom >= lower && c.rect.top <= upper &&
          std::none_of(row.begin(), row.end(), [&](const auto& m) { return Overlaps(**m, c); })) {
        row.push_back(candidate);
      }
    }
    if (row.size() == 1) {
      PadLine(**it);
      handled.insert(it->get());
      ++it;
      continue;
    }
    // The walk goes on with the first line after the start that did not join.
    auto resume = std::next(it);
    while (resume != lines_.end() && std::find(row.begin(), row.end(), resume) != row.end()) ++resume;
    std::vector<TextLinePtr> members;
    for (const auto& member : row) members.push_back(*member);
    TextLinePtr merged = MergeRow(std::move(members));
    for (const auto& member : row) lines_.erase(member);
    // Noted before the move below empties the pointer.
    handled.insert(merged.get());
    lines_.insert(std::move(merged));
    // Not a member of the row, so the erasures left this iterator valid; if the merged line sorts
    // behind it, handled skips it.
    it = resume;
  }
}

void PageTextLayout::AddBlankLines(int count, float y) {
  for (int d = 0; d < count; ++d) {
    const Math::Rectangle rect(page_.left, y - float(d) * lineHeight_, page_.right, y - float(d + 1) * lineHeight_);
    lines_.insert(std::make_shared<TextLine>(rect, std::wstring()));
  }
}

void PageTextLayout::InsertBlankLines() {
  if (!(lineHeight_ > 0.0f)) return;
  // Walks a copy, since inserted blank lines would otherwise become neighbours and be measured
  // themselves.
  const std::vector<TextLinePtr> snapshot(lines_.begin(), lines_.end());
  for (std::size_t i = 0; i + 1 < snapshot.size(); ++i) {
    const TextLine& upperLine = *snapshot[i];
    const TextLine& lowerLine = *snapshot[i + 1];
    // Overlapping lines give a negative number and add none.
    const int n = Round((upperLine.rect.bottom - lowerLine.rect.top) / lineHeight_);
    if (n > 0) AddBlankLines(n, upperLine.rect.bottom);
  }
  AddBlankLines(Round((page_.top - snapshot.front()->rect.top) / lineHeight_), page_.top);
  AddBlankLines(Round((snapshot.back()->rect.bottom - page_.bottom) / lineHeight_), snapshot.back()->rect.bottom);
}

int PageTextLayout::GetMaxLineLength() const {
  std::size_t longest = 0;
  for (const TextLinePtr& line : lines_) longest = std::max(longest, line->text.size());
  return static_cast<int>(longest);
}

}  // namespace Converter::TxtConverter
