#pragma once
// The page's links as the converters' text and pictures carry them: each link annotation whose
// action opens an address (URI) or a file outside the document (Launch) gives its rectangle and
// that target. Links without an action, with another action, with an empty address or with an
// embedded file give nothing.

#include <memory>
#include <vector>

#include "main/convert/preprocessing/tables/table_extractor.h"

namespace Core {
class Annotation;
class FileHandle;
}  // namespace Core

namespace Converter::Preprocessing {

// `documentFile` is the document's own file, which relative file names are resolved against.
LinkRecords CollectLinkAnnotations(const std::vector<std::shared_ptr<Core::Annotation>>& links,
                                   const Core::FileHandle& documentFile);

}  // namespace Converter::Preprocessing
