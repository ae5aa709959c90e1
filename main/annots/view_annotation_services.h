#pragma once
// The annotations of one view as the edit tools see them: the annotation under a point gets the
// transformer of its family, after the document's permission for editing that kind.

#include <memory>

#include "main/tools/annotation_services.h"

namespace Annots {

class GUIAnnotationHost;
class ViewAnnotationManagers;

class ViewAnnotationServices : public Tools::AnnotationServices {
 public:
  // Both must outlive the services.
  ViewAnnotationServices(const ViewAnnotationManagers& managers, std::shared_ptr<GUIAnnotationHost> host);

  std::unique_ptr<Tools::Transformer> BuildTransformerAt(const Math::Point& point, int page, bool markupTool) override;

 private:
  const ViewAnnotationManagers& managers_;
  std::shared_ptr<GUIAnnotationHost> host_;
};

}  // namespace Annots
