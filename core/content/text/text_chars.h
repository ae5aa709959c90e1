#pragma once
// The characters of one phrase, packed: the codes joined in one string (the end of each code kept
// only once codes differ in length) and the widths, glyphs, Unicode values and selected flags in
// one block of words, about 11 bytes for a character of a one-byte code where a record of its
// own on the heap took some 70. A character's text is its Unicode value, one code point (the few
// beyond 16 bits kept apart, by index), and for the few whose font maps them to more (a ligature
// glyph to "fi") the code points after the first, also apart. What a page may hold of them is
// bounded while it is parsed (PageDecodingLimit).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/point.h"

namespace Core {

class FontResource;
class TextChar;
class TextState;

class TextChars {
 public:
  // One character as the store gives it out: its code (valid until the store changes) and
  // copies of its fields.
  struct Char {
    std::string_view code;
    float width = 0;
    std::int32_t glyph = 0;
    char32_t unicode = 0;
    // The code points after the first of a character whose text is longer ("i" of "fi"); empty
    // for most. Valid until the store changes.
    std::u32string_view more;
    bool selected = false;

    // The character's whole text: nothing without a Unicode value.
    std::u32string Text() const;
    // As TextChar's: the text matrix moves by the width, or along y for a vertical font.
    Math::Point GetAdvance(const TextState& state) const;
    void AdvanceMatrix(const TextState& state, Math::Matrix& textMatrix) const;
  };

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Char;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Char;

    Iterator() = default;
    Iterator(const TextChars* chars, std::size_t index) : chars_(chars), index_(index) {}
    Char operator*() const { return (*chars_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    const TextChars* chars_ = nullptr;
    std::size_t index_ = 0;
  };

  TextChars() = default;
  TextChars(const TextChars& other);
  TextChars& operator=(const TextChars& other);
  // The store moved from is left empty.
  TextChars(TextChars&& other) noexcept;
  TextChars& operator=(TextChars&& other) noexcept;
  ~TextChars();

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear();
  // Room for `count` characters whose codes take `codeBytes` bytes together.
  void reserve(std::size_t count, std::size_t codeBytes);
  Char operator[](std::size_t index) const;
  // (*this)[index].Text(), without making the rest of the character: what a search reads of
  // every symbol.
  std::u32string TextAt(std::size_t index) const;
  // (*this)[index].unicode alone: what the splits at spaces read of every character.
  char32_t UnicodeAt(std::size_t index) const {
    if (index >= size_) ThrowPastEnd();
    const auto unit = static_cast<std::uint16_t>(block_[UnicodesAt() + index / 2] >> (16 * (index % 2)));
    return unit == kWide ? WideAt(index) : unit;
  }
  // Whether any character's text is longer than its Unicode value (TextAt gives more than it).
  bool AnyFurtherCodePoints() const { return HasMore(); }
  // The two fields drawing reads per glyph, without making the whole Char; index < size().
  std::int32_t GlyphAt(std::size_t index) const { return static_cast<std::int32_t>(block_[GlyphsAt() + index]); }
  float WidthAt(std::size_t index) const { return std::bit_cast<float>(block_[index]); }
  // The code of the character at `index` (below size()), valid until the store changes.
  std::string_view CodeAt(std::size_t index) const;
  // The widest character's width, 0 when none is positive.
  float MaxWidth() const;
  // The widths added in order, as a loop over the characters adds them, without making each.
  float SumWidths() const;
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, size_); }

