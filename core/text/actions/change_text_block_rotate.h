#pragma once
// Sets a text block's angle, turning the phrases of every word part and every separator, own
// separator phrases included (the text-block properties set the angle so).

#include "core/document/history/rollable_action.h"

namespace Core {

class PageContainer;

class ChangeTextBlockRotate : public RollableAction {
 public:
  // The container must outlive the action. `angle` in degrees.
  ChangeTextBlockRotate(const PageContainer& container, int page, int block, float angle);

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  void Run(bool apply);

  const PageContainer& container_;
  int block_;
  float newAngle_;
  float oldAngle_ = 0;
};

}  // namespace Core
