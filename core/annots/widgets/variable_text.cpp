/*
 * Holds editable text with a caret and a selection, and breaks it into placed lines inside a box.
 * Edits run as commands that can be applied and reverted; they change the text through InsertAt
 * and RemoveAt, which mark the layout as stale. Layout rebuilds the lines on the next question
 * about them, and PlaceLines then gives each line its x and baseline. Caret movement, hit testing
 * and selection rectangles all read those lines. Attach has to supply the box, font size and
 * metrics before positions mean anything.
 */
#include "core/annots/widgets/variable_text.h"

#include <algorithm>
#include <cmath>

namespace Core {

namespace {

// Without a NUL, find returns npos and the minimum keeps the whole text.
std::wstring UpToNul(const std::wstring& text) { return text.substr(0, std::min(text.size(), text.find(L'\0'))); }

}  // namespace

// Replaces the geometry but keeps text, caret and selection, so a rebuild does not disturb
// editing. The scroll position goes back to the first line.
void VariableText::Attach(const Math::Rectangle& box, float fontSize, Metrics metrics, bool multiline,
                          std::int32_t alignment) {
  box_ = box;
  fontSize_ = fontSize > 0 ? fontSize : 12.0f;
  metrics_ = std::move(metrics);
  multiline_ = multiline;
  alignment_ = alignment;
  firstVisibleLine_ = 0;
  attached_ = true;
  Invalidate();
}

std::uint32_t VariableText::SetText(const std::wstring& text) {
  text_.clear();
  Invalidate();
  return InsertAt(0, text);
}

// Returns the position after the inserted part, which may be shorter than asked. With a limit of
// 5, inserting "xyz" at 3 into "abc" has room for 2, gives "abcxy" and returns 5. A limit of 0 or
// kNoLimit does not cut.
std::uint32_t VariableText::InsertAt(std::uint32_t position, const std::wstring& text) {
  const std::wstring whole = UpToNul(text);
  std::size_t room = whole.size();
  if (maximumLength_ != 0 && maximumLength_ != kNoLimit)
    room = maximumLength_ > text_.size() ? std::min<std::size_t>(room, maximumLength_ - text_.size()) : 0;
  if (room == 0) return std::min<std::uint32_t>(position, static_cast<std::uint32_t>(text_.size()));
  if (position > text_.size()) position = static_cast<std::uint32_t>(text_.size());
  text_.insert(position, whole, 0, room);
  Invalidate();
  return position + static_cast<std::uint32_t>(room);
}

void VariableText::RemoveAt(std::uint32_t position, std::uint32_t count) {
  if (position < text_.size()) text_.erase(position, count);
  Invalidate();
}

// Lowering the limit cuts text already held; raising it brings nothing back.
void VariableText::SetMaximumLength(std::uint32_t length) {
  if (length == maximumLength_) return;
  const bool unlimited = length == 0 || length == kNoLimit;
  if (!unlimited && text_.size() > length) text_.resize(length);
  maximumLength_ = length;
  Invalidate();
}

// Caret and anchor may stand in either order and past the end of the text, so both ends are sorted
// and clamped when read rather than when set.
std::uint32_t VariableText::GetSelectionBegin() const {
  return std::min<std::uint32_t>(std::min(caret_, anchor_), static_cast<std::uint32_t>(text_.size()));
}

std::uint32_t VariableText::GetSelectionEnd() const {
  return std::min<std::uint32_t>(std::max(caret_, anchor_), static_cast<std::uint32_t>(text_.size()));
}

std::wstring VariableText::GetSelectedText() const {
  const std::uint32_t begin = GetSelectionBegin();
  return text_.substr(begin, GetSelectionEnd() - begin);
}

// Has one character for each one in text_, so an index into either fits the other. In password
// mode line breaks turn into asterisks too, which is why Layout looks for breaks in text_.
std::wstring VariableText::GetShownText() const {
  std::wstring shown = text_;
  for (wchar_t& c : shown) c = password_ ? L'*' : (static_cast<std::uint32_t>(c) <= 0x20 ? L' ' : c);
  return shown;
}

void VariableText::SetPassword(bool on) {
  password_ = on;
  Invalidate();
}

void VariableText::SetComb(bool on) {
  comb_ = on;
  Invalidate();
}

// Replacing a selection makes two commands, a delete and then an insert at the place where the
// selection began.
void VariableText::Insert(const std::wstring& text) {
  if (GetSelectionBegin() != GetSelectionEnd()) Delete(false);
  auto command = std::make_shared<InsertCommand>(*this, text, GetSelectionBegin());
  AddCommand(command);
  command->Apply();
}

// Without a selection the caret moves one character while the anchor stays, which selects just the
// character to remove. At either end of the text the clamped selection stays empty and nothing is
// removed.
void VariableText::Delete(bool backward) {
  if (GetSelectionBegin() == GetSelectionEnd()) {
    const std::uint32_t caret = std::min<std::uint32_t>(caret_, static_cast<std::uint32_t>(text_.size()));
    if (backward) {
      if (caret > 0) SetCaret(caret - 1);
    } else {
      SetCaret(caret + 1);
    }
  }
  auto command = std::make_shared<DeleteCommand>(*this, GetSelectedText(), GetSelectionBegin());
  AddCommand(command);
  command->Apply();
}

void VariableText::InsertCommand::Apply() {
  const std::uint32_t end = target_.InsertAt(position_, text_);
  // Counts what really went in, so that Revert takes out no more. With a limit of 5, "xyz" put
  // into "abc" at 1 gives "axybc" and a count of 2; removing 3 would take the "b" as well.
  inserted_ = end - std::min<std::uint32_t>(position_, end);
  target_.SetCaret(end);
  target_.CollapseSelection();
}

void VariableText::InsertCommand::Revert() {
  const std::uint32_t position = std::min<std::uint32_t>(position_, static_cast<std::uint32_t>(target_.text_.size()));
  target_.RemoveAt(position, inserted_);
  target_.SetCaret(position);
  target_.CollapseSelection();
}

// The command holds its own copy of the deleted text: its length says how much to remove here, and
// its characters go back in Revert.
void VariableText::DeleteCommand::Apply() {
  const std::uint32_t position = std::min<std::uint32_t>(position_, static_cast<std::uint32_t>(target_.text_.size()));
  target_.RemoveAt(position, static_cast<std::uint32_t>(text_.size()));
  target_.SetCaret(position);
  target_.CollapseSelection();
}

void VariableText::DeleteCommand::Revert() {
  const std::uint32_t end = target_.InsertAt(position_, text_);
  target_.SetCaret(end);
  target_.CollapseSelection();
}

void VariableText::SelectAll() {
  anchor_ = 0;
  SetCaret(static_cast<std::uint32_t>(text_.size()));
}

void VariableText::SetSelection(std::uint32_t anchor, std::uint32_t caret) {
  SetCaret(caret);
  anchor_ = anchor;
}

void VariableText::SetCaret(std::uint32_t position) {
  caret_ = position;
  if (!attached_ || IsCombActive()) return;
  Layout();
  const std::uint32_t line = LineOf(position);
  const std::uint32_t visible = GetVisibleLineCount();
  if (line < firstVisibleLine_) {
    ScrollTo(line);
  } else if (line + 1 > firstVisibleLine_ + visible) {
    ScrollTo(line + 1 - visible);
  }
}

void VariableText::MoveCaretLeft(bool extend) {
  std::uint32_t position = std::min<std::uint32_t>(caret_, static_cast<std::uint32_t>(text_.size()));
  if (position > 0) SetCaret(--position);
  // The anchor follows unless the selection is being extended; the other caret moves end the same
  // way.
  if (!extend) anchor_ = caret_;
}

void VariableText::MoveCaretRight(bool extend) {
  // No upper bound: a caret past the end behaves as the end.
  SetCaret(caret_ == kNoPosition ? 1 : caret_ + 1);
  if (!extend) anchor_ = caret_;
}

void VariableText::MoveCaretToStart(bool extend) {
  SetCaret(0);
  if (!extend) anchor_ = caret_;
}

namespace {
// The no-break space (0xA0) and the ideographic space (0x3000) are the exceptions beyond ASCII and
// separate words.
bool IsWordCharacter(wchar_t c) {
  // Every character beyond ASCII counts: the locale of the process knows no letters there.
  return c == L'_' || (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
         (c > 0x7F && c != 0xA0 && c != 0x3000);
}
}  // namespace

// Skips separators first and then the word, so it lands on a word's start: in "foo bar" it goes
// from 7 to 4, then to 0.
void VariableText::MoveCaretWordLeft(bool extend) {
  std::size_t position = std::min<std::size_t>(caret_, text_.size());
  while (position > 0 && !IsWordCharacter(text_[position - 1])) --position;
  while (position > 0 && IsWordCharacter(text_[position - 1])) --position;
  SetCaret(static_cast<std::uint32_t>(position));
  if (!extend) anchor_ = caret_;
}

// Skips the rest of the word and then the separators, so in "foo bar" it goes from 0 to 4, the
// start of the next word.
void VariableText::MoveCaretWordRight(bool extend) {
  std::size_t position = std::min<std::size_t>(caret_, text_.size());
  while (position < text_.size() && IsWordCharacter(text_[position])) ++position;
  while (position < text_.size() && !IsWordCharacter(text_[position])) ++position;
  SetCaret(static_cast<std::uint32_t>(position));
  if (!extend) anchor_ = caret_;
}

void VariableText::MoveCaretToEnd(bool extend) {
  SetCaret(static_cast<std::uint32_t>(text_.size()));
  if (!extend) anchor_ = caret_;
}

// Aims at the caret's present x on the baseline of the line above. No column is remembered, so
// after passing a short line the caret goes on from that line's x.
void VariableText::MoveCaretUp(bool extend) {
  const Math::Rectangle caret = GetCaretRect();
  const std::uint32_t line = LineOf(caret_);
  if (line > 0) {
    const Line& above = GetLines()[line - 1];
    SetCaret(HitTest(Math::Point(caret.left, above.baseline)));
  }
  if (!extend) anchor_ = caret_;
}

void VariableText::MoveCaretDown(bool extend) {
  const Math::Rectangle caret = GetCaretRect();
  const std::uint32_t line = LineOf(caret_);
  if (line + 1 < GetLineCount()) {
    const Line& below = GetLines()[line + 1];
    SetCaret(HitTest(Math::Point(caret.left, below.baseline)));
  }
  if (!extend) anchor_ = caret_;
}

void VariableText::MoveCaretToLineStart(bool extend) {
  const auto& lines = GetLines();
  if (!lines.empty()) SetCaret(lines[LineOf(caret_)].start);
  if (!extend) anchor_ = caret_;
}

void VariableText::MoveCaretToLineEnd(bool extend) {
  const auto& lines = GetLines();
  if (!lines.empty()) {
    const std::uint32_t index = LineOf(caret_);
    const Line& line = lines[index];
    // Before the character that ended a line that is not the last.
    const bool last = index + 1 == lines.size();
    SetCaret(line.start + line.count - (last || line.count == 0 ? 0 : 1));
  }
  if (!extend) anchor_ = caret_;
}

float VariableText::GetCellWidth() const {
  return IsCombActive() ? box_.GetWidth() / static_cast<float>(maximumLength_) : 0.0f;
}

// metrics_.advance gives widths for size 1. Without such a function all widths are 0, and no line
// wraps or shrinks.
float VariableText::NaturalAdvance(wchar_t shown) const {
  return metrics_.advance ? metrics_.advance(shown) * fontSize_ : 0.0f;
}

float VariableText::AlignedX(float left, float width, float lineWidth) const {
  if (alignment_ == 1) return left + (width - lineWidth) * 0.5f;
  if (alignment_ == 2) return left + width - lineWidth;
  return left;
}

// Lines are one font size apart: a box 30 high at size 12 shows 2. The result is at least 1, so a
// very low box still has a line to scroll to.
std::uint32_t VariableText::GetVisibleLineCount() const {
  const float lines = std::floor(box_.GetHeight() / fontSize_);
  return lines < 1.0f ? 1u : static_cast<std::uint32_t>(lines);
}

// Does nothing until Invalidate has marked the lines stale. The mark is cleared only at the end,
// so code called from here must not use GetLines, which would enter Layout again without end.
void VariableText::Layout() {
  if (!dirty_) return;
  lines_.clear();
  overflow_ = false;
  const std::wstring shown = GetShownText();
  const float width = box_.GetWidth();
  const auto size = static_cast<std::uint32_t>(text_.size());
  // A comb has one line per character, so a line's index is also its character's index and its
  // cell. A glyph 12.5 wide in a cell of 10 is scaled by 0.8.
  if (IsCombActive()) {
    const float cell = GetCellWidth();
    for (std::uint32_t i = 0; i < size; ++i) {
      Line line;
      line.start = i;
      line.count = 1;
      line.width = NaturalAdvance(shown[i]);
      if (line.width > cell && line.width > 0) line.scale = cell / line.width;
      lines_.push_back(line);
    }
    // At least one line has to exist, even for empty text, so that the caret has a place.
    if (lines_.empty()) lines_.push_back(Line{});
  } else if (multiline_) {
    Line line;
    // Index of the last space seen in this line, or -1; signed so that -1 compares below every
    // start.
    std::int64_t space = -1;
    for (std::uint32_t i = 0; i < size; ++i) {
      const wchar_t c = text_[i];
      ++line.count;
      // A line break stays in its line but takes no room there, so centred and right-aligned
      // lines sit where their visible glyphs put them. CR LF, LF and a lone CR each end a line.
      if (c == L'\r' && i + 1 < size && text_[i + 1] == L'\n') continue;
      if (c == L'\n' || c == L'\r') {
        lines_.push_back(line);
        line = Line{};
        line.start = i + 1;
        space = -1;
        continue;
      }
      line.width += NaturalAdvance(shown[i]);
      if (c == L' ') space = i;
      // A single glyph wider than the box stays on its line; moving it on would leave an empty
      // line behind.
      if (line.width <= width || line.count < 2) continue;
      // Wrap after the last space of the line; a word without one breaks before its last glyph.
      std::uint32_t keep = line.count - 1;
      // If "ab cd" overflows at the "d", the space at 2 gives keep 3, and "cd" moves to the next
      // line. A space that starts the line or is itself the overflowing character is not used.
      if (space > static_cast<std::int64_t>(line.start) && space < static_cast<std::int64_t>(i))
        keep = static_cast<std::uint32_t>(space) + 1 - line.start;
      Line next;
      next.start = line.start + keep;
      next.count = line.count - keep;
      for (std::uint32_t k = next.start; k < next.start + next.count; ++k) next.width += NaturalAdvance(shown[k]);
      line.count = keep;
      line.width -= next.width;
      lines_.push_back(line);
      line = next;
      // The part carried over holds no space that could serve as a break, so the search starts
      // afresh.
      space = -1;
    }
    // Also adds the empty line after a final break: "ab\n" gives two lines, the second with start
    // 3 and count 0.
    lines_.push_back(line);
  } else {
    Line line;
    line.count = size;
    for (std::uint32_t i = 0; i < size; ++i) line.width += NaturalAdvance(shown[i]);
    // Shrunk to the box, never past its height.
    const float height = (metrics_.ascent - metrics_.descent) * fontSize_;
    float scale = 1.0f;
    if (line.width > width && line.width > 0) scale = width / line.width;
    if (height > box_.GetHeight() && height > 0) scale = std::min(scale, box_.GetHeight() / height);
    line.scale = scale;
    lines_.push_back(line);
  }
  const auto count = static_cast<std::uint32_t>(lines_.size());
  const std::uint32_t visible = GetVisibleLineCount();
  if (!IsCombActive() && multiline_ && count > visible) {
    overflow_ = true;
    // Keeps the last page full after text is removed: with 10 lines, 4 visible and a first line of
    // 8, it goes back to 6. The inner minimum stops the unsigned subtraction from wrapping.
    if (firstVisibleLine_ != 0 && count - std::min(firstVisibleLine_, count) < visible)
      firstVisibleLine_ = count - visible;
  } else {
    firstVisibleLine_ = 0;
  }
  PlaceLines();
  dirty_ = false;
}

// Needs lines_ filled. It is separate from the line breaking so that ScrollTo can move the lines
// without measuring the text again. Y grows upwards here.
void VariableText::PlaceLines() {
  const float left = std::min(box_.left, box_.right);
  const float top = std::max(box_.top, box_.bottom);
  const float bottom = std::min(box_.top, box_.bottom);
  const float width = box_.GetWidth();
  if (IsCombActive()) {
    const float cell = GetCellWidth();
    // Centres the unscaled glyph height, so that shrunken glyphs share the baseline of their
    // neighbours. With ascent 0.75, descent -0.25, size 10 and a box 20 high, it lies 7.5 above
    // the bottom.
    const float baseline = bottom + (box_.GetHeight() - (metrics_.ascent - metrics_.descent) * fontSize_) * 0.5f -
                           metrics_.descent * fontSize_;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      Line& line = lines_[i];
      const float shownWidth = line.width * line.scale;
      line.x = left + cell * static_cast<float>(i) + (cell - shownWidth) * 0.5f;
      line.baseline = baseline;
    }
    return;
  }
  if (!multiline_) {
    Line& line = lines_.front();
    const float height = (metrics_.ascent - metrics_.descent) * fontSize_ * line.scale;
    line.x = AlignedX(left, width, line.width * line.scale);
    line.baseline = bottom + (box_.GetHeight() - height) * 0.5f - metrics_.descent * fontSize_ * line.scale;
    return;
  }
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Line& line = lines_[i];
    line.x = AlignedX(left, width, line.width);
    line.baseline = top - fontSize_ - fontSize_ * (static_cast<float>(i) - static_cast<float>(firstVisibleLine_));
  }
}

