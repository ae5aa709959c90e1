#pragma once
// The page-number insert's one undo step: the steps of its pages, which share the resources of
// the pages they give back while the group is applied or reverted (RecentPageResources).

#include <memory>

#include "core/document/history/multiple_action.h"

namespace Tools {

class RecentPageResources;

class PageNumberGroup : public Core::MultipleAction {
 public:
  PageNumberGroup();
  ~PageNumberGroup() override;

  void Apply(Core::Document* document) override;
  void Revert(Core::Document* document) override;

  // For the steps; emptied when an apply or a revert ends.
  const std::shared_ptr<RecentPageResources>& GetRecentResources() const { return recent_; }

 private:
  std::shared_ptr<RecentPageResources> recent_;
};

}  // namespace Tools
