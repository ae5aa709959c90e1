#pragma once
// Highlight, Underline, Squiggly and StrikeOut in one class, told apart by the markup type. A
// new one builds its appearance from the quadrilaterals the text tool hands in: each becomes a
// filled shape with bulging ends, painted in the annotation colour with Multiply inside an
// isolated knockout group, so the marked text shows through. Appearances read without a state
// name are drawn with Multiply as well.
//
// Every quadrilateral is read from QuadPoints and written back in the order it was read:
// x and y of P0, P1, P3, P2 (for one made from a rectangle: left bottom, left top, right bottom,
// right top).
//
// A highlight read without an appearance is drawn from its QuadPoints, taken in the order other
// writers give them (upper edge left to right, then lower edge), with the same bulging shape
// placed over the quads, since the file's rectangle may have no area; an underline, strike-out or
// squiggly read without one is drawn as other readers draw it, a stroke one unit wide per quad
// (along the lower edge, through the middle, a zigzag on the lower edge). Those shapes are made
// for drawing only: they are neither stored nor written.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/math/tetragon.h"
#include "core/annots/markup/markup_annotation.h"

namespace Core {

class TextMarkupAnnotation : public MarkupAnnotation {
 public:
  enum MarkupType : std::int32_t { kNone = 0, kHighlight = 1, kUnderline = 2, kSquiggly = 3, kStrikeOut = 4 };

  struct Creation {
    std::int32_t type = kHighlight;
    // The box of the marked text.
    Math::Rectangle bounds;
    std::wstring contents;
    std::string name;
    std::wstring author;
    std::uint32_t color = 0x00FFFF;
    std::vector<Math::Tetragon> quads;
    Repository* repository = nullptr;
  };

  explicit TextMarkupAnnotation(Repository* repository);
  // A new text markup: its rectangle is the bounds widened by a tenth of the first quad's height,
  // a pop-up on DefaultPopupRect, the appearance built from the quads.
  explicit TextMarkupAnnotation(const Creation& creation);

  bool Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) override;
  // A markup of no known type is not written (nothing appended, still modified).
  std::unique_ptr<PDFObject> Save(PDFObjectArray* array, const PDFObjectReference* inReplyTo) override;
  std::wstring GetDisplayName() const override;
  void Draw(const DrawContext& context, bool force) override;
  // Builds the appearance from the quads onto the rectangle.
  void UpdateAppearance() override;

  std::int32_t GetMarkupType() const { return type_; }
  const std::vector<Math::Tetragon>& GetQuads() const { return quads_; }
  void SetQuads(std::vector<Math::Tetragon> quads);
  // Subtype and subject of a type; empty for kNone and unknown values.
  static std::string SubtypeOf(std::int32_t type);

 protected:
  void WriteOwnEntries(PDFObjectDictionary& dictionary) override;
  std::vector<std::string_view> OwnKeys() const override { return {"Subtype", "QuadPoints"}; }
  std::wstring DefaultSubject() const override;

 private:
  // The appearance drawn for a markup read without one, and what it was made from.
  struct DrawnAppearance {
    std::shared_ptr<RasterImage> element;
    Math::Rectangle box;
    std::vector<Math::Tetragon> quads;
    std::shared_ptr<Color> color;
    std::uint32_t rgb = 0;
  };

  std::vector<Math::Tetragon> quads_;
  std::int32_t type_ = kNone;
  DrawnAppearance drawn_;
};

}  // namespace Core
