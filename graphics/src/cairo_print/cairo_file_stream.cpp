#include "cairo_print/cairo_file_stream.h"

#include "base/error_texts.h"
#include "cairo_print/cairo_library.h"
#include "graphics/exception.h"

namespace Graphics {

CairoFileStream::CairoFileStream(const std::filesystem::path& target) {
  if (file_.Create(target) != Platform::Error::Success) throw Exception(ErrorText::CannotCreatePrintFile);
}

cairo_status_t CairoFileStream::Write(void* closure, const unsigned char* data, unsigned int length) {
  auto* stream = static_cast<CairoFileStream*>(closure);
  if (stream->failed_ || stream->file_.Write(data, length) != Platform::Error::Success) {
    stream->failed_ = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

bool CairoFileStream::Commit(cairo_surface_t* surface) {
  Cairo().cairo_surface_finish(surface);
  if (failed_ || Cairo().cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    file_.Discard();
    return false;
  }
  return file_.Commit() == Platform::Error::Success;
}

}  // namespace Graphics
