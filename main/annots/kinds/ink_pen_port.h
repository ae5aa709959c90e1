#pragma once
// The view's free-hand pen as the on-screen ink annotations see it: the colour, opacity and width
// chosen for an ink annotation become the pen's for the next stroke. The view's pencil fills it.

namespace Annots {

class InkPenPort {
 public:
  virtual ~InkPenPort() = default;
  // 0x00BBGGRR; the pen keeps the low 24 bits.
  virtual void SetColor(unsigned long color) = 0;
  // Percent, as the user gave it.
  virtual void SetOpacity(int percent) = 0;
  virtual void SetWidth(float width) = 0;
};

}  // namespace Annots
