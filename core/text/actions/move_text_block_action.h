#pragma once
// Moves a text block's frame to a new origin (the on-page move handle). Only the frame moves: the
// update step that follows lays the block out and so moves its phrases.

#include "common/math/point.h"
#include "core/document/history/rollable_action.h"

namespace Core {

class PageContainer;

class MoveTextBlockAction : public RollableAction {
 public:
  // The container must outlive the action.
  MoveTextBlockAction(const PageContainer& container, int page, int block, const Math::Point& origin);

  void Apply(Document* document) override;
  void Revert(Document* document) override;
  // The centre of the block on the page after the last run.
  ActionLocation GetRevertLocation() const override { return {page_, location_}; }
  ActionLocation GetApplyLocation() const override { return {page_, location_}; }

 private:
  void Run(bool apply);

  const PageContainer& container_;
  int block_;
  Math::Point newOrigin_;
  Math::Point oldOrigin_;
  Math::Point location_;
};

}  // namespace Core
