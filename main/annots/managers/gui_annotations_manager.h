#pragma once
// The on-screen objects of one family of annotations in one document view: built when a page is
// first laid out, shown again and re-bound after every relayout, drawn and hit in the order they
// were received (the first match wins, the last drawn lies on top), added and deleted as undo
// steps. A deleted annotation keeps its object: its core annotation only carries the deleted
// mark, which undo clears. GUI thread only.

#include <memory>
#include <set>
#include <vector>

#include "main/annots/kinds/gui_annotation.h"
#include "main/view/pages/gui_annotations_manager.h"

namespace Core {
class Annotation;
class AnnotationsManager;
class MultipleAction;
}  // namespace Core

namespace View {
class PageManager;
}

namespace Annots {

class GUIAnnotationsManager : public View::GUIAnnotationsManager {
 public:
  using CoreList = std::vector<std::shared_ptr<Core::Annotation>>;
  using Object = std::shared_ptr<GUIAnnotation>;
  using Objects = std::vector<Object>;

  explicit GUIAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host);
  ~GUIAnnotationsManager() override;

  // The view's side.
  void Reset(bool drop) override;
  void Rebuild(View::BaseDocumentView& view) override;
  void Draw(Graphics::RenderTarget& target, View::BaseDocumentView& view) override;
  void ClearTransformMarks() override { ClearTransforming(); }

  // Builds the objects of the visible pages not built yet, shows those of every visible page and
  // hides the others. An annotation whose object cannot be made is skipped.
  virtual void BuildForVisiblePages(View::PageManager& pages, View::BaseDocumentView& view);
  // Gives the objects of visible pages that need it their placed page; the others a detached one
  // (their page number, no place in the view).
  virtual void UpdatePageInfos(View::PageManager& pages);
  virtual void Draw(Graphics::RenderTarget& target);
  // Takes over a new object (one with a view) and records its addition as an undo step.
  virtual void Add(Object object);
  // A new core annotation of the family on the 0-based page: put in the page's list, its object
  // built and shown, page and document marked modified, and one undo step recorded. An object
  // that cannot be built (a core exception) leaves the annotation on the page and the step in
  // the history; the object comes with the next rebuild. False without a document or that page.
  bool AddNew(const std::shared_ptr<Core::Annotation>& annotation, int page, View::BaseDocumentView& view);
  // The first shown, live object of the page holding the page-space point; null when none.
  virtual GUIAnnotation* HitTest(const Math::Point& point, int page);

  Object FindByCoreAnnotation(const Core::Annotation* annotation) const;
  bool ShowPage(int page);
  void HideAll();
  GUIAnnotation* GetTransformingAnnotation() const;
  void ClearTransforming();
  void SetCurrent(GUIAnnotation* annotation) { current_ = annotation; }
  GUIAnnotation* GetCurrent() const { return current_; }
  // Deletes the object as one undo step; a comment goes with its replies and its group.
  bool Delete(GUIAnnotation* object);
  // As Delete, the step added to `into` instead of the history when given (several deletions
  // made one step).
  bool Delete(GUIAnnotation* object, Core::MultipleAction* into);
  bool DeleteTransforming() { return Delete(GetTransformingAnnotation()); }
  bool DeleteCurrent();
  void ToggleCurrentPopup();
  void SetViewActive(bool active);
  // Deletes the object and adds its undo step to `group`.
  bool DeleteInGroup(GUIAnnotation* object, Core::MultipleAction& group);
  const Objects& GetObjects() const { return objects_; }

 protected:
  // The family's annotations of a page, in the page's order.
  virtual CoreList FamilyOf(const Core::AnnotationsManager& annotations) const = 0;
  // The object of one core annotation of the family; may raise a core exception.
  virtual Object Make(const std::shared_ptr<Core::Annotation>& annotation, Core::Page& page,
                      const std::shared_ptr<View::PageInfo>& info, View::BaseDocumentView& view) = 0;
  const std::shared_ptr<GUIAnnotationHost>& GetHost() const { return host_; }
  // The pane that lists the object's family follows undo and redo.
  std::function<void()> MakePaneRefresh(const GUIAnnotation& object) const;

 protected:
  // Takes over an object whose step its caller records.
  void Adopt(Object object) { objects_.push_back(std::move(object)); }
  // Objects were dropped: pointers into the list that may point at them are forgotten.
  virtual void Forget();

 private:
  // The page's annotations were read anew (the page was unloaded while out of view): its objects
  // stand for annotations the page no longer holds.
  bool IsStale(int page, const CoreList& family) const;
  void DropPage(int page);
  // The annotations that go with a deleted comment: its replies, theirs, and its group.
  std::vector<std::shared_ptr<Core::Annotation>> Partners(GUIAnnotation& object) const;
  bool DeleteCore(const std::shared_ptr<Core::Annotation>& annotation, GUIAnnotation& beside,
                  Core::MultipleAction& group);

  std::shared_ptr<GUIAnnotationHost> host_;
  Objects objects_;
  // The pages whose objects are built: a page with none of the family is not read again.
  std::set<int> builtPages_;
  GUIAnnotation* current_ = nullptr;
};

}  // namespace Annots
