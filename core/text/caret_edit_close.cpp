/*
 * Builds the closing caret actions one by one, applying each through a raw pointer while the
 * returned struct keeps ownership.
 */
#include "core/text/caret_edit_close.h"

#include "core/text/applied_steps.h"
#include "core/text/caret.h"

namespace Core {

CaretEditClose CloseCaretEdit(CCaret& caret, AppliedFrame& frame, const CaretState& before, const CaretState& after,
                              bool update) {
  CaretEditClose close;
  close.place = std::make_unique<CaretPositionAction>(caret, before, after);
  frame.Apply(close.place.get());
  close.show = std::make_unique<CaretSelectionAction>(caret, 1);
  frame.Apply(close.show.get());
  // Asked only after the place step is applied, so the block is found from the caret's final
  // position.
  if (update && !caret.GetPosition().IsEnd()) {
    close.update = std::make_unique<UpdateTextBlockAction>(0, caret.GetPosition());
    frame.Apply(close.update.get());
  }
  frame.Done();
  return close;
}

CaretEditClose CloseCaretEdit(CCaret& caret, AppliedFrame& frame, const CaretState& before, bool update) {
  // The state is captured here, before any closing step runs.
  return CloseCaretEdit(caret, frame, before, CaretState::Of(caret), update);
}

}  // namespace Core
