/*
 * Converts between a PDF destination array and an object holding a page, a kind of view and up to
 * four numbers. When reading, the first entry gives the page, and the array's length together with
 * the name in the second entry decides which numbers are used; writing puts them back in the same
 * order. The page is kept either as an own copy of a reference or as an index.
 */
#include "core/document/names/destination.h"

#include <string_view>
#include <vector>

#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/wrappers/cpdf_array.h"

namespace Core {

namespace {

constexpr const char* kReadFunction = "Core::CPDF_Destination::CPDF_Destination";

// Indexed by kind_ in ToArray, so the order must stay that of the Kind values.
constexpr std::string_view kKindNames[] = {"XYZ", "Fit", "FitH", "FitV", "FitR", "FitB", "FitBH", "FitBV"};

[[noreturn]] void Fail(const char* message) {
  KELO_CORE_THROW(COutline_Hierarchy_Exception, NavigationError::Destination, kReadFunction, message);
}

}  // namespace

CPDF_Destination::CPDF_Destination(IObjectSource* file, CPDF_Array& wrapper) {
  const PDFObjectArray* array = wrapper.Get_Array(file);
  const std::size_t count = array ? array->Size() : 0;
  // Only direct numbers count; anything else there, a reference or null included, is 0.
  std::vector<float> numbers;
  // numbers[i] is array entry i + 2, and the list is count - 2 long, which the cases below rely on
  // for their indexes. In [page /FitH 700], numbers[0] is 700.
  for (std::size_t i = 2; i < count; ++i) {
    const PDFObject* item = array->Get(i);
    const auto type = item->GetType();
    numbers.push_back(type == EPOT_Int || type == EPOT_Real ? static_cast<const PDFObjectNumber&>(*item).AsReal() : 0);
  }
  // A wrapper without an array has count 0 and ends here as well, before array is dereferenced.
  if (count < 2) Fail("Destination array is broken");

  const PDFObject* page = array->Get(0);
  if (page->GetType() == EPOT_Reference) {
    page_ = CloneAs(static_cast<const PDFObjectReference&>(*page));
  } else if (page->GetType() == EPOT_Int) {
    // Only the low 32 bits are kept; a value that fits comes through unchanged, negative or not.
    // It is not compared with a page count.
    pageIndex_ =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<const PDFObjectInt&>(*page).GetValue()));
    byIndex_ = true;
  } else {
    // Another kind of page entry ends the reading without raising: the second entry is not looked
    // at, and the kind and numbers keep their initial values.
    return;
  }

  const PDFObject* type = array->Get(1);
  if (type->GetType() != EPOT_Name) Fail("Destination type not Name");
  const std::string& name = static_cast<const PDFObjectName&>(*type).GetName();
  // The length selects the case before the name is compared, so a known name with the wrong length
  // can raise too: Fit with three entries does.
  switch (count) {
    case 2:
      if (name == "Fit") {
        kind_ = kFit;
      } else if (name == "FitB") {
        kind_ = kFitB;
      } else {
        Fail("Unknown Destination format");
      }
      break;
    case 3:
      if (name == "FitH" || name == "FitBH") {
        kind_ = name == "FitH" ? kFitH : kFitBH;
        top_ = numbers[0];
      } else if (name == "FitV" || name == "FitBV") {
        kind_ = name == "FitV" ? kFitV : kFitBV;
        left_ = numbers[0];
      } else {
        Fail("Unknown Destination format");
      }
      break;
    case 5:
      if (name == "XYZ") {
        kind_ = kXYZ;
        left_ = numbers[0];
        top_ = numbers[1];
        zoom_ = numbers[2];
      }
      break;
    case 6:
      if (name == "FitR") {
        kind_ = kFitR;
        // The rectangle comes as left, bottom, right, top, so top_ takes the last number.
        left_ = numbers[0];
        bottom_ = numbers[1];
        right_ = numbers[2];
        top_ = numbers[3];
      }
      break;
    default: Fail("Wrong Destination Array Count");
  }
}

CPDF_Destination::CPDF_Destination(const PDFObjectReference& page, float left, float top, float zoom)
    : page_(CloneAs(page)), zoom_(zoom), left_(left), top_(top) {}

CPDF_Destination::CPDF_Destination(std::int32_t pageIndex, float left, float top, float zoom)
    : pageIndex_(pageIndex), byIndex_(true), zoom_(zoom), left_(left), top_(top) {}

CPDF_Destination::CPDF_Destination(const PDFObjectReference& page, Kind kind) : page_(CloneAs(page)), kind_(kind) {}

// Each copy gets its own clone of the page reference. A member added to the class must be added
// here and in the assignment below, or copies would lose it.
CPDF_Destination::CPDF_Destination(const CPDF_Destination& other)
    : page_(CloneAs(other.page_)),
      pageIndex_(other.pageIndex_),
      kind_(other.kind_),
      byIndex_(other.byIndex_),
      zoom_(other.zoom_),
      left_(other.left_),
      top_(other.top_),
      right_(other.right_),
      bottom_(other.bottom_) {}

CPDF_Destination& CPDF_Destination::operator=(const CPDF_Destination& other) {
  if (this != &other) {
    page_ = CloneAs(other.page_);
    pageIndex_ = other.pageIndex_;
    kind_ = other.kind_;
    byIndex_ = other.byIndex_;
    zoom_ = other.zoom_;
    left_ = other.left_;
    top_ = other.top_;
    right_ = other.right_;
    bottom_ = other.bottom_;
  }
  return *this;
}

std::unique_ptr<PDFObjectArray> CPDF_Destination::ToArray() const {
  auto array = std::make_unique<PDFObjectArray>();
  if (page_) {
    array->Add(*page_);
  } else {
    array->Add(std::make_unique<PDFObjectInt>(pageIndex_));
  }
  // Guards the lookup in kKindNames. A kind outside the table gives an array of the page alone,
  // which the reading constructor would refuse as too short.
  if (kind_ < kXYZ || kind_ > kFitBV) return array;
  array->Add(std::make_unique<PDFObjectName>(kKindNames[kind_]));
  auto number = [&array](float value) {
    // Zero goes out as null, which the reading constructor turns back into 0.
    if (value == 0) {
      array->Add(std::make_unique<PDFObjectNull>());
    } else {
      array->Add(std::make_unique<PDFObjectReal>(value));
    }
  };
  // The lengths written must match those the reading constructor expects: 5 for XYZ, 3 for FitH,
  // FitBH, FitV and FitBV, 6 for FitR, 2 for Fit and FitB.
  switch (kind_) {
    case kXYZ:
      number(left_);
      number(top_);
      number(zoom_);
      break;
    case kFitH:
    case kFitBH: number(top_); break;
    case kFitV:
    case kFitBV: number(left_); break;
    case kFitR:
      number(left_);
      number(bottom_);
      number(right_);
      number(top_);
      break;
    case kFit:
    case kFitB: break;
  }
  return array;
}

}  // namespace Core
