/*
 * Decodes JPEG data through libjpeg, either into one buffer or row by row at a reduced size. The
 * public functions own the objects with destructors and fill a job; `Run` and `RunRows` make the
 * libjpeg calls and reach those objects through pointers. A libjpeg error jumps back to the
 * `setjmp` in the running function, which then returns false. The flags `tooLarge` and `refused`
 * tell a deliberate stop from such an error.
 */
#include "core/codecs/dct/dct_decoder.h"

#include <memory>
#include <string>
#include <vector>

#include "core/codecs/dct/jpeg_error_manager.h"

namespace Core {
namespace {

// The decoding work, kept apart from any object with a destructor so that libjpeg's
// error exit can jump back over it.
struct Job {
  jpeg_decompress_struct cinfo;
  JpegErrorManager errors;
  std::span<const std::uint8_t> input;
  std::size_t maxOutput;
  std::vector<std::uint8_t>* out;
  DCTImageInfo info;
  bool tooLarge;
};

bool Run(Job* job) {
  // This must come before the first libjpeg call, since an error needs a place to jump to.
  if (setjmp(job->errors.jump) != 0) return false;
  jpeg_create_decompress(&job->cinfo);
  jpeg_mem_src(&job->cinfo, job->input.data(), static_cast<unsigned long>(job->input.size()));
  jpeg_read_header(&job->cinfo, TRUE);
  jpeg_calc_output_dimensions(&job->cinfo);
  const std::size_t rowBytes =
      static_cast<std::size_t>(job->cinfo.output_width) * static_cast<std::size_t>(job->cinfo.output_components);
  const std::size_t height = job->cinfo.output_height;
  // Dividing avoids an overflow of rowBytes * height: with a limit of 100 and rows of 30 bytes, at
  // most 3 rows pass. The test precedes the allocation, so a huge size in the header costs no
  // memory.
  if (rowBytes == 0 || height > job->maxOutput / rowBytes) {
    job->tooLarge = true;
    return false;
  }
  job->info = {static_cast<int>(job->cinfo.output_width), static_cast<int>(height), job->cinfo.output_components};
  jpeg_start_decompress(&job->cinfo);
  job->out->resize(rowBytes * height);
  while (job->cinfo.output_scanline < job->cinfo.output_height) {
    JSAMPROW row = job->out->data() + static_cast<std::size_t>(job->cinfo.output_scanline) * rowBytes;
    jpeg_read_scanlines(&job->cinfo, &row, 1);
  }
  jpeg_finish_decompress(&job->cinfo);
  return true;
}

// Scaled decoding row by row; the same separation from destructors as Run.
struct RowJob {
  jpeg_decompress_struct cinfo;
  JpegErrorManager errors;
  std::span<const std::uint8_t> input;
  int eighths;
  const std::function<bool(const DCTImageInfo&)>* begin;
  const std::function<void(const std::uint8_t*)>* row;
  std::vector<std::uint8_t>* buffer;
  bool refused;
};

bool RunRows(RowJob* job) {
  if (setjmp(job->errors.jump) != 0) return false;
  jpeg_create_decompress(&job->cinfo);
  jpeg_mem_src(&job->cinfo, job->input.data(), static_cast<unsigned long>(job->input.size()));
  jpeg_read_header(&job->cinfo, TRUE);
  // The scale has to be set after the header is read, which resets it, and before the output size
  // is computed. With `eighths` 2, a width of 1001 becomes 251.
  job->cinfo.scale_num = static_cast<unsigned int>(job->eighths);
  job->cinfo.scale_denom = 8;
  jpeg_calc_output_dimensions(&job->cinfo);
  const DCTImageInfo scaled{static_cast<int>(job->cinfo.output_width), static_cast<int>(job->cinfo.output_height),
                            job->cinfo.output_components};
  if (!(*job->begin)(scaled)) {
    job->refused = true;
    return false;
  }
  jpeg_start_decompress(&job->cinfo);
  job->buffer->resize(static_cast<std::size_t>(job->cinfo.output_width) *
                      static_cast<std::size_t>(job->cinfo.output_components));
  while (job->cinfo.output_scanline < job->cinfo.output_height) {
    JSAMPROW row = job->buffer->data();
    // If no row comes, the loop ends and jpeg_finish_decompress raises an error for the missing
    // rows.
    if (jpeg_read_scanlines(&job->cinfo, &row, 1) != 1) break;
    (*job->row)(job->buffer->data());
  }
  jpeg_finish_decompress(&job->cinfo);
  // libjpeg goes on over damaged data with a warning (grey for what was lost): every row was
  // handed on, but the picture is not whole.
  if (job->cinfo.err->num_warnings > 0) {
    (*job->cinfo.err->format_message)(reinterpret_cast<j_common_ptr>(&job->cinfo), job->errors.message);
    // The caller already has the rows by now, so it must be ready to discard them when the result
    // fails.
    return false;
  }
  return true;
}

}  // namespace

CodecResult DecodeDCTRows(std::span<const std::uint8_t> input, int eighths,
                          const std::function<bool(const DCTImageInfo&)>& begin,
                          const std::function<void(const std::uint8_t*)>& row) {
  if (input.empty()) return CodecResult::Failure("DCTDecode: no data");
  if (eighths < 1 || eighths > 8) return CodecResult::Failure("DCTDecode: no such reduction");
  std::vector<std::uint8_t> buffer;
  // make_unique zeroes the libjpeg struct, so destroying it is harmless even if its creation
  // failed.
  auto job = std::make_unique<RowJob>();
  // The error manager must be in place before jpeg_create_decompress, which keeps this pointer
  // while it clears the rest.
  job->cinfo.err = job->errors.Install();
  job->input = input;
  job->eighths = eighths;
  job->begin = &begin;
  job->row = &row;
  job->buffer = &buffer;
  job->refused = false;
  // Declared after `job` and `buffer`, this is destroyed before them, so libjpeg is released while
  // its struct still exists. It covers every return below.
  struct Destroyer {
    RowJob* job;
    ~Destroyer() { jpeg_destroy_decompress(&job->cinfo); }
  } destroyer{job.get()};
  const bool ok = RunRows(job.get());
  // Tested before `ok`, because a refusal also returns false but leaves no libjpeg message to
  // report.
  if (job->refused) return CodecResult::Failure("DCTDecode: the picture is not of the size expected");
  if (!ok) return CodecResult::Failure(std::string("DCTDecode: ") + job->errors.message);
  return CodecResult::Success({});
}

CodecResult DecodeDCT(std::span<const std::uint8_t> input, std::size_t maxOutput, DCTImageInfo* info) {
  if (input.empty()) return CodecResult::Failure("DCTDecode: no data");
  std::vector<std::uint8_t> out;
  auto job = std::make_unique<Job>();
  job->cinfo.err = job->errors.Install();
  job->input = input;
  job->maxOutput = maxOutput;
  job->out = &out;
  job->tooLarge = false;
  struct Destroyer {
    Job* job;
    ~Destroyer() { jpeg_destroy_decompress(&job->cinfo); }
  } destroyer{job.get()};
  const bool ok = Run(job.get());
  if (job->tooLarge) {
    CodecResult result = CodecResult::Failure(OutputLimitMessage("DCTDecode", maxOutput));
    result.limitReached = true;
    return result;
  }
  // Rows decoded before an error are not handed back, and `info` is written only on success.
  if (!ok) return CodecResult::Failure(std::string("DCTDecode: ") + job->errors.message);
  if (info != nullptr) *info = job->info;
  return CodecResult::Success(std::move(out));
}

}  // namespace Core
