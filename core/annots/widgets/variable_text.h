#pragma once
// The editable text of a text-field, combo-box or signature widget: the value being edited (one
// wchar_t per code point, so positions, the maximum length and comb cells count code points),
// a caret and a selection, undoable typing and deleting through the widget's command history,
// and the layout of the text into lines in the widget's text area: word wrap for multiline
// fields, shrinking to fit for single-line ones, one equal cell per character for comb fields,
// asterisks for passwords, and whole-line vertical scrolling.
//
// The layout is geometry only (lines as ranges of the text with their places); the widget turns
// it into the text of its appearance. Glyph widths come from the widget's font through Metrics.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "core/annots/widgets/command_interface.h"

namespace Core {

class VariableText : public virtual CommandInterface {
 public:
  static constexpr std::uint32_t kNoPosition = 0xFFFFFFFF;
  static constexpr std::uint32_t kNoLimit = 0xFFFFFFFF;

  // What the layout measures with: the advance of a shown character, and the ascent and descent
  // (negative), all for a font size of 1.
  struct Metrics {
    std::function<float(wchar_t)> advance;
    float ascent = 0.8f;
    float descent = -0.2f;
  };

  // One laid-out line: characters [start, start + count) of the text, the first placed at
  // (x, baseline), each `scale` times its natural width (below 1 for a shrunk single line).
  struct Line {
    std::uint32_t start = 0;
    std::uint32_t count = 0;
    float x = 0;
    float baseline = 0;
    float width = 0;
    float scale = 1;
  };

  class InsertCommand;
  class DeleteCommand;

  VariableText() = default;
  virtual ~VariableText() = default;

  // Binds the text to a new text area for a new appearance: the area, the font size (the line
  // height), the metrics, multiline and alignment (0 left, 1 centred, 2 right; other values left).
  // The text, caret and selection stay; the first visible line goes back to 0.
  void Attach(const Math::Rectangle& box, float fontSize, Metrics metrics, bool multiline, std::int32_t alignment);
  bool IsAttached() const { return attached_; }

  // Replaces the whole text (up to its first NUL), as the maximum length allows; no command.
  // Answers the end of what was inserted.
  virtual std::uint32_t SetText(const std::wstring& text);
  // Undoable typing or pasting at the caret; replaces the selection first (a separate command).
  virtual void Insert(const std::wstring& text);
  // Undoable deletion of the selection, or of the character before (backward) or after the caret.
  virtual void Delete(bool backward);
  // 0 and kNoLimit mean no limit; a tighter limit cuts the text.
  virtual void SetMaximumLength(std::uint32_t length);
  std::uint32_t GetMaximumLength() const { return maximumLength_; }

  // Inserts as much of the text as the maximum length leaves room for; a position past the end
  // appends. Answers the position after the inserted characters.
  std::uint32_t InsertAt(std::uint32_t position, const std::wstring& text);
  // Removes up to `count` characters at the position.
  void RemoveAt(std::uint32_t position, std::uint32_t count);

  const std::wstring& GetText() const { return text_; }
  std::wstring GetSelectedText() const;
  // The characters as shown: asterisks for a password, control characters as spaces.
  std::wstring GetShownText() const;

  void SetPassword(bool on);
  bool IsPassword() const { return password_; }
  // Comb cells need a positive, limited maximum length; without one the text lays out as usual.
  void SetComb(bool on);
  bool IsComb() const { return comb_; }
  bool IsCombActive() const { return comb_ && maximumLength_ != 0 && maximumLength_ != kNoLimit; }
  bool IsMultiline() const { return multiline_; }

