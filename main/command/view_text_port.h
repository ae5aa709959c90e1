#pragma once
// What the commands use of the loaded document's text in a view: the selection and its font
// attributes, the caret's text block, merging and splitting blocks, and finding text.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/textmodel/font_attributes.h"

namespace Core {
class CCaret;
struct SearchResult;
}  // namespace Core

namespace Command {

class ViewTextPort {
 public:
  virtual ~ViewTextPort() = default;
  // Nothing or none while the document is not loaded.
  // Which of regular, bold, italic and bold italic the family has among the document's and the
  // installed fonts; none when neither knows it.
  virtual std::optional<std::array<bool, 4>> GetFontFamilyStyles(const Core::FontFamily& /*family*/) const {
    return std::nullopt;
  }
  virtual bool HasTextSelection() const { return false; }
  // The attributes that are set go to the caret's selection as one undoable step (and to the text
  // typed next); the document is marked modified and the view relaid out. Nothing when none is set.
  virtual void ApplyTextProperties(const Core::FontAttributes& /*attributes*/) {}
  // The styles (regular, bold, italic, bold italic) of every family the selected text uses, joined;
  // none without a selection.
  virtual std::optional<std::array<bool, 4>> GetSelectionFontStyles() const { return std::nullopt; }
  // One rung of the size ladder up or down for the selected text (or, with nothing selected, the
  // text blocks of the multi-selection), one undoable step.
  virtual void ChangeFontSize(bool /*grow*/) {}
  // The edit tool's multi-selection holds at least one object.
  virtual bool HasMultiSelection() const { return false; }
  // The caret stands in a text block.
  virtual bool IsCaretPlaced() const { return false; }
  // The whole text block of the caret selected, shown and scrolled to.
  virtual void SelectCaretBlockText() {}
  // The text of the 0-based pages from `first` to `last` selected; false when none of them holds
  // text.
  virtual bool SelectText(int /*first*/, int /*last*/, bool /*report*/) { return false; }
  // A form field that holds the focus (with another tool than the edit tool) selects its whole
  // text; false when no field takes it.
  virtual bool SelectFieldText() { return false; }
  virtual void DeselectText() {}
  // Quick find: the next (or with `backwards` the previous) match of the text, searched on a
  // thread of its own; nothing while a search is pending. `SetQuickFindNewSearch` makes the next
  // search start over instead of going on after the last match.
  virtual void QuickFind(const std::wstring& /*text*/, bool /*backwards*/) {}
  virtual void SetQuickFindNewSearch(bool /*newSearch*/) {}
  // The selected text's blocks merged into one, or the selection cut out as a block of its own,
  // as one undoable step; the block is then framed and scrolled to.
  virtual bool CanMergeTextBlocks() const { return false; }
  virtual void MergeTextBlocks() {}
  virtual bool CanSplitTextBlock() const { return false; }
  virtual void SplitTextBlock() {}
  // The caret of the loaded document (the search pane's find all runs on it); null without one.
  virtual Core::CCaret* GetLoadedCaret() { return nullptr; }
  // A hit of a find all shown: the hand tool gives way to the select-text tool, the match is
  // selected and scrolled to, the edit tool frames its text block.
  virtual void ShowSearchResult(const std::shared_ptr<Core::SearchResult>& /*result*/) {}
};

}  // namespace Command
