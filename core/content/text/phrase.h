#pragma once
// One run of characters shown with one text state and one graphics state (element kind 1): the
// string of a Tj, ' or " operator, or one string of a TJ array. The element matrix is the text
// matrix at the start of the run times the current transformation; font size, horizontal scaling
// and rise are applied through the widths and the font's glyph geometry. A phrase belongs to a
// text object, which draws it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/content/elements/graphics_object.h"
#include "core/content/text/text_char.h"
#include "core/content/text/text_chars.h"
#include "core/fonts/base/text_state.h"

namespace Core {

class Color;
class PDFObject;
class PDFObjectArray;
class TextObject;

class CPhrase : public GraphicsObject {
 public:
  // No characters; the element matrix is the parameters' matrix.
  CPhrase(TextObject* textObject, const TextState& state, const GraphicsStateParams& params);
  // No characters; the element matrix is textMatrix × the parameters' matrix.
  CPhrase(TextObject* textObject, const Math::Matrix& textMatrix, const TextState& state,
          const GraphicsStateParams& params);
  // As above, then Load_String; an operand error while decoding leaves the phrase empty.
  CPhrase(TextObject* textObject, const PDFObject& string, Math::Matrix& textMatrix, const TextState& state,
          const GraphicsStateParams& params);
  // Copies the characters; the element clip is not copied.
  CPhrase(const CPhrase& other);
  ~CPhrase() override;
  CPhrase& operator=(const CPhrase&) = delete;

  // Replaces the characters by the string's decoded codes, advancing the text matrix. Raises
  // CObjects_Exception 16 "Text string" for an object that is not a string.
  void Load_String(const PDFObject& string, const TextState& state, Math::Matrix& textMatrix);
  // The phrases of one TJ array, each at the text matrix reached before its string; the numbers
  // move the matrix by -n/1000 × size × Tz/100 along x (along y for a vertical font). An element
  // that is neither a number nor a string is passed over and counted in `skipped`.
  static std::vector<std::unique_ptr<CPhrase>> GetPhrases(TextObject* textObject, const PDFObjectArray& items,
                                                          Math::Matrix& textMatrix, const TextState& state,
                                                          const GraphicsStateParams& params, std::size_t& skipped);
  // As above, but raises COperand_Exception 54 "Load_TJ" when an element was passed over.
  static std::vector<std::unique_ptr<CPhrase>> GetPhrases(TextObject* textObject, const PDFObjectArray& items,
                                                          Math::Matrix& textMatrix, const TextState& state,
                                                          const GraphicsStateParams& params);

  bool HitTest(const Math::Point& point, PageElement** hit) override;
  // Under the phrase's own clipping; the font places the glyphs by the element matrix itself.
  void Draw(const DrawContext& context, const bool& cancel) override;
  // Graphics and text state that differ from what was written, the element matrix as "Tm" and
  // the codes as one "Tj".
  void Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) override;
  // As Write, inside a text object whose line matrix is `lineMatrix` (the identity after BT): the
  // element matrix as a "Td" from it where the line matrix and the element matrix have the same
  // unscaled, unturned linear part and the move lands exactly on the element matrix, else as a
  // "Tm". `lineMatrix` follows what was written; null where it is not known (always a Tm).
  void WriteInTextObject(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file,
                         Math::Matrix* lineMatrix);
  void DrawSelection(std::shared_ptr<Graphics::RenderTarget>) override {}
  // The selected characters' rectangles in page space; empty, never null.
  std::shared_ptr<Graphics::Geometry> GetSelectionGeometry() override;
  Math::Rectangle GetBoundingRect() override;
  // Filled horizontal text only (no stroke, no clip, not Type 3): the advances between ascent and
  // descent with two text sizes (and the rise) of room all round, for glyphs that reach beyond
  // the font's ascent and descent.
  bool GetPaintBounds(Math::Rectangle& bounds) override;
  std::int32_t GetKind() const override { return EPEK_Phrase; }
  void Accept(EditablePageElementVisitor& visitor) override;
  void Accept(PageElementVisitor& visitor) const override;
  // The text object draws its phrases through this: the font draws the run unless the render
  // mode is invisible (3 or 7).
  void DrawPhrase(const DrawContext& context, const bool& cancel) { DrawInternal(context, cancel); }

