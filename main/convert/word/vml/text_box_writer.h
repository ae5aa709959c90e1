#pragma once
// A text box: a rectangle shape (VML shape type 202) placed on the page that holds WordprocessingML
// paragraphs or a table, without border or fill and a little larger than its text so that nothing
// of it is cut. Text turned by a quarter turn flows vertically.

#include <ostream>
#include <string>

#include "common/math/rectangle.h"
#include "main/convert/word/vml/vml_attribute_builder.h"

namespace Converter::WordConverter {

struct GlobalContext;

void SetupTextBoxShape(VmlAttributeBuilder& shape, const Math::Rectangle& rect, int zIndex);
void SetTextBoxRotation(VmlAttributeBuilder& shape, float rotation);
void GenerateTextBox(std::wostream& out, const VmlAttributeBuilder& shape, const std::wstring& content);
// Nothing for an empty content.
void WriteTextBox(GlobalContext& context, std::wostream& out, const std::wstring& content, const Math::Rectangle& rect,
                  float rotation, int zIndex);
void WriteTextBox(GlobalContext& context, std::wostream& out, const std::wstring& content, const Math::Rectangle& rect,
                  int zIndex);

}  // namespace Converter::WordConverter