// The reference is to the live lines; the next layout after a change replaces them.
const std::vector<VariableText::Line>& VariableText::GetLines() {
  Layout();
  return lines_;
}

std::uint32_t VariableText::GetLineCount() { return static_cast<std::uint32_t>(GetLines().size()); }

bool VariableText::IsOverflowing() {
  Layout();
  return overflow_;
}

void VariableText::ScrollTo(std::uint32_t line) {
  // Lays out first, because that can change both the number of lines and the first visible one.
  Layout();
  if (IsCombActive()) {
    firstVisibleLine_ = 0;
    return;
  }
  if (!lines_.empty()) line = std::min<std::uint32_t>(line, static_cast<std::uint32_t>(lines_.size()) - 1);
  firstVisibleLine_ = line;
  PlaceLines();
}

// A position on the border of two lines belongs to the later one: with lines covering 0 to 2 and 3
// to 4, position 3 is on the second. The end of the text belongs to the last line.
std::uint32_t VariableText::LineOf(std::uint32_t position) {
  const auto& lines = GetLines();
  if (lines.empty()) return 0;
  if (position >= text_.size()) return static_cast<std::uint32_t>(lines.size()) - 1;
  for (std::uint32_t i = 0; i < lines.size(); ++i) {
    if (position < lines[i].start + lines[i].count) return i;
  }
  return static_cast<std::uint32_t>(lines.size()) - 1;
}