  // A character of the code measured through the font as TextChar measures one (glyph, Unicode
  // value and width 0 without a font).
  void Append(const TextState& state, const FontResource* font, std::string_view code);
  void Append(std::string_view code, float width, std::int32_t glyph, char32_t unicode, bool selected = false,
              std::u32string_view more = {});
  void Append(const Char& c) { Append(c.code, c.width, c.glyph, c.unicode, c.selected, c.more); }
  void push_back(const TextChar& c);
  // The character before `index` (appended at size()); a copy of the store is rebuilt, as a
  // phrase that is edited holds a word or a line, not a page.
  void Insert(std::size_t index, const TextChar& c);
  // Takes out the character at `index` and gives it back as a record (its size left 0). Raises
  // std::out_of_range past the end, with nothing changed.
  TextChar Erase(std::size_t index);
  // Moves the characters from `index` on to the end of `to`, in order.
  void MoveTail(std::size_t index, TextChars& to);
  // Cuts the store at each of `cuts` (ascending, none past size()) in one pass: the characters
  // before the first cut stay, each run from a cut to the next is handed back, in order. Raises
  // std::out_of_range for cuts out of order or past the end, with nothing changed.
  std::vector<TextChars> MoveRuns(const std::vector<std::size_t>& cuts);
  // As above, each run into the store of its place in `runs` (one per cut, other than this one),
  // so that the runs are not held once more on their way to where they go. Raises
  // std::invalid_argument for a count of stores other than the cuts', with nothing changed.
  void MoveRuns(const std::vector<std::size_t>& cuts, const std::vector<TextChars*>& runs);
  void SetWidth(std::size_t index, float width);

  void SetSelected(std::size_t index, bool selected);
  // The codes of all characters, joined in order.
  std::string_view Codes() const { return codes_; }
  // What the store takes, itself and on the heap.
  std::size_t MemoryBytes() const;

 private:
  // The block for `capacity` characters: widths, then glyphs, one word each; the Unicode values
  // two to a word (kWide for one kept apart); the selected flags 32 to a word.
  static std::size_t Words(std::size_t capacity) { return 2 * capacity + (capacity + 1) / 2 + (capacity + 31) / 32; }
  std::size_t GlyphsAt() const { return capacity_; }
  std::size_t UnicodesAt() const { return 2 * capacity_; }
  std::size_t SelectedAt() const { return 2 * capacity_ + (capacity_ + 1) / 2; }
  // A lone high surrogate is no character of its own: it marks a value beyond 16 bits.
  static constexpr std::uint16_t kWide = 0xD800;
  // The value kept apart for the character at `index`; 0 for a lone surrogate.
  char32_t WideAt(std::size_t index) const;
  [[noreturn]] static void ThrowPastEnd();
  void Resize(std::size_t capacity);
  // Characters from `from` to `to` into `run` (made anew) as a copy of each field at once: for a
  // store of codes of one length, values within 16 bits and no further letters.
  void CopyPlainRun(std::size_t from, std::size_t to, TextChars& run) const;
  // Takes the first `count` characters (at most size()) out in place; the room stays.
  void DropFront(std::size_t count);
  // Where the code of the character at `index` begins in codes_; codes_.size() at or past the end.
  std::size_t CodeStart(std::size_t index) const;

  // What few stores hold, apart: a phrase split at every word is a store of its own per word.
  struct Rare {
    // The end of each code in codes_, kept once codes differ in length; until then every code is
    // codeLength_ bytes long.
    std::vector<std::uint32_t> ends;
    // The characters whose value is beyond 16 bits (or a lone surrogate), by ascending index.
    std::vector<std::pair<std::uint32_t, char32_t>> wide;
    // The further code points of the characters that have them, by ascending index.
    std::vector<std::pair<std::uint32_t, std::u32string>> more;
  };
  const std::vector<std::uint32_t>& Ends() const;
  const std::vector<std::pair<std::uint32_t, char32_t>>& Wide() const;
  const std::vector<std::pair<std::uint32_t, std::u32string>>& More() const;
  // Read for every character: inline, and without the empty lists where there are none.
  bool HasEnds() const { return rare_ && !rare_->ends.empty(); }
  bool HasWide() const { return rare_ && !rare_->wide.empty(); }
  bool HasMore() const { return rare_ && !rare_->more.empty(); }
  // Made when first needed.
  Rare& Rarities();

  std::string codes_;
  std::unique_ptr<Rare> rare_;
  std::unique_ptr<std::uint32_t[]> block_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::size_t codeLength_ = 0;
};

}  // namespace Core
