#pragma once
// A picture on an HTML page: an absolutely placed img of a file in the target folder, inside a
// hyperlink when a link covers it.

#include <string>

#include "common/math/rectangle.h"
#include "main/convert/html/extracted_object.h"

namespace Converter::HtmlConverter {

class RasterImageObject : public ExtractedObject {
 public:
  // `fileName` is the bare name the converter gave the picture file.
  RasterImageObject(const Math::Rectangle& bounds, std::wstring fileName)
      : fileName_(std::move(fileName)), bounds_(bounds) {}

  void Write(std::wostream& out, StyleManager& styles) override;

  const std::wstring& GetFileName() const { return fileName_; }
  const Math::Rectangle& GetBounds() const { return bounds_; }

 private:
  std::wstring fileName_;
  Math::Rectangle bounds_;
};

}  // namespace Converter::HtmlConverter
