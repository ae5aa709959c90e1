/*
 * Writes a PNG in strips, so the caller need not hold the whole image. The constructor opens a
 * temporary file and writes the header, each Write converts a strip to ARGB32 and appends it below
 * the earlier ones, and Finish ends the stream and commits the file. All three run their work
 * through PngRowStep, which records a failure in the shared State.
 */
#include "graphics/png_row_writer.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <vector>

#include "codecs/image_data.h"
#include "codecs/png_encoder.h"
#include "graphics/exception.h"
#include "graphics/graphics_base.h"
#include "platform/atomic_file.h"
#include "platform/wide_path.h"

namespace Graphics {

struct PngRowWriter::State {
  Platform::AtomicFile output;
  std::FILE* file = nullptr;
  PngEncoder encoder;
  Size<int> size;
  int written = 0;
  bool failed = false;

  ~State() {
    // Still set only when Finish did not get as far as closing it. The destructor's body runs
    // before the members are destroyed, so the stream is closed before output goes.
    if (file) std::fclose(file);
  }
};

namespace {
template <typename Step>
void PngRowStep(bool& failed, Step step) {
  // One failure is final: later calls raise the error again without running their step, since a
  // broken stream cannot be continued.
  if (failed) ThrowFailedToSave();
  try {
    if (!step()) {
      failed = true;
      ThrowFailedToSave();
    }
  } catch (const Exception&) {
    failed = true;
    throw;
  } catch (const std::bad_alloc&) {
    failed = true;
    ThrowOutOfMemory();
  } catch (const std::exception&) {
    failed = true;
    ThrowFailedToSave();
  }
}
}  // namespace

PngRowWriter::PngRowWriter(const std::wstring& path, const Size<int>& size, float dpiX, float dpiY)
    : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.size = size;
  PngRowStep(state.failed, [&] {
    if (size.width <= 0 || size.height <= 0) return false;
    const std::filesystem::path target = Platform::ToPath(path);
    if (state.output.Create(target) != Platform::Error::Success) return false;
    state.file = std::fopen(state.output.TemporaryPath().c_str(), "wb");
    if (!state.file) return false;
    PngOutput out;
    out.width = static_cast<png_uint_32>(size.width);
    out.height = static_cast<png_uint_32>(size.height);
    out.depth = 8;
    out.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    out.bgr = true;
    out.dpiX = dpiX;
    out.dpiY = dpiY;
    return state.encoder.Start(state.file, out);
  });
}

PngRowWriter::~PngRowWriter() = default;

void PngRowWriter::Write(const BitmapSource& rows) {
  State& state = *state_;
  PngRowStep(state.failed, [&] {
    const Size<int> size = rows.GetSize();
    // A strip must have the full width and fit in the rows left: with 90 of 100 rows written, 11
    // more are refused, and that refusal also ends the writer.
    if (size.width != state.size.width || size.height < 0 || size.height > state.size.height - state.written)
      return false;
    if (size.height == 0) return true;
    ImageData image = ReadImage(rows, PixelFormat::ARGB32);
    std::vector<png_bytep> pointers(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) pointers[static_cast<std::size_t>(y)] = image.Row(y);
    if (!state.encoder.WriteRows(pointers.data(), pointers.size())) return false;
    state.written += image.height;
    return true;
  });
}

int PngRowWriter::GetRowsWritten() const { return state_->written; }

void PngRowWriter::Finish() {
  State& state = *state_;
  PngRowStep(state.failed, [&] {
    // A PNG must hold the number of rows its header states, so finishing early fails and nothing
    // is committed.
    if (state.written != state.size.height || !state.encoder.End()) return false;
    std::FILE* file = state.file;
    // Cleared before the close, so ~State does not close the stream again.
    state.file = nullptr;
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    if (std::fclose(file) != 0 || !flushed) return false;
    return state.output.Commit() == Platform::Error::Success;
  });
}

}  // namespace Graphics
