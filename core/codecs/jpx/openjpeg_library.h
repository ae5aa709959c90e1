#pragma once
// OpenJPEG, opened when a JPEG 2000 image is first decoded or encoded rather than linked: most runs
// never meet one, and linked it was mapped and relocated at every start. The JPX codec calls it
// through this table.

#include <openjpeg.h>

#include "platform/system_library.h"

namespace Core {

#define KELO_OPENJPEG_FUNCTIONS(X)      \
  X(opj_create_compress)                \
  X(opj_create_decompress)              \
  X(opj_decode)                         \
  X(opj_destroy_codec)                  \
  X(opj_destroy_cstr_info)              \
  X(opj_encode)                         \
  X(opj_end_compress)                   \
  X(opj_end_decompress)                 \
  X(opj_get_cstr_info)                  \
  X(opj_image_create)                   \
  X(opj_image_destroy)                  \
  X(opj_read_header)                    \
  X(opj_set_decoded_resolution_factor)  \
  X(opj_set_default_decoder_parameters) \
  X(opj_set_default_encoder_parameters) \
  X(opj_set_error_handler)              \
  X(opj_set_info_handler)               \
  X(opj_set_warning_handler)            \
  X(opj_setup_decoder)                  \
  X(opj_setup_encoder)                  \
  X(opj_start_compress)                 \
  X(opj_stream_create)                  \
  X(opj_stream_destroy)                 \
  X(opj_stream_set_read_function)       \
  X(opj_stream_set_seek_function)       \
  X(opj_stream_set_skip_function)       \
  X(opj_stream_set_user_data)           \
  X(opj_stream_set_user_data_length)    \
  X(opj_stream_set_write_function)

struct OpenJpegLibrary {
#define KELO_OPENJPEG_POINTER(name) decltype(&::name) name = nullptr;
  KELO_OPENJPEG_FUNCTIONS(KELO_OPENJPEG_POINTER)
#undef KELO_OPENJPEG_POINTER
  bool Bind(void* library) { return true KELO_OPENJPEG_FUNCTIONS(KELO_BIND_SYSTEM_EXPORT); }
};

// The opened library; null when it cannot be opened or lacks a function.
const OpenJpegLibrary* OpenJpeg();

// What a codec reports when the library is missing.
inline constexpr const char* kOpenJpegMissing = "JPXDecode: the JPEG 2000 library (libopenjp2.so.7) cannot be loaded";

}  // namespace Core