float VariableText::GetAdvance(std::uint32_t position) {
  const auto& lines = GetLines();
  if (position >= text_.size()) return 0.0f;
  const Line& line = lines[LineOf(position)];
  const wchar_t c = text_[position];
  // Must replace characters just as GetShownText does, or carets and hits would drift from the
  // drawn glyphs. A line break measures as a space here.
  return NaturalAdvance(password_ ? L'*' : (static_cast<std::uint32_t>(c) <= 0x20 ? L' ' : c)) * line.scale;
}

// Returns a caret position, not a character: the left half of a glyph gives the position before
// it, the right half the one after. For a glyph from 10 to 20, x 14 falls before it and x 16 after
// it.
std::uint32_t VariableText::HitTest(const Math::Point& point) {
  constexpr float kTolerance = 0.05f;
  const auto& lines = GetLines();
  if (lines.empty()) return 0;
  // The line: comb cells by x, lines by their band below the baseline above.
  std::uint32_t index = 0;
  if (IsCombActive()) {
    const float cell = GetCellWidth();
    const float left = std::min(box_.left, box_.right);
    if (cell <= 0) return 0;
    const float at = (point.x - left) / cell;
    if (at <= 0) return 0;
    const auto slot = static_cast<std::uint32_t>(std::floor(at));
    if (slot >= lines.size()) return static_cast<std::uint32_t>(text_.size());
    // At 2.4 cells the result is 2, at 2.6 it is 3.
    return slot + ((at - static_cast<float>(slot)) > 0.5f ? 1u : 0u);
  }
  if (multiline_) {
    for (index = 0; index + 1 < lines.size(); ++index) {
      // Lines run downwards, so the first one whose lower edge is not above the point is taken. A
      // point below them all gets the last line, where the loop ends.
      if (lines[index].baseline + metrics_.descent * fontSize_ <= point.y + kTolerance) break;
    }
  }
  const Line& line = lines[index];
  float x = line.x;
  for (std::uint32_t j = 0; j < line.count; ++j) {
    const float advance = GetAdvance(line.start + j);
    if (x + advance - kTolerance > point.x) {
      return line.start + j + (x + advance * 0.5f - kTolerance > point.x ? 0u : 1u);
    }
    x += advance;
  }
  // Right of the line: its end, before the character that ended a line that is not the last.
  const bool last = index + 1 == lines.size();
  return line.start + line.count - (last || line.count == 0 ? 0 : 1);
}

