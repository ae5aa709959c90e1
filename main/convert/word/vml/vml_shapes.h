#pragma once
// The VML elements of drawings and pictures inside a page's "w:pict" block: the path shape of a
// vector drawing, and the picture shape whose image data is a media part of the package, named by
// its relationship id. A stream failure writes nothing more and moves the stream back to where the
// element began when the stream can be positioned.

#include <memory>
#include <string>

#include "main/convert/preprocessing/text/link_object.h"
#include "main/convert/word/vml/image_placement.h"
#include "main/convert/word/vml/vml_attribute_builder.h"
#include "main/convert/word/vml/vml_path_builder.h"

namespace Converter::WordConverter {

// Writes the "v:shape" of the builder's path to the parameters' stream; nothing for an empty path.
void PathToShape(VmlPathBuilder& builder, VmlAttributeBuilder& parameters);

// A picture's parameters: no fill or stroke, absolute on the page, its layer, turn, flips and box.
void SetupImageShape(VmlAttributeBuilder& parameters, const ImagePlacement& placement,
                     const std::shared_ptr<Preprocessing::LinkObject>& link, int zIndex);

// False after a stream failure: the caller then registers no media part.
bool GenerateImageForOpenXML(VmlAttributeBuilder& parameters, const std::wstring& relationshipId);

}  // namespace Converter::WordConverter
