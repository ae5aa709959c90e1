#pragma once
// The pop-up window of a markup annotation: its rectangle and whether it shows open. It is never
// a top-level annotation here: its markup annotation loads it from its Popup entry and writes it
// when it writes itself, naming itself as Parent.

#include <memory>

#include "core/annots/annotations/annotation.h"

namespace Core {

class PopupAnnotation : public Annotation {
 public:
  explicit PopupAnnotation(Repository* repository);
  // A new pop-up on the rectangle, modified so that its parent writes it.
  PopupAnnotation(Repository* repository, const Math::Rectangle& rect);

  // The base entries and Open; anything but a boolean leaves it closed.
  bool Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) override;
  // When new or modified, writes Subtype, Open and Parent over the loaded dictionary's other
  // entries; appends its reference to `array` when one is given. Answers its reference.
  std::unique_ptr<PDFObject> Save(PDFObjectArray* array, const PDFObjectReference* parent) override;

  bool IsOpen() const { return open_; }
  // Marks the pop-up modified; the date stays.
  void SetOpen(bool open);

 private:
  bool open_ = false;
};

}  // namespace Core
