#pragma once
// The input of the content lexer read from a byte source in blocks of bounded size, so that the
// content of a page is parsed as it is decoded, whatever its length. A block is let go once no
// token in view and no operand kept for the next operator points into it (the owner of the parse
// tells which through `inUse`); a token longer than a block gets a block of its own size.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/parsers/content_token_source.h"

namespace Core {

class IByteSource;

class ContentInputBlocks : public ContentTokenSource::Input {
 public:
  static constexpr std::size_t kBlockBytes = std::size_t{256} << 10;

  using InUse = std::function<bool(const unsigned char* first, const unsigned char* last)>;

  explicit ContentInputBlocks(IByteSource& source, std::size_t blockBytes = kBlockBytes)
      : source_(source), blockBytes_(blockBytes > 0 ? blockBytes : 1) {}

  void SetInUse(InUse inUse) { inUse_ = std::move(inUse); }

  bool Extend(const unsigned char*& from, const unsigned char*& begin, const unsigned char*& end) override;

  // The offset in the whole input of a byte in a block still held; -1 for any other pointer.
  std::int64_t OffsetOf(const void* at) const;
  // What the blocks held now take, and the most they took at once.
  std::size_t HeldBytes() const;
  std::size_t PeakBytes() const { return peak_; }

 private:
  struct Block {
    std::unique_ptr<unsigned char[]> data;
    std::size_t size = 0;
    std::uint64_t offset = 0;  // of its first byte in the whole input
  };

  IByteSource& source_;
  std::size_t blockBytes_;
  InUse inUse_;
  std::vector<Block> blocks_;  // oldest first; the last is the lexer's
  std::uint64_t read_ = 0;  // bytes taken from the source
  std::size_t peak_ = 0;
};

}  // namespace Core