  // Measurements in the placement frame.
  float GetAscent() const;
  float GetDescent() const;
  Math::Point GetAdvance() const;
  // The three above at once, the matrix and the font's metrics read once.
  struct Measures {
    float ascent = 0;
    float descent = 0;
    Math::Point advance;
  };
  Measures GetMeasures() const;
  Math::Rectangle GetPlacementRect() const;
  // The sum of the character widths.
  float GetWidth() const;

  const TextChars& GetChars() const { return chars_; }
  TextChars& GetChars() { return chars_; }
  const TextState& GetTextState() const { return *textState_; }
  // The text state to change: a state shared with the phrases split off or copied from this one
  // (which read it alike until one changes) is copied first, so that only this phrase changes.
  TextState& EditTextState();
  TextObject* GetTextObject() const { return textObject_; }
  void SetTextObject(TextObject* textObject) { textObject_ = textObject; }
  // The characters' text, a ligature's every letter; a character without a Unicode value gives a
  // space.
  std::wstring GetText() const;

  // The font size on the page: |size| × the length of the element matrix's image of the y unit
  // vector.
  float GetEffectiveFontSize() const;
  // A size on the page in text units: divided by that length, unchanged for a matrix that
  // flattens y (length below 0.00001).
  float PageToTextSize(float pageSize) const;
  // Scales the element matrix uniformly, prepended, until GetEffectiveFontSize gives `size`.
  void SetEffectiveFontSize(float size);
  // The character's box in the placement frame, from the ascent to the descent; `index` must be
  // below the character count.
  Math::Rectangle GetCharRect(std::size_t index) const;
  // The advance of a word space and the line height (ascent - descent) in the placement frame.
  Math::Point GetSpaceSize() const;
  // The widest character, in the placement frame.
  float GetMaxCharWidth() const;
  // The box of the glyph outlines in page space (the font's); empty without a font.
  Math::Rectangle GetGlyphBounds();
  // The glyph outlines as the font places them by the text matrix; an empty geometry without a
  // font or for a font without outlines (Type 3), which is then not asked.
  std::shared_ptr<Graphics::Geometry> GetGlyphGeometry();

  // Edits. Indices count characters; the widths are left to UpdateWidths.
  // The character the font shows for the code point, before `index` (0 to the count, the count
  // appends); std::out_of_range outside, with nothing changed. Needs a font.
  void InsertUnicode(std::size_t index, char32_t unicode);
  // Before `index`; an index at or past the count appends.
  void InsertChar(std::size_t index, const TextChar& c);
  // Takes the character out and gives it back; std::out_of_range at or past the count, with
  // nothing changed.
  TextChar RemoveChar(std::size_t index);
  // Every character's width again from the text state and its font.
  void UpdateWidths();
  // Moves the characters from `index` on into a new phrase placed right after this one in the
  // text object and on the same baseline where this one now ends; answers it. An index past the
  // count raises std::out_of_range before anything is made; the phrase must be in a text object.
  CPhrase* SplitAt(std::size_t index);
  // As SplitAt at each of `cuts` (ascending, none past the count) in turn, each on the piece
  // the one before made, in time along the characters rather than their square; answers the new
  // phrases in order. Bad cuts raise std::out_of_range before anything is made.
  std::vector<CPhrase*> SplitAtEach(const std::vector<std::size_t>& cuts);
  // Same states and text object, no characters; not in the text object's list.
  std::unique_ptr<CPhrase> CloneEmpty() const;
  void SetFillColor(std::shared_ptr<Color> color);
  void ClearTextObjectClipping();
  // A phrase of `text` in the state's font (which it must have) under the identity matrix, filled
  // with `fill` and the other graphics parameters at their defaults; a character the font cannot
  // show becomes a zero byte. Not in the text object's list.
  static std::unique_ptr<CPhrase> CreateFromText(TextObject* textObject, const TextState& state,
                                                 std::shared_ptr<Color> fill, const std::wstring& text);

 protected:
  void DrawInternal(const DrawContext& context, const bool& cancel) override;

 private:
  // No characters, the element matrix the parameters', sharing `state`.
  CPhrase(TextObject* textObject, std::shared_ptr<TextState> state, const GraphicsStateParams& params);

  TextChars chars_;
  // Shared by the pieces of a split and the phrases of one TJ array, as most of a page's phrases
  // never change theirs; never null.
  std::shared_ptr<TextState> textState_;
  TextObject* textObject_ = nullptr;
};

}  // namespace Core
