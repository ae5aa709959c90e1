#pragma once
// An editable block of page text: a rectangular frame, possibly turned and mirrored, of
// paragraphs in reading order. The block owns no text: every word part and separator points at
// a phrase of the page content, and layout, rotation and symbol edits change those phrases, so
// the page content is always the edited text.
//
// Coordinates are in the block frame: page space turned by minus the angle about the page
// origin, then reflected in y when mirrored; y grows upward and the origin is the top-left
// corner. Every phrase of a block carries the block's turn in its own matrix and is placed by its
// origin in this frame (GraphicsObject::SetOrigin).
//
// Copies copy the paragraphs, words and parts, never the phrases. Indices are the caller's to
// keep in range.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "common/math/tetragon.h"
#include "core/textmodel/paragraph.h"
#include "core/textmodel/phrase_iterator.h"

namespace Core {

class PageElementSequence;

class TextBlock {
 public:
  // Height 0, no paragraphs.
  TextBlock(const Math::Point& origin, float width, float angle, bool mirrored);

  const Math::Point& GetOrigin() const { return origin_; }
  void SetOrigin(const Math::Point& origin) { origin_ = origin; }
  float GetWidth() const { return width_; }
  // Nothing is laid out.
  void SetWidth(float width) { width_ = width; }
  float GetHeight() const { return height_; }
  float GetAngle() const { return angle_; }
  bool IsMirrored() const { return mirrored_; }

  const Paragraph& GetParagraph(std::size_t index) const { return paragraphs_[index]; }
  Paragraph& GetParagraph(std::size_t index) { return paragraphs_[index]; }
  std::size_t GetParagraphCount() const { return paragraphs_.size(); }
  // Adds the paragraph's height (space before included) to the block's.
  void AppendParagraph(const Paragraph& paragraph);
  // These leave the height to the next layout.
  void InsertParagraph(std::size_t index, const Paragraph& paragraph);
  Paragraph RemoveParagraph(std::size_t index);

  // Widens the block to its widest word with that paragraph's indents (never narrows it), then
  // stacks the paragraphs from the top and lays each out.
  void Layout();

  // The right indent of every paragraph, in order.
  std::vector<float> GetRightIndents() const;
  // Paragraph i takes element i, for the paragraphs and elements both have.
  void SetRightIndents(const std::vector<float>& indents);
  // The right indents that keep every current line inside a block `width` wide; changes nothing.
  std::vector<float> FitRightIndents(float width) const;

  // Turns every phrase of the block, own separators included, to the angle, then keeps it.
  void SetAngle(float angle);
  // Keeps the angle, then turns the phrases of GetPhrases (own separators left out).
  void RotateContent(float angle);
  // Block frame to page space: turned by the angle, then y negated when mirrored.
  Math::Point ToPage(const Math::Point& point) const;
  Math::Tetragon ToPage(const Math::Tetragon& tetragon) const;
  Math::Point FromPage(const Math::Point& point) const;
  // The block's transform for measurements in its frame: a point (or a size as a point) and a
  // rectangle's corners, as ToPage turns them.
  Math::Point MapPoint(const Math::Point& point) const { return ToPage(point); }
  Math::Tetragon MapRectangle(const Math::Rectangle& rectangle) const { return ToPage(Math::Tetragon(rectangle)); }

  // Left and top at the origin, the width and height below and to the right of it.
  Math::Rectangle GetBoundingRect() const;
  // The block's quadrilateral on the page: ToPage of its bounding rectangle.
  Math::Tetragon GetOutline() const { return ToPage(Math::Tetragon(GetBoundingRect())); }
  // The boxes of GetPhrases joined, in the block frame.
  Math::Rectangle GetPhrasesBound() const;
  bool ContainsPhrase(const CPhrase* phrase) const;
  // Each word's characters (a ligature's every letter) and one space; each paragraph's last space
  // becomes CR LF.
  std::wstring GetText() const;
  // The word parts' phrases in reading order, each word's followed by its separator's unless
  // that has a phrase of its own.
  std::vector<CPhrase*> GetPhrases() const;
  // Every symbol in reading order: each word's part symbols, then its separator.
  std::vector<const Symbol*> GetSymbols() const;
  // The page-space corners of those symbols' boxes.
  std::vector<Math::Tetragon> GetSymbolQuads() const;
  std::deque<Word> CopyWords() const;

  // Text that is not in the page content (a form's, placed on the page): the copies its phrases
  // belong to, which the block keeps alive. Such a block is found, selected and copied; edits to
  // it would change nothing in the page and are refused.
  void SetPlacedCopies(std::shared_ptr<PageElementSequence> copies) { placedCopies_ = std::move(copies); }
  bool IsPlacedCopy() const { return placedCopies_ != nullptr; }

  PhraseIterator GetPhraseIterator() const { return PhraseIterator(*this, 0); }
  PhraseIterator GetPhraseEndIterator() const { return PhraseIterator(*this, paragraphs_.size()); }

 private:
  Math::Point origin_;
  float width_ = 0;
  float height_ = 0;
  float angle_ = 0;
  bool mirrored_ = false;
  std::vector<Paragraph> paragraphs_;
  std::shared_ptr<PageElementSequence> placedCopies_;
};

}  // namespace Core
