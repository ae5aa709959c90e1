#pragma once
// What table detection makes of a vector image: the class of the drawing, and the pieces it is cut
// into before it is wrapped.

#include <memory>

namespace Core {

class VectorImage;

enum VectorImageClass : int {
  // Not a grid drawing: wrapped whole.
  WholeElement = 1,
  // Stroked, mixing axis-aligned and other pieces: split into runs.
  MixedStroke = 2,
  // Only axis-aligned lines and rectangles: analysed whole.
  PureGrid = 3,
  // Filled, with free-standing axis-aligned rectangles and no axis-aligned lines.
  RectsInFill = 4,
  // Filled, with axis-aligned lines and no free-standing rectangles.
  LinesInFill = 5,
  LinesAndRectsInFill = 6,
};

const char* VectorImageClassName(int value);

struct VectorImagePiece {
  // The piece; `created` holds it when the piece is a new image, until its owner takes it.
  VectorImage* image = nullptr;
  std::unique_ptr<VectorImage> created;
  // Reduced to geometry (a vector-image wrapper), else wrapped whole.
  bool analyse = false;
  // A one-line part made from a filled drawing.
  bool isLinePart = false;
};

}  // namespace Core
