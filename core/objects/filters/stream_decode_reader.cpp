/*
 * Chains one Stage per Flate step, each pulling from the one before and the first from the stored
 * bytes. Reading the last stage drives the whole chain. The stages share the reader's failure
 * flag, so a problem in an inner step also stops later reads. Success is known only after reading
 * until 0 comes back, because the end checks run there.
 */
#include "core/objects/filters/stream_decode_reader.h"

#include <algorithm>

#include "core/objects/filters/flate_filter.h"
#include "core/objects/filters/stream_filters.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

// One Flate step over the bytes of the step before (or the stored bytes), counting both sides as
// InflateToMemory judges them.
class StreamDecodeReader::Stage : public IByteSource {
 public:
  Stage(const FilterStep& step, IByteSource& input, std::size_t ceiling, bool& failed)
      : filter_(step.predictor, step.columns, step.colors, step.bitsPerComponent),
        input_(input),
        ceiling_(ceiling),
        failed_(failed) {
    // The filter keeps the address of counted_, so a Stage must stay where it was built; the
    // reader holds stages by pointer.
    filter_.Reset(&counted_);
  }

  std::size_t Read(std::uint8_t* out, std::size_t count) override {
    if (ended_) return 0;
    // At the ceiling this asks for 0 bytes, which leads into the end checks below. With a ceiling
    // of 10, an output of exactly 10 bytes passes, while for 12 the one-byte probe succeeds and
    // sets the failure.
    std::size_t got = filter_.Read(out, std::min(count, ceiling_ - produced_));
    produced_ += got;
    if (got == 0 && count > 0) {
      ended_ = true;
      // Output that would pass the ceiling fails the whole decode; so does no output from data.
      std::uint8_t more = 0;
      if (produced_ == ceiling_ && filter_.Read(&more, 1) == 1) failed_ = true;
      if (produced_ == 0 && counted_.pulled > 0) failed_ = true;
    }
    return got;
  }

 private:
  struct Counted : IByteSource {
    explicit Counted(IByteSource& from) : input(&from) {}
    IByteSource* input;
    std::size_t pulled = 0;
    std::size_t Read(std::uint8_t* out, std::size_t count) override {
      const std::size_t got = input->Read(out, count);
      pulled += got;
      return got;
    }
  };

  CFlate_Filter filter_;
  IByteSource& input_;
  Counted counted_{input_};
  std::size_t ceiling_;
  bool& failed_;
  std::size_t produced_ = 0;
  bool ended_ = false;
};

StreamDecodeReader::StreamDecodeReader(std::unique_ptr<IByteSource> stored, std::size_t ceiling)
    : stored_(std::move(stored)), ceiling_(ceiling) {}

StreamDecodeReader::~StreamDecodeReader() = default;

std::unique_ptr<StreamDecodeReader> StreamDecodeReader::Open(const PDFObjectStream& stream, IObjectSource* file,
                                                             std::unique_ptr<IByteSource> stored, std::size_t ceiling) {
  if (!stored || ImageDataSize(stream, file)) return nullptr;
  std::vector<FilterStep> steps;
  if (!DescribeFilterChain(stream, file, steps)) return nullptr;
  // An empty chain passes this test too; Read then hands out the stored bytes directly, without
  // applying the ceiling.
  for (const FilterStep& step : steps)
    if (step.name != "FlateDecode") return nullptr;
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<StreamDecodeReader> reader(new StreamDecodeReader(std::move(stored), ceiling));
  IByteSource* input = reader->stored_.get();
  for (const FilterStep& step : steps) {
    reader->stages_.push_back(std::make_unique<Stage>(step, *input, ceiling, reader->failed_));
    input = reader->stages_.back().get();
  }
  return reader;
}

std::size_t StreamDecodeReader::Read(std::uint8_t* out, std::size_t count) {
  if (failed_) return 0;
  IByteSource& last = stages_.empty() ? *stored_ : *stages_.back();
  return last.Read(out, count);
}

}  // namespace Core
