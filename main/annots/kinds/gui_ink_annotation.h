#pragma once
// The on-screen free-hand ink: its Line Width in the properties pane (at most 10), and the view's
// pen following the last colour, opacity and width given to an ink annotation.

#include "main/annots/kinds/gui_markup_annotation.h"

namespace Core {
class InkAnnotation;
}

namespace Annots {

class GUIInkAnnotation : public GUIMarkupAnnotation {
 public:
  using GUIMarkupAnnotation::GUIMarkupAnnotation;

  // Type, and Line Width under Appearance.
  std::shared_ptr<Controls::Properties> GetProperties() override;
  void SetColor(unsigned long color) override;
  // The comment clamps to 0..100; the pen takes the value as given.
  void SetOpacity(int percent) override;

  // Truncated towards zero; 0 without a core annotation.
  int GetLineWidth() const;
  void SetLineWidth(int width);
  std::wstring GetTypeName() const { return Text(L"IDS_ANNOT_PROPERTIES_INK"); }

  Signal LineWidthChanged;

 private:
  Core::InkAnnotation* GetInk() const;
};

}  // namespace Annots
