/*
 * Turns a pattern object into a loaded resource: the factory picks the class by PatternType and
 * loads it, and a null result means no usable pattern. DoLoad here supplies the matrix that both
 * kinds share.
 */
#include "core/content/patterns/pattern.h"

#include <stdexcept>

#include "core/content/patterns/pattern_shading.h"
#include "core/content/patterns/pattern_tiling.h"
#include "core/content/shadings/pdf_object_load.h"
#include "core/document/document/repository.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

Pattern::~Pattern() = default;

ResourceFactory Pattern::Factory() {
  return [](Repository& repository, const PDFObject& object,
            const PDFObjectReference* reference) -> std::shared_ptr<IRepositoryResource> {
    const PDFObject* type = PDFObjectLoad::GetEntry(object, "PatternType");
    type = type ? type->Resolve(repository.GetPDFFile()) : nullptr;
    // The entry must be an integer object once resolved; a missing entry or another object type
    // gives no pattern.
    if (!type || type->GetType() != EPOT_Int) return nullptr;
    const std::int64_t number = static_cast<const PDFObjectInt&>(*type).GetValue();
    std::shared_ptr<Pattern> pattern;
    // A tiling needs a stream for its content, so PatternType 1 on a plain dictionary leaves the
    // pointer null, while type 2 takes either form.
    if (number == 1 && object.GetType() == EPOT_Stream) pattern = std::make_shared<PatternTiling>();
    if (number == 2 && (object.GetType() == EPOT_Dictionary || object.GetType() == EPOT_Stream))
      pattern = std::make_shared<PatternShading>();
    if (!pattern) return nullptr;
    try {
      pattern->Load(reference ? static_cast<const PDFObject*>(reference) : &object, &repository);
    } catch (const std::runtime_error&) {
      // Only std::runtime_error and its subclasses become null; others, such as std::bad_alloc,
      // reach the caller.
      return nullptr;
    }
    return pattern;
  };
}

IObjectSource* Pattern::FileOf(Repository* repository) { return repository ? repository->GetPDFFile() : nullptr; }

void Pattern::DoLoad(const PDFObject& object, Repository* repository) {
  // Reset first, so a missing or non-array Matrix leaves the default, not an earlier load's value.
  matrix_ = Math::Matrix();
  IObjectSource* file = FileOf(repository);
  const PDFObject* matrix = PDFObjectLoad::GetEntry(object, "Matrix");
  matrix = matrix ? matrix->Resolve(file) : nullptr;
  if (matrix && matrix->GetType() == EPOT_Array) matrix_ = static_cast<const PDFObjectArray&>(*matrix).GetMatrix(file);
}

std::unique_ptr<PDFObject> Pattern::DoSave(Repository*) { return CloneReference(); }

}  // namespace Core
