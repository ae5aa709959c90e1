#pragma once
// The annotations of one view as the edit tools see them: the annotation under a point gets the
// transformer of its family, after the document's permission for editing that kind.

#include <functional>
#include <memory>

#include "main/tools/annotation_services.h"

namespace Annots {

class GUIAnnotation;
class GUIAnnotationHost;
class ViewAnnotationManagers;

class ViewAnnotationServices : public Tools::AnnotationServices {
 public:
  // Shows an annotation in the properties pane (null clears it).
  using ShowProperties = std::function<void(const std::shared_ptr<GUIAnnotation>&)>;

  // The managers must outlive the services.
  ViewAnnotationServices(const ViewAnnotationManagers& managers, std::shared_ptr<GUIAnnotationHost> host,
                         ShowProperties showProperties = {});

  std::unique_ptr<Tools::Transformer> BuildTransformerAt(const Math::Point& point, int page, bool markupTool) override;
  Mark SelectMarkAt(const Math::Point& point, int page) override;
  bool OpenCommentAt(const Math::Point& point, int page) override;
  void OpenNewCommentPopup(const Core::Annotation& annotation) override;
  void ShowInProperties(Tools::Transformer* transformer) override;
  bool MayModifyContent() override;
  Core::Document* GetDocument() override;
  bool AddAnnotation(const std::shared_ptr<Core::Annotation>& annotation, int page,
                     View::BaseDocumentView& view) override;
  bool IsAllowed(int operation) override;
  std::shared_ptr<Core::Annotation> AnnotationOf(const Tools::Transformer& transformer) override;
  bool DeleteAnnotationOf(const Tools::Transformer& transformer) override;
  std::wstring GetShapeKind() override;
  std::pair<std::string, std::string> GetLineEndings() override;

 private:
  const ViewAnnotationManagers& managers_;
  std::shared_ptr<GUIAnnotationHost> host_;
  ShowProperties showProperties_;
};

}  // namespace Annots
