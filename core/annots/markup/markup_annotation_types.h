#pragma once
// Enters the markup classes (notes, text markups, carets, lines) and links into an annotation
// factory. Notes take the document's built-in icons and links its catalog, both found through
// the repository's document.

namespace Core {

class AnnotationFactory;

void RegisterMarkupAnnotations(AnnotationFactory& factory);

}  // namespace Core
