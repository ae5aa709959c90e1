#pragma once
// An explicit destination: the page to show (a page object, or a page index when the array gave
// an integer) and how to fit it, read from and written as a destination array.

#include <cstdint>
#include <memory>

#include "core/objects/model/pdf_object_reference.h"

namespace Core {

class CPDF_Array;
class IObjectSource;
class PDFObjectArray;

class CPDF_Destination {
 public:
  // The fit kinds, with the numbers each one writes after its name.
  enum Kind : std::int32_t {
    kXYZ = 0,  // left top zoom
    kFit = 1,  //
    kFitH = 2,  // top
    kFitV = 3,  // left
    kFitR = 4,  // left bottom right top
    kFitB = 5,  //
    kFitBH = 6,  // top
    kFitBV = 7,  // left
  };

  // No page (index -1), XYZ, every number 0.
  CPDF_Destination() = default;
  // Reads a destination array (a reference is resolved through the file). Raises
  // COutline_Hierarchy_Exception (39) for a broken array. An array whose first element is neither
  // a page reference nor an integer, or whose five or six elements carry another name than XYZ
  // or FitR, reads without failure as XYZ with no numbers.
  CPDF_Destination(IObjectSource* file, CPDF_Array& array);
  // XYZ on a page object or on a page index.
  CPDF_Destination(const PDFObjectReference& page, float left, float top, float zoom);
  CPDF_Destination(std::int32_t pageIndex, float left, float top, float zoom);
  // A page object with a kind and every number 0.
  CPDF_Destination(const PDFObjectReference& page, Kind kind);
  CPDF_Destination(const CPDF_Destination& other);
  CPDF_Destination& operator=(const CPDF_Destination& other);

  // The page, then the kind's name and numbers; a number of exactly 0 is written as null.
  std::unique_ptr<PDFObjectArray> ToArray() const;

  const PDFObjectReference* GetPageObject() const { return page_.get(); }
  std::int32_t GetPageIndex() const { return pageIndex_; }
  bool IsByIndex() const { return byIndex_; }
  bool HasPage() const { return page_ || byIndex_; }
  Kind GetKind() const { return kind_; }
  float GetZoom() const { return zoom_; }
  float GetLeft() const { return left_; }
  float GetTop() const { return top_; }
  float GetRight() const { return right_; }
  float GetBottom() const { return bottom_; }

 private:
  std::unique_ptr<PDFObjectReference> page_;
  std::int32_t pageIndex_ = -1;
  Kind kind_ = kXYZ;
  bool byIndex_ = false;
  // 0 stands for a number that is not given.
  float zoom_ = 0;
  float left_ = 0;
  float top_ = 0;
  float right_ = 0;
  float bottom_ = 0;
};

}  // namespace Core
