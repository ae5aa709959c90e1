/*
 * Compresses grey, RGB or CMYK rows into a JPEG held in memory. `EncodeDCT` checks the description
 * first, since `Run` reads the rows without further tests, and then copies libjpeg's buffer into
 * the result. Errors jump back into `Run`, while the cleanup object stays outside it.
 */
#include "core/codecs/dct/dct_encoder.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/codecs/dct/jpeg_error_manager.h"

namespace Core {
namespace {

// The compression work, kept apart from objects with destructors so that libjpeg's error
// exit can jump back over it.
struct Job {
  jpeg_compress_struct cinfo;
  JpegErrorManager errors;
  const DCTSamples* samples;
  int quality;
  unsigned char* buffer;
  unsigned long size;
};

bool Run(Job* job) {
  if (setjmp(job->errors.jump) != 0) return false;
  const DCTSamples& samples = *job->samples;
  jpeg_create_compress(&job->cinfo);
  // The buffer pointer and size start as zero from make_unique, which makes libjpeg allocate the
  // output itself.
  jpeg_mem_dest(&job->cinfo, &job->buffer, &job->size);
  job->cinfo.image_width = static_cast<JDIMENSION>(samples.width);
  job->cinfo.image_height = static_cast<JDIMENSION>(samples.height);
  job->cinfo.input_components = samples.components;
  // The colour space must be known before jpeg_set_defaults, which derives the file's own colour
  // space from it.
  job->cinfo.in_color_space = samples.components == 1 ? JCS_GRAYSCALE : samples.components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&job->cinfo);
  if (job->quality > 0) jpeg_set_quality(&job->cinfo, job->quality, TRUE);
  jpeg_start_compress(&job->cinfo, TRUE);
  while (job->cinfo.next_scanline < job->cinfo.image_height) {
    // libjpeg only reads the rows, though its interface takes them writable.
    JSAMPROW row = const_cast<JSAMPROW>(samples.data.data() + job->cinfo.next_scanline * samples.stride);
    jpeg_write_scanlines(&job->cinfo, &row, 1);
  }
  jpeg_finish_compress(&job->cinfo);
  return true;
}

// Levels outside 0 to 4 give 0, and `Run` then keeps the quality that jpeg_set_defaults chose.
int QualityOfLevel(std::int32_t level) {
  static constexpr int kQualities[] = {50, 75, 80, 95, 100};
  return level >= 0 && level < 5 ? kQualities[level] : 0;
}

// Whether `data` holds every row the description names.
bool RowsFit(const DCTSamples& samples) {
  const std::size_t rowBytes = static_cast<std::size_t>(samples.width) * static_cast<std::size_t>(samples.components);
  if (samples.stride < rowBytes || samples.data.size() < rowBytes) return false;
  // The last row starts (height - 1) strides in and must end inside the data.
  const std::size_t rowsBefore = static_cast<std::size_t>(samples.height) - 1;
  // Rows of 30 bytes with a stride of 32 and a height of 4 need 126 bytes: (126 - 30) / 3 is 32
  // and passes, while 125 bytes give 31 and fail.
  return rowsBefore == 0 || samples.stride <= (samples.data.size() - rowBytes) / rowsBefore;
}

}  // namespace

CodecResult EncodeDCT(const DCTSamples& samples, std::int32_t qualityLevel) {
  if (samples.components != 1 && samples.components != 3 && samples.components != 4) {
    return CodecResult::Failure("DCTDecode: only grey, RGB and CMYK images can be encoded");
  }
  // `RowsFit` comes last because it relies on a positive width and height; a height of 0 would
  // wrap.
  if (samples.width <= 0 || samples.height <= 0 || samples.width > JPEG_MAX_DIMENSION ||
      samples.height > JPEG_MAX_DIMENSION || !RowsFit(samples)) {
    return CodecResult::Failure("DCTDecode: the image cannot be encoded");
  }
  auto job = std::make_unique<Job>();
  job->cinfo.err = job->errors.Install();
  job->samples = &samples;
  job->quality = QualityOfLevel(qualityLevel);
  struct Cleanup {
    Job* job;
    ~Cleanup() {
      jpeg_destroy_compress(&job->cinfo);
      // libjpeg allocates this buffer with malloc and leaves it to the caller, hence `free`.
      std::free(job->buffer);
    }
  } cleanup{job.get()};
  if (!Run(job.get())) return CodecResult::Failure(std::string("DCTDecode: ") + job->errors.message);
  // The copy is made before `cleanup` frees the buffer.
  return CodecResult::Success(std::vector<std::uint8_t>(job->buffer, job->buffer + job->size));
}

}  // namespace Core
