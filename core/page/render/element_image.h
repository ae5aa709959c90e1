#pragma once
// The decoded image behind a page element that shows one: an image XObject's use ("Do" of an
// image, not of a form) or an inline image.

#include <memory>

namespace Core {

class Image;
class PageElement;

// None for any other element, and for an XObject use whose XObject is missing or no image.
std::shared_ptr<Image> GetElementImage(const PageElement& element);

}  // namespace Core
