/*
 * Hands the factory one creator per annotation subtype, so that the subtype found in a file
 * decides which class is made. The creators return bare objects and load no entries themselves.
 * Polylines and polygons share a creator that looks into the dictionary first, since a block arrow
 * has the same subtype and differs only in its subject.
 */
#include "core/annots/shapes/shape_annotation_types.h"

#include <memory>

#include "core/annots/annotations/annotation_factory.h"
#include "core/annots/shapes/block_arrow_annotation.h"
#include "core/annots/shapes/ink_annotation.h"
#include "core/annots/shapes/polyline_annotation.h"
#include "core/annots/shapes/square_annotation.h"
#include "core/annots/shapes/stamp_annotation.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/model/text_string.h"

namespace Core {

namespace {

bool IsBlockArrow(Repository* repository, const PDFObjectDictionary& dictionary) {
  const PDFObject* subject = dictionary.Get("Subj");
  if (!subject) return false;
  // The subject may be an indirect reference, so it is resolved before its type is tested; a
  // missing or non-string subject means an ordinary polyline.
  subject = subject->Resolve(repository ? repository->GetPDFFile() : nullptr);
  if (!subject || (subject->GetType() != EPOT_Literal && subject->GetType() != EPOT_HexString)) return false;
  return DecodeTextString(static_cast<const PDFObjectString&>(*subject).GetBytes()) == L"Block Arrow";
}

}  // namespace

void RegisterShapeAnnotations(AnnotationFactory& factory) {
  factory.Register(
      "Stamp",
      [](Repository* repository, const PDFObjectDictionary&) {
        // Without a document the stamp gets no source of predefined appearances, and
        // LoadPredefinedAppearance then does nothing.
        Document* document = repository ? repository->GetDocument() : nullptr;
        return std::make_shared<StampAnnotation>(repository,
                                                 document ? document->GetPredefinedAppStreamsMan() : nullptr);
      },
      true);
  factory.Register(
      "Ink",
      [](Repository* repository, const PDFObjectDictionary&) { return std::make_shared<InkAnnotation>(repository); },
      true);
  factory.Register(
      "Square",
      [](Repository* repository, const PDFObjectDictionary&) {
        // The empty variant, because CreateSquare would add a popup, a colour and a subject that
        // the file did not give.
        return SquareAnnotation::CreateEmptySquare(repository);
      },
      true);
  factory.Register(
      "Circle",
      [](Repository* repository, const PDFObjectDictionary&) {
        return std::make_shared<SquareAnnotation>(repository, Annotation::kCircle);
      },
      true);
  for (const char* subtype : {"PolyLine", "Polyline", "Polygon"}) {
    factory.Register(
        subtype,
        [](Repository* repository, const PDFObjectDictionary& dictionary) -> std::shared_ptr<Annotation> {
          if (IsBlockArrow(repository, dictionary)) return std::make_shared<BlockArrowAnnotation>(repository);
          return std::make_shared<PolylineAnnotation>(repository);
        },
        true);
  }
}

}  // namespace Core
