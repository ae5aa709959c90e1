/*
 * Keeps a phrase's characters packed: the code bytes in codes_, and widths, glyphs, Unicode units
 * and selected flags as four sections of block_, whose offsets follow from capacity_. Append adds
 * characters one by one, grows the block through Resize and puts into the lists of rare_ what the
 * fixed layout cannot hold. Reads put a Char together from these places. Insert, Erase and
 * MoveTail build a second store and move it in, while MoveRuns copies whole sections or drops the
 * front in place where it can. Bits past size_ stay zero, since Append ors into them.
 */
#include "core/content/text/text_chars.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

#include "core/content/text/text_char.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/base/text_state.h"

namespace Core {

Math::Point TextChars::Char::GetAdvance(const TextState& state) const { return TextChar::Advance(state, code, width); }

std::u32string TextChars::Char::Text() const {
  if (unicode == 0) return {};
  std::u32string text(1, unicode);
  text += more;
  return text;
}

void TextChars::Char::AdvanceMatrix(const TextState& state, Math::Matrix& textMatrix) const {
  TextChar::AdvanceMatrix(state, code, width, textMatrix);
}

const std::vector<std::uint32_t>& TextChars::Ends() const {
  static const std::vector<std::uint32_t> none;
  return rare_ ? rare_->ends : none;
}

const std::vector<std::pair<std::uint32_t, char32_t>>& TextChars::Wide() const {
  static const std::vector<std::pair<std::uint32_t, char32_t>> none;
  return rare_ ? rare_->wide : none;
}

const std::vector<std::pair<std::uint32_t, std::u32string>>& TextChars::More() const {
  static const std::vector<std::pair<std::uint32_t, std::u32string>> none;
  return rare_ ? rare_->more : none;
}

TextChars::Rare& TextChars::Rarities() {
  if (!rare_) rare_ = std::make_unique<Rare>();
  return *rare_;
}

// The copy gets room for exactly size_ characters. Section offsets follow from the capacity, so
// the two blocks can be laid out differently and each section is copied on its own: 5 characters
// held in a block for 8 have their glyphs at word 8 there and at word 5 here.
TextChars::TextChars(const TextChars& other)
    : codes_(other.codes_),
      rare_(other.rare_ ? std::make_unique<Rare>(*other.rare_) : nullptr),
      codeLength_(other.codeLength_) {
  Resize(other.size_);
  if (other.block_) {
    const std::uint32_t* from = other.block_.get();
    std::copy_n(from, other.size_, block_.get());
    std::copy_n(from + other.GlyphsAt(), other.size_, block_.get() + GlyphsAt());
    std::copy_n(from + other.UnicodesAt(), (other.size_ + 1) / 2, block_.get() + UnicodesAt());
    std::copy_n(from + other.SelectedAt(), (other.size_ + 31) / 32, block_.get() + SelectedAt());
  }
  size_ = other.size_;
}

TextChars& TextChars::operator=(const TextChars& other) {
  if (this != &other) *this = TextChars(other);
  return *this;
}

TextChars::TextChars(TextChars&& other) noexcept
    : codes_(std::move(other.codes_)),
      rare_(std::move(other.rare_)),
      block_(std::move(other.block_)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      codeLength_(std::exchange(other.codeLength_, 0)) {
  // A moved-from string may hold anything, while a size_ of 0 calls for no codes: CodeStart and
  // Codes() read codes_ itself.
  other.codes_.clear();
}

TextChars& TextChars::operator=(TextChars&& other) noexcept {
  if (this != &other) {
    codes_ = std::move(other.codes_);
    rare_ = std::move(other.rare_);
    block_ = std::move(other.block_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    codeLength_ = std::exchange(other.codeLength_, 0);
    other.codes_.clear();
  }
  return *this;
}

TextChars::~TextChars() = default;

void TextChars::clear() { *this = TextChars(); }

void TextChars::reserve(std::size_t count, std::size_t codeBytes) {
  codes_.reserve(codeBytes);
  if (count > capacity_) Resize(count);
}

// Moves the characters to a new block for `capacity` of them, which must be at least size_. Until
// capacity_ is set, GlyphsAt() and the like give the old offsets, so the new ones are worked out
// by hand: for 8 characters the glyphs start at word 8, the units at 16 and the flags at 20.
void TextChars::Resize(std::size_t capacity) {
  // Zeroed, so that Unicode values and flags can be or-ed in.
  auto block = std::make_unique<std::uint32_t[]>(Words(capacity));
  const std::size_t glyphs = capacity, unicodes = 2 * capacity, selected = 2 * capacity + (capacity + 1) / 2;
  if (block_) {
    std::copy_n(block_.get(), size_, block.get());
    std::copy_n(block_.get() + GlyphsAt(), size_, block.get() + glyphs);
    std::copy_n(block_.get() + UnicodesAt(), (size_ + 1) / 2, block.get() + unicodes);
    std::copy_n(block_.get() + SelectedAt(), (size_ + 31) / 32, block.get() + selected);
  }
  block_ = std::move(block);
  capacity_ = capacity;
  if (HasEnds()) rare_->ends.reserve(capacity);
}

float TextChars::SumWidths() const {
  float sum = 0;
  for (std::size_t i = 0; i < size_; ++i) sum += std::bit_cast<float>(block_[i]);
  return sum;
}

TextChars::Char TextChars::operator[](std::size_t index) const {
  if (index >= size_) ThrowPastEnd();
  Char c;
  std::size_t start = 0, end = 0;
  if (!HasEnds()) {
    start = index * codeLength_;
    end = start + codeLength_;
  } else {
    start = index == 0 ? 0 : rare_->ends[index - 1];
    end = rare_->ends[index];
  }
  c.code = std::string_view(codes_).substr(start, end - start);
  c.width = std::bit_cast<float>(block_[index]);
  c.glyph = static_cast<std::int32_t>(block_[GlyphsAt() + index]);
  c.unicode = UnicodeAt(index);
  if (HasMore()) {
    // The search gives the first entry not below the index, which may belong to a later character,
    // hence the check for equality.
    const auto it = std::lower_bound(More().begin(), More().end(), static_cast<std::uint32_t>(index),
                                     [](const auto& entry, std::uint32_t at) { return entry.first < at; });
    if (it != More().end() && it->first == index) c.more = it->second;
  }
  c.selected = (block_[SelectedAt() + index / 32] >> (index % 32)) & 1;
  return c;
}

// The pair's second part is the least char32_t, so the search lands on the entry of this index
// whatever value it holds.
char32_t TextChars::WideAt(std::size_t index) const {
  const auto it =
      std::lower_bound(Wide().begin(), Wide().end(), std::make_pair(static_cast<std::uint32_t>(index), U'\0'));
  return it != Wide().end() && it->first == index ? it->second : 0;
}

void TextChars::ThrowPastEnd() { throw std::out_of_range("TextChars: no character at this index"); }

std::u32string TextChars::TextAt(std::size_t index) const {
  const char32_t unicode = UnicodeAt(index);
  if (unicode == 0) return {};
  std::u32string text(1, unicode);
  if (HasMore()) {
    const auto it = std::lower_bound(More().begin(), More().end(), static_cast<std::uint32_t>(index),
                                     [](const auto& entry, std::uint32_t at) { return entry.first < at; });
    if (it != More().end() && it->first == index) text += it->second;
  }
  return text;
}

// Measures the code through the font and hands the result to the other Append. The first code
// point becomes the Unicode value and the rest go into `more`: "ffi" is stored as "f" with "fi"
// apart. The view into `text` may end here, as the other Append makes a string of it.
void TextChars::Append(const TextState& state, const FontResource* font, std::string_view code) {
  if (!font) {
    Append(code, 0, 0, 0);
    return;
  }
  const std::u32string text = TextChar::TextOf(*font, code);
  Append(code, TextChar::ComputeWidth(state, font, code), font->GetGlyphIndex(code), text.empty() ? 0 : text[0], false,
         text.size() > 1 ? std::u32string_view(text).substr(1) : std::u32string_view());
}

void TextChars::Append(std::string_view code, float width, std::int32_t glyph, char32_t unicode, bool selected,
                       std::u32string_view more) {
  if (size_ == capacity_) Resize(std::max<std::size_t>(4, capacity_ * 2));
  // The first character sets the common length, and the first to differ makes the store keep ends,
  // which has to happen before its code is joined on. After three one-byte codes, a two-byte code
  // writes the ends 1, 2, 3 here and 5 below.
  if (size_ == 0 && !HasEnds()) {
    codeLength_ = code.size();
  } else if (!HasEnds() && code.size() != codeLength_) {
    // From here on each code's end is kept.
    std::vector<std::uint32_t>& ends = Rarities().ends;
    ends.reserve(capacity_);
    for (std::size_t i = 1; i <= size_; ++i) ends.push_back(static_cast<std::uint32_t>(i * codeLength_));
  }
  codes_.append(code);
  if (HasEnds()) rare_->ends.push_back(static_cast<std::uint32_t>(codes_.size()));
  const std::size_t i = size_++;
  block_[i] = std::bit_cast<std::uint32_t>(width);
  block_[GlyphsAt() + i] = static_cast<std::uint32_t>(glyph);
  std::uint16_t unit = static_cast<std::uint16_t>(unicode);
  // kWide is a marker, so a character whose own value equals it goes to the list as well, or
  // reading it back would find no entry. As i is the last index, the lists stay sorted for the
  // binary searches.
  if (unicode > 0xFFFF || unit == kWide) {
    unit = kWide;
    Rarities().wide.emplace_back(static_cast<std::uint32_t>(i), unicode);
  }
  // Even indexes take the low half of a word and odd ones the high half: index 5 goes to word 2,
  // shifted by 16. The place must still be zero, as or-ing cannot clear old bits.
  block_[UnicodesAt() + i / 2] |= std::uint32_t{unit} << (16 * (i % 2));
  if (selected) block_[SelectedAt() + i / 32] |= std::uint32_t{1} << (i % 32);
  if (!more.empty()) Rarities().more.emplace_back(static_cast<std::uint32_t>(i), std::u32string(more));
}

void TextChars::push_back(const TextChar& c) { Append(c.code, c.width, c.glyph, c.unicode, c.selected, c.more); }

void TextChars::Insert(std::size_t index, const TextChar& c) {
  if (index >= size_) {
    push_back(c);
    return;
  }
  TextChars copy;
  copy.reserve(size_ + 1, codes_.size() + c.code.size());
  for (std::size_t i = 0; i < size_; ++i) {
    if (i == index) copy.push_back(c);
    const Char old = (*this)[i];
    copy.Append(old);
  }
  *this = std::move(copy);
}

TextChar TextChars::Erase(std::size_t index) {
  if (index >= size_) throw std::out_of_range("TextChars: no character at this index");
  const Char taken = (*this)[index];
  // The fields of `taken` are views into this store, which is replaced below, so the record gets
  // strings of its own first.
  TextChar record;
  record.code = std::string(taken.code);
  record.width = taken.width;
  record.glyph = taken.glyph;
  record.unicode = taken.unicode;
  record.more = std::u32string(taken.more);
  record.selected = taken.selected;
  // Rebuilding also lets the ends go when the rest agree in length: from codes of 1, 2 and 1 bytes
  // without the middle one, the copy keeps just a codeLength_ of 1.
  TextChars copy;
  copy.reserve(size_ - 1, codes_.size());
  for (std::size_t i = 0; i < size_; ++i) {
    if (i == index) continue;
    const Char old = (*this)[i];
    copy.Append(old);
  }
  *this = std::move(copy);
  return record;
}

std::string_view TextChars::CodeAt(std::size_t index) const {
  if (index >= size_) ThrowPastEnd();
  const std::size_t start = CodeStart(index);
  const std::size_t end = HasEnds() ? rare_->ends[index] : start + codeLength_;
  return std::string_view(codes_).substr(start, end - start);
}

float TextChars::MaxWidth() const {
  float widest = 0;
  for (std::size_t i = 0; i < size_; ++i) widest = std::max(widest, WidthAt(i));
  return widest;
}

// At size_ this gives the total length, so the difference of two starts is the byte count of a run
// even when it reaches the end.
std::size_t TextChars::CodeStart(std::size_t index) const {
  if (index >= size_) return codes_.size();
  if (!HasEnds()) return index * codeLength_;
  return index == 0 ? 0 : rare_->ends[index - 1];
}

// `to` has to be another store: the loop runs up to size_, and Append raises the size_ of the
// store it adds to.
void TextChars::MoveTail(std::size_t index, TextChars& to) {
  if (index >= size_) return;
  TextChars head;
  // Only the head's own codes: a room for the whole would stay with each piece cut off.
  head.reserve(index, CodeStart(index));
  for (std::size_t i = 0; i < size_; ++i) {
    const Char c = (*this)[i];
    (i < index ? head : to).Append(c);
  }
  *this = std::move(head);
  // A short string moved in is copied into the room the whole had, which would stay.
  codes_.shrink_to_fit();
}

std::vector<TextChars> TextChars::MoveRuns(const std::vector<std::size_t>& cuts) {
  std::vector<TextChars> runs(cuts.size());
  std::vector<TextChars*> into;
  into.reserve(runs.size());
  for (TextChars& run : runs) into.push_back(&run);
  MoveRuns(cuts, into);
  return runs;
}

void TextChars::MoveRuns(const std::vector<std::size_t>& cuts, const std::vector<TextChars*>& runs) {
  if (runs.size() != cuts.size()) throw std::invalid_argument("TextChars: a store for each run is needed");
  // Cuts are checked before the first character moves, so a throw leaves everything as it was.
  // Equal cuts are allowed and put no characters between them.
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    if (cuts[k] > size_ || (k > 0 && cuts[k] < cuts[k - 1])) {
      throw std::out_of_range("TextChars: cuts out of order or past the end");
    }
  }
  // A last run longer than all before it keeps this store, the others moved out of its front:
  // a long string cut near its start is not copied whole.
  const bool keepLast = !cuts.empty() && size_ - cuts.back() > cuts.back();
  // With 100 characters, cuts at 10 and 30 copy two pieces and keep the 70 behind them in place,
  // while cuts at 10 and 60 copy all three. Without cuts the head takes everything.
  const std::size_t copied = keepLast ? cuts.size() : cuts.size() + 1;
  TextChars head;
  for (std::size_t k = 0; k < copied; ++k) {
    const std::size_t from = k == 0 ? 0 : cuts[k - 1];
    const std::size_t to = k == cuts.size() ? size_ : cuts[k];
    TextChars& run = k == 0 ? head : *runs[k - 1];
    // Without rare lists a run lies in fixed places and can be copied by section; otherwise Append
    // builds the run's own lists, with indexes counted from its start.
    if (!HasEnds() && !HasWide() && !HasMore()) {
      CopyPlainRun(from, to, run);
      continue;
    }
    run.reserve(to - from, CodeStart(to) - CodeStart(from));
    for (std::size_t i = from; i < to; ++i) {
      const Char c = (*this)[i];
      run.Append(c);
    }
  }
  // This has to follow the loop, which still reads the front that DropFront takes out.
  if (keepLast) {
    DropFront(cuts.back());
    *runs.back() = std::move(*this);
  }
  *this = std::move(head);
  // A short string moved in is copied into the room the whole had, which would stay.
  codes_.shrink_to_fit();
}

// `run` is emptied first, so it must not be this store; Resize then gives it a block for exactly
// `count`, with offsets of its own. The caller has made sure there are no wide entries: a kWide
// unit would be copied without the value it stands for.
void TextChars::CopyPlainRun(std::size_t from, std::size_t to, TextChars& run) const {
  const std::size_t count = to - from;
  run = TextChars();
  if (count == 0) return;
  run.Resize(count);
  run.codeLength_ = codeLength_;
  run.codes_.assign(codes_, from * codeLength_, count * codeLength_);
  const std::uint32_t* block = block_.get();
  std::uint32_t* into = run.block_.get();
  std::copy_n(block + from, count, into);
  std::copy_n(block + GlyphsAt() + from, count, into + run.GlyphsAt());
  // Unicode units and flags are packed: each is put in its place, which Resize left clear.
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = from + i;
    // The half of the word can change with the start: for a run from 3, the unit in the high half
    // of word 1 goes to the low half of word 0.
    const auto unit = static_cast<std::uint16_t>(block[UnicodesAt() + at / 2] >> (16 * (at % 2)));
    into[run.UnicodesAt() + i / 2] |= std::uint32_t{unit} << (16 * (i % 2));
    const std::uint32_t flag = (block[SelectedAt() + at / 32] >> (at % 32)) & 1;
    into[run.SelectedAt() + i / 32] |= flag << (i % 32);
  }
  run.size_ = count;
}

// capacity_ does not change, so each section keeps its offset and the characters move down within
// it. size_ is lowered last, as the steps before rely on the old one.
void TextChars::DropFront(std::size_t count) {
  if (count == 0) return;
  const std::size_t kept = size_ - count;
  std::uint32_t* block = block_.get();
  std::copy(block + count, block + size_, block);
  std::copy(block + GlyphsAt() + count, block + GlyphsAt() + size_, block + GlyphsAt());
  // Unicode units and flags are packed: each moves down on its own, read before its place is
  // written (it comes from further up), and the places left above the new end are cleared, as
  // Append ors into them.
  const auto unit = [&](std::size_t i) {
    return static_cast<std::uint16_t>(block[UnicodesAt() + i / 2] >> (16 * (i % 2)));
  };
  const auto setUnit = [&](std::size_t i, std::uint16_t value) {
    std::uint32_t& word = block[UnicodesAt() + i / 2];
    const unsigned shift = 16 * (i % 2);
    word = (word & ~(std::uint32_t{0xFFFF} << shift)) | (std::uint32_t{value} << shift);
  };
  const auto flag = [&](std::size_t i) { return (block[SelectedAt() + i / 32] >> (i % 32)) & 1; };
  const auto setFlag = [&](std::size_t i, std::uint32_t value) {
    std::uint32_t& word = block[SelectedAt() + i / 32];
    word = (word & ~(std::uint32_t{1} << (i % 32))) | (value << (i % 32));
  };
  for (std::size_t i = 0; i < kept; ++i) {
    setUnit(i, unit(i + count));
    setFlag(i, flag(i + count));
  }
  for (std::size_t i = kept; i < size_; ++i) {
    setUnit(i, 0);
    setFlag(i, 0);
  }
  // Has to be read before the ends are shifted. With ends 1, 2, 4, 5 and a count of 2 the start is
  // 2, and the ends left over become 2 and 3.
  const std::size_t start = CodeStart(count);
  codes_.erase(0, start);
  if (!rare_) {
    size_ = kept;
    return;
  }
  std::vector<std::uint32_t>& ends = rare_->ends;
  if (!ends.empty()) {
    ends.erase(ends.begin(), ends.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::uint32_t& end : ends) end -= static_cast<std::uint32_t>(start);
  }
  // The lists ascend by index, so the entries to drop all come before the first one kept: with a
  // count of 4, entries at 1 and 6 become one at 2.
  const auto shift = [&](auto& list) {
    const auto firstKept =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first >= count; });
    list.erase(list.begin(), firstKept);
    for (auto& entry : list) entry.first -= static_cast<std::uint32_t>(count);
  };
  shift(rare_->wide);
  shift(rare_->more);
  size_ = kept;
}

void TextChars::SetWidth(std::size_t index, float width) {
  if (index >= size_) throw std::out_of_range("TextChars: no character at this index");
  block_[index] = std::bit_cast<std::uint32_t>(width);
}

void TextChars::SetSelected(std::size_t index, bool selected) {
  if (index >= size_) throw std::out_of_range("TextChars: no character at this index");
  // Index 37 is bit 5 of the second flag word.
  std::uint32_t& word = block_[SelectedAt() + index / 32];
  const std::uint32_t bit = std::uint32_t{1} << (index % 32);
  word = selected ? word | bit : word & ~bit;
}

std::size_t TextChars::MemoryBytes() const {
  const std::size_t codes = codes_.capacity() > 15 ? codes_.capacity() + 1 : 0;
  // sizeof does not evaluate its operand, so Wide()[0] and More()[0] may stand here even when the
  // lists are empty.
  const std::size_t rare = rare_ ? sizeof(Rare) + Ends().capacity() * sizeof(std::uint32_t) +
                                       Wide().capacity() * sizeof(Wide()[0]) + More().capacity() * sizeof(More()[0])
                                 : 0;
  return sizeof(*this) + codes + rare + Words(capacity_) * sizeof(std::uint32_t);
}

}  // namespace Core
