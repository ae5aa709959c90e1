#pragma once
// Lays a text block out again after a group of structure steps, marks its page modified and has
// it drawn anew. Placed first in a compound (mode 1), UpdateTextBlockAction refreshes only on
// revert, so it runs last on undo; UpdateTextBlockActionInv placed last refreshes only on apply,
// so it runs last on redo; in mode 0 both refresh in both directions.
//
// The layout widens a block to its widest word and never narrows it; a refresh that widened the
// block remembers the width it had, and the next refresh puts that width back before laying out,
// so that undo returns the block to its former width.
//
// The layout places phrases to float precision, not where the content had them byte for byte. So
// that undo gives the content back exactly, an UpdateTextBlockAction in mode 1 (which changes
// nothing on apply) records where its block's phrases stand when the edit begins, and after the
// layout on revert puts the phrases the block still holds back there.
//
// A refresh after an edit keeps the text below in place: a paragraph that the edit made longer by
// lines keeps its former line count, its last line taking the overflow, where growing would push
// the paragraphs after it in the block or reach another block of the page.

#include <cstddef>
#include <utility>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "core/document/history/rollable_action.h"
#include "core/text/actions/layout_keeping_place.h"
#include "core/text/text_position.h"

namespace Core {

class CPhrase;

class UpdateTextBlockAction : public RollableAction {
 public:
  UpdateTextBlockAction(int mode, const TextPosition& position);

  void Apply(Document* document) override;
  void Revert(Document* document) override;
  ActionLocation GetRevertLocation() const override { return {page_, location_}; }
  ActionLocation GetApplyLocation() const override { return {page_, location_}; }

  // -1 when the last refresh left the width as it was.
  float GetRememberedWidth() const { return rememberedWidth_; }

 protected:
  // With `restore`, the recorded placements are put back after the layout.
  // `forward` for the edit's own direction (apply, redo): only then does the layout keep the text
  // below in place.
  void Refresh(Document* document, bool restore = false, bool forward = true);

 private:
  void Record(Document* document);

  TextPosition position_;
  std::vector<std::pair<CPhrase*, Math::Matrix>> placements_;
  // The paragraphs' line limits when the edit began (Paragraph::SetLineLimit).
  std::vector<std::size_t> lineLimits_;
  PlaceKeeping keeping_;
  Math::Point location_;
  float rememberedWidth_ = -1.0f;
};

class UpdateTextBlockActionInv : public UpdateTextBlockAction {
 public:
  using UpdateTextBlockAction::UpdateTextBlockAction;

  void Apply(Document* document) override { Refresh(document); }
  void Revert(Document* document) override {
    if (mode_ == 0) Refresh(document, false, false);
  }
};

}  // namespace Core
