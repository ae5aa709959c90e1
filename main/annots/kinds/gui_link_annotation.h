#pragma once
// The on-screen link: draws its appearance, or its border as its border style says; draws the
// click feedback of its highlight mode while pressed; offers its rows in the properties pane
// (type, colour, highlight, border width and style, action), editable only while the document
// may be changed and the view's edit tool is on. Links have no pop-up note.

#include "main/annots/kinds/gui_annotation.h"

namespace Core {
class LinkAnnotation;
}

namespace Annots {

class GUILinkAnnotation : public GUIAnnotation {
 public:
  // The widest border the properties pane stores.
  static constexpr int kMaxBorderWidth = 3;

  GUILinkAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                    std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                    std::shared_ptr<GUIAnnotationHost> host);

  std::shared_ptr<Controls::Properties> GetProperties() override;
  // Keeps the old binding for a page number outside the document.
  void SetPageInfo(std::shared_ptr<View::PageInfo> info) override;
  void Draw(Graphics::RenderTarget& target) override;
  bool Delete() override;
  void TogglePopup() override {}
  // The click feedback in the target's current transform (view pixels).
  void DrawHighlight(Graphics::RenderTarget& target);
  // Whether the editable rows are read-only now.
  bool ReadOnlyTest() const;

  Core::LinkAnnotation* GetLink() const;
  int GetHighlightMode() const;
  void SetHighlightMode(int mode);
  // Truncated toward zero.
  int GetBorderWidth() const;
  // Widths above 3 are stored as 3.
  void SetBorderWidth(int width);
  // -1 for a link without border style.
  int GetBorderStyle() const;
  void SetBorderStyle(int style);

  Signal HighlightChanged;
  Signal BorderWidthChanged;
  Signal BorderStyleChanged;
  Signal ActionChanged;
};

}  // namespace Annots
