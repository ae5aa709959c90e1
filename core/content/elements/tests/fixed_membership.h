#pragma once
// An optional-content membership that is always on or always off, for content built in tests.

#include <memory>

#include "core/content/elements/content_visibility.h"
#include "core/content/resources/resource.h"

namespace Core {

class FixedMembership : public Resource, public IContentVisibility {
 public:
  explicit FixedMembership(bool visible) : Resource(ERK_Properties), visible_(visible) {}
  bool IsContentVisible() const override { return visible_; }

 protected:
  void DoLoad(const PDFObject&, Repository*) override {}
  std::unique_ptr<PDFObject> DoSave(Repository*) override { return nullptr; }
  void DoUnload() override {}

 private:
  bool visible_;
};

}  // namespace Core
