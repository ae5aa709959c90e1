#pragma once
// The first page of a document made into one image at its physical size: the page's boxes become
// the image's size in points (pixels at the image's resolution, over /UserUnit), upright against
// /Rotate. The image XObject is placed as it is given, so it keeps the filter it was made with.

#include <memory>

namespace Core {

class Document;
class XObjectImage;

// Nothing happens for a document without pages or an XObject without an image.
void FillFirstPageWithXObject(Document& document, const std::shared_ptr<XObjectImage>& xobject);

}  // namespace Core
