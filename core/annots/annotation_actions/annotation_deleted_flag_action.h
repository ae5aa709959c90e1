#pragma once
// The undoable addition and deletion of an annotation: neither destroys anything, they only
// switch the annotation's deleted mark (the page's manager keeps it), then call the GUI back so
// that it rebuilds its on-screen objects.

#include <functional>
#include <memory>

#include "core/document/history/rollable_action.h"

namespace Core {

class Annotation;

class AnnotationDeletedFlagAction : public RollableAction {
 public:
  using Callback = std::function<void()>;

  // The centre of the annotation's rectangle, both ways.
  ActionLocation GetRevertLocation() const override;
  ActionLocation GetApplyLocation() const override;

 protected:
  AnnotationDeletedFlagAction(int mode, int page, std::shared_ptr<Annotation> annotation, Callback callback);
  void SetDeleted(bool deleted);

 private:
  // Shared: the action outlives a page unload that drops the page's annotation objects.
  std::shared_ptr<Annotation> annotation_;
  Callback callback_;
};

class CAdd_Annotation_Action : public AnnotationDeletedFlagAction {
 public:
  CAdd_Annotation_Action(int mode, int page, std::shared_ptr<Annotation> annotation, Callback callback = {})
      : AnnotationDeletedFlagAction(mode, page, std::move(annotation), std::move(callback)) {}
  void Apply(Document*) override { SetDeleted(false); }
  void Revert(Document*) override { SetDeleted(true); }
};

class CDelete_Annotation_Action : public AnnotationDeletedFlagAction {
 public:
  CDelete_Annotation_Action(int mode, int page, std::shared_ptr<Annotation> annotation, Callback callback = {})
      : AnnotationDeletedFlagAction(mode, page, std::move(annotation), std::move(callback)) {}
  void Apply(Document*) override { SetDeleted(true); }
  void Revert(Document*) override { SetDeleted(false); }
};

}  // namespace Core
