/*
 * Presents the two signed ranges of a file to OpenSSL as one continuous read-only stream, leaving
 * out the bytes between them. OpenSSL calls Read, which serves bytes from a buffered piece and has
 * State::Fill load the next one when that is used up. The State hangs on the BIO as its data
 * pointer, so the callbacks and ReadAll see the same position and failure flag. ReadAll is meant
 * for after the consumer has finished.
 */
#include "core/forms/signatures/file_range_bio.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/objects/base/file_handle.h"

namespace Core {

struct FileRangeBio::State {
  State(const FileHandle& file, const SignedRanges& ranges)
      : file(file), starts{0, ranges.secondStart}, ends{ranges.firstLength, ranges.End()} {}

  // Held by reference: the file must outlive this object. The range bounds are copied.
  const FileHandle& file;
  // [start, end) of the two ranges and the next byte to read.
  std::uint64_t starts[2];
  std::uint64_t ends[2];
  int range = 0;
  std::uint64_t next = 0;
  std::vector<char> piece;
  std::size_t pieceAt = 0;
  bool failed = false;

  bool AtEnd() const { return range >= 2 && pieceAt == piece.size(); }

  // Fills the piece with the next bytes of the ranges; false at the end or on a failed read.
  bool Fill() {
    // Steps over finished and empty ranges, so the piece sized below has at least one byte and
    // never crosses the gap.
    while (range < 2 && next >= ends[range]) {
      if (++range < 2) next = starts[range];
    }
    if (range >= 2 || failed) return false;
    piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kSignedPieceSize, ends[range] - next)));
    std::size_t count = 0;
    if (!file.ReadAt(piece.data(), piece.size(), next, count) || count != piece.size()) {
      // A short read counts as a failure too, and the flag is never reset: every later Fill
      // returns false.
      failed = true;
      piece.clear();
      pieceAt = 0;
      return false;
    }
    next += count;
    pieceAt = 0;
    return true;
  }
};

namespace {

int Read(BIO* bio, char* out, int size) {
  auto* state = static_cast<FileRangeBio::State*>(OpenSsl::Crypto().BIO_get_data(bio));
  OpenSsl::Crypto().BIO_clear_flags(bio, BIO_FLAGS_RWS | BIO_FLAGS_SHOULD_RETRY);
  if (!state || size <= 0) return 0;
  // Tells a failed read (-1) from the regular end (0). A call hands out at most the rest of one
  // piece, so callers may get less than they asked for.
  if (state->pieceAt == state->piece.size() && !state->Fill()) return state->failed ? -1 : 0;
  const std::size_t count = std::min(static_cast<std::size_t>(size), state->piece.size() - state->pieceAt);
  std::memcpy(out, state->piece.data() + state->pieceAt, count);
  state->pieceAt += count;
  return static_cast<int>(count);
}

long Control(BIO* bio, int command, long, void*) {
  auto* state = static_cast<FileRangeBio::State*>(OpenSsl::Crypto().BIO_get_data(bio));
  switch (command) {
    case BIO_CTRL_EOF:
      return !state || state->failed || (state->pieceAt == state->piece.size() && state->range >= 2) ? 1 : 0;
    case BIO_CTRL_FLUSH: return 1;
    default: return 0;
  }
}

int Create(BIO* bio) {
  // OpenSSL refuses to read from a BIO that is not marked initialised.
  OpenSsl::Crypto().BIO_set_init(bio, 1);
  return 1;
}

const BIO_METHOD* Method() {
  // Made once and shared by all instances; a null result is kept as well, and then no BIO is
  // created.
  static BIO_METHOD* const method = [] {
    BIO_METHOD* made = OpenSsl::Crypto().BIO_meth_new(OpenSsl::Crypto().BIO_get_new_index() | BIO_TYPE_SOURCE_SINK,
                                                      "kelo signed ranges");
    if (made) {
      OpenSsl::Crypto().BIO_meth_set_read(made, Read);
      OpenSsl::Crypto().BIO_meth_set_ctrl(made, Control);
      OpenSsl::Crypto().BIO_meth_set_create(made, Create);
    }
    return made;
  }();
  return method;
}

}  // namespace

FileRangeBio::FileRangeBio(const FileHandle& file, const SignedRanges& ranges)
    : state_(std::make_unique<State>(file, ranges)) {
  if (const BIO_METHOD* method = Method()) bio_.reset(OpenSsl::Crypto().BIO_new(method));
  if (bio_) OpenSsl::Crypto().BIO_set_data(bio_.get(), state_.get());
}

FileRangeBio::~FileRangeBio() = default;

bool FileRangeBio::ReadAll() const {
  // Fill is what detects the end: with ranges [0,100) and [150,200), after the last byte range is
  // still 1 and next is 200, and only Fill moves range to 2. If bytes are left, it loads them and
  // the answer is false.
  if (state_->failed) return false;
  // Everything handed out and nothing left to read.
  return state_->pieceAt == state_->piece.size() && !state_->Fill() && !state_->failed;
}

}  // namespace Core
