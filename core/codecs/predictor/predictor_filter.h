#pragma once
// Base of the byte-producing stream decoders (LZW, Flate). A concrete decoder supplies raw
// bytes; the optional predictor stage turns them back into sample rows (TIFF predictor 2,
// PNG predictors 10 to 15) as DecodeParms ask.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Core {

class CPredictor_Filter {
 public:
  // Predictor 1 means no prediction. Parameters that are not positive, or whose row size
  // overflows, also turn prediction off: the raw bytes are then delivered unchanged.
  CPredictor_Filter(int predictor, int columns, int colors, int bitsPerComponent);
  virtual ~CPredictor_Filter();
  CPredictor_Filter(const CPredictor_Filter&) = delete;
  CPredictor_Filter& operator=(const CPredictor_Filter&) = delete;

  bool HasPredictor() const { return predictor_ != nullptr; }

  // The next decoded byte (0 to 255), or -1 at the end.
  int NextByte();

  // Up to `count` decoded bytes into `out`; fewer only at the end of the data.
  std::size_t Read(std::uint8_t* out, std::size_t count);

  // Every decoded byte, but no more than `limit`; `limitReached` tells whether data was
  // left beyond the limit. Room for `expected` bytes is made before the first read.
  std::vector<std::uint8_t> ReadAll(std::size_t limit, bool& limitReached, std::size_t expected = 0);

 protected:
  // The concrete decoder's next raw byte (0 to 255), or -1 at the end.
  virtual int NextRawByte() = 0;
  // Bulk form of NextRawByte: up to `count` raw bytes, fewer only at the end.
  virtual std::size_t ReadRaw(std::uint8_t* out, std::size_t count);

 private:
  class Predictor;
  std::unique_ptr<Predictor> predictor_;
};

}  // namespace Core
