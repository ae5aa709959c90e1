#pragma once
// A vector drawing as one VML path shape: stroke weight, joins, caps, dashes, fill and stroke by
// the painting operator, colours and opacities, then the outline of its commands.

#include <memory>
#include <ostream>
#include <vector>

#include "main/convert/preprocessing/text/link_object.h"
#include "main/convert/word/vml/path.h"
#include "main/convert/word/vml/vml_attribute_builder.h"

namespace Converter::WordConverter {

struct GraphicsParametrs;

struct VectorDrawing {
  std::vector<std::shared_ptr<Path>> paths;
  std::shared_ptr<GraphicsParametrs> parameters;
  std::wostream* stream = nullptr;
  std::uint8_t flipped = 0;
  float rotation = 0;
  std::shared_ptr<Preprocessing::LinkObject> link;
  int zIndex = 0;
};

void SetupPathShape(VmlAttributeBuilder& shape, const VectorDrawing& drawing);
void WriteVectorImage(const VectorDrawing& drawing);

}  // namespace Converter::WordConverter
