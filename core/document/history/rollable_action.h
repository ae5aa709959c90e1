#pragma once
// One undoable step: it does (or redoes) a change and takes it back, alternately and any number
// of times, and says where the change can be seen afterwards.

#include "core/document/history/action_location.h"

namespace Core {

class Document;

class RollableAction {
 public:
  // Kinds that wrap a pair of inverse operations do the first one on apply when `mode` is 1 and
  // the second when it is 0; `page` is the page worked on, or a code as in ActionLocation.
  RollableAction(int mode, int page) : mode_(mode), page_(page) {}
  virtual ~RollableAction() = default;
  RollableAction(const RollableAction&) = delete;
  RollableAction& operator=(const RollableAction&) = delete;

  virtual void Apply(Document* document) = 0;
  virtual void Revert(Document* document) = 0;
  virtual ActionLocation GetRevertLocation() const { return ActionLocation{page_, ActionLocation::NoPoint()}; }
  virtual ActionLocation GetApplyLocation() const { return ActionLocation{page_, ActionLocation::NoPoint()}; }

  int GetMode() const { return mode_; }
  int GetPage() const { return page_; }
  void SetPage(int page) { page_ = page; }

 protected:
  int mode_;
  int page_;
};

}  // namespace Core
