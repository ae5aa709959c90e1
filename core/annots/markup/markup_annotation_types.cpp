/*
 * Maps the subtypes Text, the four text markups, Caret, Line and Link to functions that build an
 * annotation for a repository. The creators ignore the dictionary they are handed, so a new object
 * knows only its repository and helpers, and its entries have to be read in a later step. Text and
 * Link get their helpers through DocumentOf, so a null repository gives them null helpers instead
 * of a crash.
 */
#include "core/annots/markup/markup_annotation_types.h"

#include <memory>

#include "core/annots/annotations/annotation_factory.h"
#include "core/annots/markup/caret_annotation.h"
#include "core/annots/markup/line_annotation.h"
#include "core/annots/markup/link_annotation.h"
#include "core/annots/markup/text_annotation.h"
#include "core/annots/markup/text_markup_annotation.h"
#include "core/document/catalog/catalog.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"

namespace Core {

namespace {

Document* DocumentOf(Repository* repository) { return repository ? repository->GetDocument() : nullptr; }

}  // namespace

void RegisterMarkupAnnotations(AnnotationFactory& factory) {
  factory.Register(
      "Text",
      [](Repository* repository, const PDFObjectDictionary&) {
        Document* document = DocumentOf(repository);
        return std::make_shared<TextAnnotation>(repository,
                                                document ? document->GetPredefinedAppStreamsMan() : nullptr);
      },
      true);
  // One creator serves all four names: it does not capture the subtype, so construction cannot
  // tell a highlight from a strikeout.
  for (const char* subtype : {"Highlight", "Underline", "Squiggly", "StrikeOut"}) {
    factory.Register(
        subtype,
        [](Repository* repository, const PDFObjectDictionary&) {
          return std::make_shared<TextMarkupAnnotation>(repository);
        },
        true);
  }
  factory.Register(
      "Caret",
      [](Repository* repository, const PDFObjectDictionary&) { return std::make_shared<CaretAnnotation>(repository); },
      true);
  factory.Register(
      "Line",
      [](Repository* repository, const PDFObjectDictionary&) {
        return std::make_shared<LineAnnotation>(repository, nullptr);
      },
      true);
  // Link is entered without the last argument, which the others set to true. Its catalog pointer
  // is raw and does not keep the catalog alive.
  factory.Register("Link", [](Repository* repository, const PDFObjectDictionary&) {
    Document* document = DocumentOf(repository);
    return std::make_shared<LinkAnnotation>(repository, document ? document->GetRoot().get() : nullptr);
  });
}

}  // namespace Core