// The rectangle has no width; its height follows the line's scale, so it shrinks with the text.
Math::Rectangle VariableText::GetCaretRect() {
  const auto& lines = GetLines();
  if (lines.empty()) return {};
  const std::uint32_t position = std::min<std::uint32_t>(caret_, static_cast<std::uint32_t>(text_.size()));
  std::uint32_t index = LineOf(position);
  float x = 0;
  const Line* line = &lines[index];
  if (IsCombActive()) {
    const float left = std::min(box_.left, box_.right);
    // Counted from the position rather than the line, since a caret after the last character
    // stands one cell beyond it.
    x = left + GetCellWidth() * static_cast<float>(position);
  } else {
    x = line->x;
    for (std::uint32_t k = line->start; k < position && k < line->start + line->count; ++k) x += GetAdvance(k);
  }
  const float scale = line->scale;
  return Math::Rectangle(x, line->baseline + metrics_.ascent * fontSize_ * scale, x,
                         line->baseline + metrics_.descent * fontSize_ * scale);
}

bool VariableText::IsInSelection(const Math::Point& point) {
  const std::uint32_t hit = HitTest(point);
  return hit < text_.size() && hit >= GetSelectionBegin() && hit < GetSelectionEnd();
}

std::vector<Math::Rectangle> VariableText::GetSelectionRects() {
  std::vector<Math::Rectangle> rects;
  const std::uint32_t begin = GetSelectionBegin();
  const std::uint32_t end = GetSelectionEnd();
  if (begin == end) return rects;
  const auto& lines = GetLines();
  const bool comb = IsCombActive();
  const auto count = static_cast<std::uint32_t>(lines.size());
  const std::uint32_t first = comb ? 0 : std::min(firstVisibleLine_, count);
  // Only multiline text scrolls; a comb or a single line is taken whole.
  const std::uint32_t last = comb || !multiline_ ? count : std::min(count, first + GetVisibleLineCount());
  Math::Rectangle area = box_;
  area.Normalize();
  for (std::uint32_t index = first; index < last; ++index) {
    const Line& line = lines[index];
    const std::uint32_t from = std::max(begin, line.start);
    const std::uint32_t to = std::min(end, line.start + line.count);
    // Skips lines outside the selection. It also ensures that the loop below reaches `from` and
    // sets the left edge.
    if (from >= to) continue;
    float left = 0;
    float right = 0;
    if (comb) {
      left = area.left + GetCellWidth() * static_cast<float>(index);
      right = left + GetCellWidth();
    } else {
      float x = line.x;
      // Line breaks take no room, as in the layout.
      for (std::uint32_t k = line.start; k < to; ++k) {
        if (k == from) left = x;
        if (text_[k] != L'\n' && text_[k] != L'\r') x += GetAdvance(k);
      }
      right = x;
    }
    // Clipped to the box on all sides; a rectangle with nothing left is dropped.
    Math::Rectangle rect(std::max(left, area.left), line.baseline + metrics_.ascent * fontSize_ * line.scale,
                         std::min(right, area.right), line.baseline + metrics_.descent * fontSize_ * line.scale);
    rect.top = std::min(rect.top, area.top);
    rect.bottom = std::max(rect.bottom, area.bottom);
    if (rect.right > rect.left && rect.top > rect.bottom) rects.push_back(rect);
  }
  return rects;
}

}  // namespace Core
