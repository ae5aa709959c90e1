#pragma once
// The ExtGState resource that content parsing uses: the graphics entries of CGraphics_State plus
// the text entries, Font (a font and a size) and TK (text knockout), which "gs" gives to the
// text state, and the soft mask (SMask), which "gs" puts in force under the current matrix.
#include <memory>

#include "core/content/elements/graphics_state.h"
#include "core/document/document/resource_repository.h"
#include "core/fonts/base/ext_gstate_text_entries.h"

namespace Core {

class SoftMask;
class TextState;

class ExtGStateResource : public CGraphics_State {
 public:
  ExtGStateResource() = default;
  ~ExtGStateResource() override;

  // The font reference (name, size and font) when Font was present, the knockout flag when TK
  // was.
  void ApplyToTextState(TextState& state) const;
  // The graphics entries, and the soft mask in force under the parameters' matrix.
  void ApplyToGraphicsState(GraphicsStateParams& params) const override;
  // The soft mask of SMask; null for /None or without the entry.
  const std::shared_ptr<SoftMask>& GetSoftMask() const { return softMask_; }
  const ExtGStateTextEntries& GetTextEntries() const { return text_; }

  // Makes and loads the resource for a dictionary; for the document's repository.
  static ResourceFactory Factory();

 protected:
  void DoLoad(const PDFObject& object, Repository* repository) override;
  // Gives the font back to the document's repository.
  void DoUnload() override;

 private:
  ExtGStateTextEntries text_;
  std::shared_ptr<SoftMask> softMask_;
  Repository* repository_ = nullptr;
};

}  // namespace Core
