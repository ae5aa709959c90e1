#pragma once
// A page object of the HTML output: it writes its own absolutely placed markup into the page
// file, in paint order. A link (from the page's link annotations) may lead somewhere.

#include <memory>
#include <ostream>

#include "main/convert/preprocessing/text/link_object.h"

namespace Converter::HtmlConverter {

class StyleManager;

class ExtractedObject {
 public:
  ExtractedObject() = default;
  virtual ~ExtractedObject() = default;
  ExtractedObject(const ExtractedObject&) = delete;
  ExtractedObject& operator=(const ExtractedObject&) = delete;

  // `out` uses the classic locale and the default number format.
  virtual void Write(std::wostream& out, StyleManager& styles) = 0;
  virtual void SetLink(std::shared_ptr<Preprocessing::LinkObject> link) { link_ = std::move(link); }
  virtual std::shared_ptr<Preprocessing::LinkObject> GetLink() const { return link_; }

 private:
  std::shared_ptr<Preprocessing::LinkObject> link_;
};

// Width and height of output bounds: each difference in double precision, rounded to single
// precision, never negative.
float BoundsWidth(const Math::Rectangle& bounds);
float BoundsHeight(const Math::Rectangle& bounds);

}  // namespace Converter::HtmlConverter
