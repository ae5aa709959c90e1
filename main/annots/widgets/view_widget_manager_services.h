#pragma once
// The form-field widgets of one view as the edit tools see them (clipboard, right click, the form
// tools and the tab order): a port over the view's widget manager. GUI thread only.

#include <memory>

#include "main/tools/widget_manager_services.h"

namespace Annots {

class GUIWidgetAnnotation;
class GUIWidgetAnnotationsManager;

// Whether the tab-order tool takes the widget: not deleted, visible, on a page with more than one
// live widget.
bool IsTabOrderTarget(const GUIWidgetAnnotation& widget);

class ViewWidgetManagerServices : public Tools::WidgetManagerServices {
 public:
  // The manager must outlive the port.
  explicit ViewWidgetManagerServices(GUIWidgetAnnotationsManager& manager) : manager_(manager) {}

  std::optional<WidgetHit> HitTest(const Math::Point& pagePoint, int page) override;
  bool IsEditingTextAt(const Math::Point& pagePoint, int page) override;
  bool MakeCurrent(const Math::Point& pagePoint, int page) override;
  std::unique_ptr<Tools::Transformer> BuildTransformer() override;
  void ReleaseActiveWidget() override;
  bool FillRecord(const Tools::Transformer& frame, Tools::AnnotationClipboardRecord& record) override;
  bool DeleteWidgetOf(const Tools::Transformer& frame) override;
  // The pasted field's top-left corner lies at the point.
  std::shared_ptr<Tools::PastedFieldSetters> CreateField(std::int32_t kind, int page, const Math::Point& pagePoint,
                                                         float width, float height) override;
  bool CreateToolField(const ToolField& field) override;
  void EndRadioGroup() override;
  std::shared_ptr<Core::Annotation> TabOrderTargetAt(const Math::Point& pagePoint, int page) override;
  std::vector<PlacedWidget> TabOrderTargets() override;

 private:
  GUIWidgetAnnotationsManager& manager_;
};

}  // namespace Annots
