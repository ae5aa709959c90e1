#pragma once
// A visitor that reads the tree, one operation per element kind. The defaults walk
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

class PageElementVisitor {
 public:
  virtual void VisitShadingImage(const ShadingImage&) {}
  virtual void VisitRasterImage(const RasterImage&) {}
  virtual void VisitInlineImage(const InlineImage&) {}
  virtual void VisitVectorImage(const VectorImage&) {}
  // VisitSequence on the element.
  virtual void VisitBDC(const BDCElement& element);
  virtual void VisitBMC(const BMCElement& element);
  virtual void VisitDP(const DPElement&) {}
  virtual void VisitMP(const MPElement&) {}
  // The text object walks its phrases through VisitPhrase.
  virtual void VisitTextObject(const TextObject&) {}
  virtual void VisitPhrase(const CPhrase&) {}
  // Every child's Accept with this visitor, in order.
  virtual void VisitSequence(const PageElementSequence& sequence);

 protected:
  PageElementVisitor() = default;
  ~PageElementVisitor() = default;
  PageElementVisitor(const PageElementVisitor&) = default;
  PageElementVisitor& operator=(const PageElementVisitor&) = default;
};

}  // namespace Core
