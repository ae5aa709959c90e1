#pragma once
// Enters stamps, ink, squares, circles, polylines, polygons and block arrows into an annotation
// factory. A polyline or polygon whose subject is exactly "Block Arrow" is a block arrow.

namespace Core {

class AnnotationFactory;

void RegisterShapeAnnotations(AnnotationFactory& factory);

}  // namespace Core
