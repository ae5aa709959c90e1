#pragma once
// Deletes a page and puts it back. Mode 0 deletes on apply and reinserts on revert, mode 1 the
// other way. While the page is out of the document the action holds it with its leaf, and a page
// still held when the action goes is destroyed with it.

#include <functional>

#include "core/document/document/detached_page.h"
#include "core/document/history/rollable_action.h"

namespace Core {

class CDelete_Page_Action : public RollableAction {
 public:
  // `refresh` runs after each change (the view drops its annotation objects and lays out its
  // headers and footers again); it may be empty.
  CDelete_Page_Action(int mode, int page, std::function<void()> refresh = {});
  ~CDelete_Page_Action() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;
  bool HoldsPage() const { return static_cast<bool>(held_); }

 private:
  void Delete(Document* document);
  void Reinsert(Document* document);

  DetachedPage held_;
  std::function<void()> refresh_;
};

}  // namespace Core
