#pragma once
// Gathers, for the page element cropper, an element that draws a form XObject and every element
// inside the form's content, at any depth, that draws a form: depth first, each sequence in
// content order, an element listed each time it is met (a form drawn twice is listed twice).
// Marked-content sequences and nested sequences are walked; everything else is passed over.

#include <vector>

#include "core/content/elements/editable_page_element_visitor.h"

namespace Core {

struct CroppedFormEntry;
class XObjectForm;

class FormCollector : public EditablePageElementVisitor {
 public:
  // Appends to the entry's uses; the entry outlives the collector.
  explicit FormCollector(CroppedFormEntry& entry) : entry_(entry) {}

  void VisitRasterImage(RasterImage& element) override { Visit(element); }
  void Visit(RasterImage& element);

 private:
  CroppedFormEntry& entry_;
  // The forms being walked: a form that draws itself is not walked again.
  std::vector<const XObjectForm*> walking_;
};

}  // namespace Core
