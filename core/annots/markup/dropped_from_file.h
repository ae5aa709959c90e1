#pragma once
// An annotation whose object the file no longer holds: left out of an earlier save while it was
// deleted, and brought back since (undo). It must be written again, with the forms of its
// appearances, which that save may have dropped as well.

namespace Core {

class Annotation;
class PDFFile;

// False for an annotation without an object number or without a file.
bool IsDroppedFromFile(const Annotation& annotation, PDFFile* file);
// Marks every form of the annotation's appearances changed, so that writing it writes them.
void MarkAppearancesChanged(Annotation& annotation);

}  // namespace Core
