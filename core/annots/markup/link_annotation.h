#pragma once
// The link (subtype Link): a clickable area with an action tree (A, with its Next chain) or a
// destination (Dest), a URI action (PA), active areas (QuadPoints), a highlighting mode (H) and a
// border style (BS). The page does not draw links; the view runs their actions. Entries the link
// does not read are kept from the loaded dictionary when it is rewritten.

#include <cstdint>
#include <memory>

#include "core/annots/annotations/annotation.h"

namespace Core {

class BorderStyle;
class CPDF_Destination;
class CPDF_Root;
class PDFActionTree;

class LinkAnnotation : public Annotation {
 public:
  enum HighlightMode : std::int32_t { kNone = 0, kInvert = 1, kOutline = 2, kPush = 3 };

  // `catalog` owns the action tree and resolves named destinations; may be null.
  LinkAnnotation(Repository* repository, CPDF_Root* catalog);
  ~LinkAnnotation() override;

  // A before Dest: with A present Dest is not read. A Dest that names nothing the catalog knows
  // leaves the link without one. Raises what reading the actions or the destination raises.
  bool Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) override;
  // Written when new or modified; appends its reference. Answers its reference.
  std::unique_ptr<PDFObject> Save(PDFObjectArray* array, const PDFObjectReference* reference) override;
  float GetBorderWidth() const override;

  const std::shared_ptr<PDFActionTree>& GetActions() const { return actions_; }
  const std::shared_ptr<CPDF_Destination>& GetDestination() const { return destination_; }
  void SetDestination(std::shared_ptr<CPDF_Destination> destination);
  const std::shared_ptr<BorderStyle>& GetBorderStyle() const { return borderStyle_; }
  void SetBorderWidth(float width);
  std::int32_t GetHighlightMode() const { return highlightMode_; }
  void SetHighlightMode(std::int32_t mode);
  const PDFObjectDictionary* GetURIAction() const { return uriAction_.get(); }
  const PDFObjectArray* GetQuadPoints() const { return quadPoints_.get(); }
  // The GUI edits the action tree in place; this makes the next save write it.
  void Touch() { Annotation::Touch(); }

 private:
  CPDF_Root* catalog_;
  std::shared_ptr<PDFActionTree> actions_;
  std::shared_ptr<CPDF_Destination> destination_;
  std::shared_ptr<PDFObjectDictionary> uriAction_;
  std::shared_ptr<PDFObjectArray> quadPoints_;
  std::shared_ptr<BorderStyle> borderStyle_;
  std::int32_t highlightMode_ = kNone;
};

}  // namespace Core
