#include "core/codecs/dct/dct_encoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "core/content/images/core_image.h"

namespace Core {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;  // first member: libjpeg hands its address back
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

// The compression work, kept apart from objects with destructors so that libjpeg's error
// exit can jump back over it.
struct Job {
  jpeg_compress_struct cinfo;
  ErrorManager errors;
  const std::vector<std::uint8_t>* rows;
  int width, height, components, quality;
  unsigned char* buffer;
  unsigned long size;
};

bool Run(Job* job) {
  if (setjmp(job->errors.jump) != 0) return false;
  jpeg_create_compress(&job->cinfo);
  jpeg_mem_dest(&job->cinfo, &job->buffer, &job->size);
  job->cinfo.image_width = static_cast<JDIMENSION>(job->width);
  job->cinfo.image_height = static_cast<JDIMENSION>(job->height);
  job->cinfo.input_components = job->components;
  job->cinfo.in_color_space = job->components == 1 ? JCS_GRAYSCALE : job->components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&job->cinfo);
  if (job->quality > 0) jpeg_set_quality(&job->cinfo, job->quality, TRUE);
  jpeg_start_compress(&job->cinfo, TRUE);
  const std::size_t stride = static_cast<std::size_t>(job->width) * static_cast<std::size_t>(job->components);
  while (job->cinfo.next_scanline < job->cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(job->rows->data() + job->cinfo.next_scanline * stride);
    jpeg_write_scanlines(&job->cinfo, &row, 1);
  }
  jpeg_finish_compress(&job->cinfo);
  return true;
}

int QualityOfLevel(std::int32_t level) {
  static constexpr int kQualities[] = {50, 75, 80, 95, 100};
  return level >= 0 && level < 5 ? kQualities[level] : 0;
}

}  // namespace

CodecResult EncodeDCT(const std::shared_ptr<Image>& image, std::int32_t qualityLevel) {
  if (!image) return CodecResult::Failure("DCTDecode: no image");
  const int components = image->GetComponentCount();
  const int bits = image->GetBitsPerComponent();
  const int width = image->GetWidth();
  const int height = image->GetHeight();
  if (components != 1 && components != 3 && components != 4) {
    return CodecResult::Failure("DCTDecode: only grey, RGB and CMYK images can be encoded");
  }
  const SampleAccessors accessors = SelectSampleAccessors(bits);
  if (!accessors || width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) {
    return CodecResult::Failure("DCTDecode: the image cannot be encoded");
  }
  // Interleaved 8-bit samples.
  const std::size_t samplesPerRow = static_cast<std::size_t>(width) * static_cast<std::size_t>(components);
  std::vector<std::uint8_t> rows(samplesPerRow * static_cast<std::size_t>(height));
  const std::uint8_t* data = image->GetData(Image::kRead);
  const std::size_t rowSize = image->GetRowSize();
  const std::uint32_t maxSample = (std::uint32_t{1} << bits) - 1;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = data + static_cast<std::size_t>(y) * rowSize;
    for (std::size_t s = 0; s < samplesPerRow; ++s) {
      rows[static_cast<std::size_t>(y) * samplesPerRow + s] =
          static_cast<std::uint8_t>(bits == 8 ? accessors.read(row, s) : accessors.read(row, s) * 255u / maxSample);
    }
  }

  auto job = std::make_unique<Job>();
  job->cinfo.err = jpeg_std_error(&job->errors.base);
  job->errors.base.error_exit = OnError;
  job->errors.message[0] = '\0';
  job->rows = &rows;
  job->width = width;
  job->height = height;
  job->components = components;
  job->quality = QualityOfLevel(qualityLevel);
  struct Cleanup {
    Job* job;
    ~Cleanup() {
      jpeg_destroy_compress(&job->cinfo);
      std::free(job->buffer);
    }
  } cleanup{job.get()};
  if (!Run(job.get())) return CodecResult::Failure(std::string("DCTDecode: ") + job->errors.message);
  return CodecResult::Success(std::vector<std::uint8_t>(job->buffer, job->buffer + job->size));
}

}  // namespace Core
