#pragma once
// Turns a text block to a new angle (the on-page rotate handle): the block keeps the angle and
// turns the phrases of its words and of the separators that are page content; separators with a
// phrase of their own are turned at the next layout.

#include "common/math/point.h"
#include "core/document/history/rollable_action.h"

namespace Core {

class PageContainer;

class RotateTextBlockAction : public RollableAction {
 public:
  // The container must outlive the action. `angle` in degrees.
  RotateTextBlockAction(const PageContainer& container, int page, int block, float angle);

  void Apply(Document* document) override;
  void Revert(Document* document) override;
  // The centre of the block on the page after the last run.
  ActionLocation GetRevertLocation() const override { return {page_, location_}; }
  ActionLocation GetApplyLocation() const override { return {page_, location_}; }

 private:
  void Run(bool apply);

  const PageContainer& container_;
  int block_;
  float newAngle_;
  float oldAngle_ = 0;
  Math::Point location_;
};

}  // namespace Core
