#pragma once
// The caret steps every caret edit ends with, once its text steps are applied: the caret moved
// from where the edit found it to where it leaves it, the selection shown again, and the block at
// the caret laid out. Each is applied in the edit's frame, which is then done; the caller puts
// them into its compound in the order its undo needs.

#include <memory>

#include "core/text/actions/caret_position_action.h"
#include "core/text/actions/caret_selection_action.h"
#include "core/text/actions/caret_state.h"
#include "core/text/actions/update_text_block_action.h"

namespace Core {

class AppliedFrame;
class CCaret;

struct CaretEditClose {
  std::unique_ptr<CaretPositionAction> place;
  std::unique_ptr<CaretSelectionAction> show;
  // Null unless asked for, and at End (there is no block to lay out).
  std::unique_ptr<UpdateTextBlockAction> update;
};

// `after` is where the caret is left; with `update`, the block at the caret's position is laid out.
CaretEditClose CloseCaretEdit(CCaret& caret, AppliedFrame& frame, const CaretState& before, const CaretState& after,
                              bool update);
// The same, leaving the caret where it stands.
CaretEditClose CloseCaretEdit(CCaret& caret, AppliedFrame& frame, const CaretState& before, bool update);

}  // namespace Core