  // Caret and selection.
  std::uint32_t GetCaretPosition() const { return caret_; }
  std::uint32_t GetSelectionAnchor() const { return anchor_; }
  // [begin, end) cut to the text.
  std::uint32_t GetSelectionBegin() const;
  std::uint32_t GetSelectionEnd() const;
  void CollapseSelection() { anchor_ = caret_; }
  void SelectAll();
  // Puts the caret there and scrolls its line into view.
  void SetCaret(std::uint32_t position);
  void SetSelection(std::uint32_t anchor, std::uint32_t caret);
  void MoveCaretLeft(bool extend);
  void MoveCaretRight(bool extend);
  void MoveCaretToStart(bool extend);
  void MoveCaretToEnd(bool extend);
  // To the start of the word before the caret, or of the next word after it; a word is a run
  // of letters, digits and the underscore.
  void MoveCaretWordLeft(bool extend);
  void MoveCaretWordRight(bool extend);
  void MoveCaretUp(bool extend);
  void MoveCaretDown(bool extend);
  void MoveCaretToLineStart(bool extend);
  void MoveCaretToLineEnd(bool extend);
  void SetCaretAtPoint(const Math::Point& point) { SetCaret(HitTest(point)); }
  void ExtendSelectionToPoint(const Math::Point& point) { caret_ = HitTest(point); }
  bool IsInSelection(const Math::Point& point);
  // The selected glyphs' boxes, one per visible line that holds some (every cell of a comb), from
  // the descent to the ascent, cut to the text area; none while the selection is empty.
  std::vector<Math::Rectangle> GetSelectionRects();

  // Layout (made lazily when the text or its settings changed).
  void Layout();
  const std::vector<Line>& GetLines();
  std::uint32_t GetLineCount();
  std::uint32_t GetVisibleLineCount() const;
  std::uint32_t GetFirstVisibleLine() const { return firstVisibleLine_; }
  void ScrollTo(std::uint32_t line);
  bool IsOverflowing();
  bool IsDirty() const { return dirty_; }
  // The size the text is laid out at (the line height).
  float GetLayoutFontSize() const { return fontSize_; }
  const Math::Rectangle& GetBox() const { return box_; }
  // The width of a cell of a comb field; 0 otherwise.
  float GetCellWidth() const;
  // The advance of the character at the position as laid out (shown character, line scale).
  float GetAdvance(std::uint32_t position);
  // The character position nearest to a point of the text area.
  std::uint32_t HitTest(const Math::Point& point);
  // A zero-width rectangle at the caret, one line high.
  Math::Rectangle GetCaretRect();
  // The line holding a position (the last line for the end of the text).
  std::uint32_t LineOf(std::uint32_t position);

 private:
  void Invalidate() { dirty_ = true; }
  float AlignedX(float left, float width, float lineWidth) const;
  float NaturalAdvance(wchar_t shown) const;
  void PlaceLines();

  std::wstring text_;
  Math::Rectangle box_;
  float fontSize_ = 12;
  Metrics metrics_;
  bool attached_ = false;
  std::uint32_t caret_ = kNoPosition;
  std::uint32_t anchor_ = kNoPosition;
  bool dirty_ = true;
  bool multiline_ = false;
  std::uint32_t maximumLength_ = kNoLimit;
  std::int32_t alignment_ = 0;
  std::uint32_t firstVisibleLine_ = 0;
  bool overflow_ = false;
  bool password_ = false;
  bool comb_ = false;
  std::vector<Line> lines_;
};

// Typing: inserts its text at its position; undone by removing what it inserted.
class VariableText::InsertCommand : public CommandInterface::Command {
 public:
  InsertCommand(VariableText& target, std::wstring text, std::uint32_t position)
      : target_(target), text_(std::move(text)), position_(position) {}
  void Apply() override;
  void Revert() override;

 private:
  VariableText& target_;
  std::wstring text_;
  std::uint32_t position_;
  std::uint32_t inserted_ = 0;
};

// Deleting: removes its text at its position; undone by inserting it again.
class VariableText::DeleteCommand : public CommandInterface::Command {
 public:
  DeleteCommand(VariableText& target, std::wstring text, std::uint32_t position)
      : target_(target), text_(std::move(text)), position_(position) {}
  void Apply() override;
  void Revert() override;
  const std::wstring& GetText() const { return text_; }

 private:
  VariableText& target_;
  std::wstring text_;
  std::uint32_t position_;
};

}  // namespace Core
