#pragma once
// Where a print job puts its sheets: one page of paper at a time, then the whole job delivered,
// or abandoned so that nothing of it is printed or written.

#include <memory>

namespace Graphics {
class RenderTarget;
}

namespace Printing {

class PrintSheets {
 public:
  virtual ~PrintSheets() = default;
  // Opens a sheet of the size in tenths of a millimetre; false when the job cannot go on.
  virtual bool BeginSheet(float width, float height) = 0;
  // The open sheet's target, in device pixels at Dpi().
  virtual std::shared_ptr<Graphics::RenderTarget> Target() = 0;
  virtual float Dpi() const = 0;
  virtual bool EndSheet() = 0;
  // Delivers the job; false when it could not, and then nothing of it is kept.
  virtual bool Finish() = 0;
  virtual void Abort() = 0;
};

}  // namespace Printing
