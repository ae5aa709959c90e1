#pragma once
// A page object of the Word output: text that may flow in the main text, or something that floats
// behind or in front of it (turned text, a picture, a drawing, a table) and writes itself into the
// page's VML block. Bounds are in page centimetres, y downwards; a link covering the object
// becomes its hyperlink.

#include <memory>

#include "common/math/rectangle.h"
#include "main/convert/preprocessing/text/link_object.h"

namespace Converter::WordConverter {

struct GlobalContext;

// Layer codes of Write, used as the VML z-index.
inline constexpr int kBehindText = -1;
inline constexpr int kInFrontOfText = 1;
inline constexpr int kHeaderFooter = 2;

class ExtractedObject {
 public:
  using Link = std::shared_ptr<Preprocessing::LinkObject>;

  ExtractedObject() = default;
  virtual ~ExtractedObject() = default;
  ExtractedObject(const ExtractedObject&) = delete;
  ExtractedObject& operator=(const ExtractedObject&) = delete;

  virtual bool IsFlowText() const { return false; }
  virtual void ClearFlowText() {}
  virtual void Write(GlobalContext& context, int layer) = 0;
  virtual Math::Rectangle GetBounds() const = 0;
  virtual void SetHyperlink(Link link) { link_ = std::move(link); }
  virtual Link GetHyperlink() const { return link_; }

 private:
  Link link_;
};

}  // namespace Converter::WordConverter
