#pragma once
// A visitor that may change the elements it receives, one operation per element kind. The defaults walk
// marked content and sequences, so a visitor that overrides one kind sees every element of that
// kind in the tree.

namespace Core {

class BDCElement;
class BMCElement;
class CPhrase;
class DPElement;
class InlineImage;
class MPElement;
class PageElementSequence;
class RasterImage;
class ShadingImage;
class TextObject;
class VectorImage;

class EditablePageElementVisitor {
 public:
  virtual void VisitShadingImage(ShadingImage&) {}
  virtual void VisitRasterImage(RasterImage&) {}
  virtual void VisitInlineImage(InlineImage&) {}
  virtual void VisitVectorImage(VectorImage&) {}
  // VisitSequence on the element.
  virtual void VisitBDC(BDCElement& element);
  virtual void VisitBMC(BMCElement& element);
  virtual void VisitDP(DPElement&) {}
  virtual void VisitMP(MPElement&) {}
  // The text object walks its phrases through VisitPhrase.
  virtual void VisitTextObject(TextObject&) {}
  virtual void VisitPhrase(CPhrase&) {}
  // Every child's Accept with this visitor, in order.
  virtual void VisitSequence(PageElementSequence& sequence);

 protected:
  EditablePageElementVisitor() = default;
  ~EditablePageElementVisitor() = default;
  EditablePageElementVisitor(const EditablePageElementVisitor&) = default;
  EditablePageElementVisitor& operator=(const EditablePageElementVisitor&) = default;
};

}  // namespace Core
