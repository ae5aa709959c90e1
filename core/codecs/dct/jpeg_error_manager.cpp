/*
 * Fills libjpeg's error table with its defaults, then swaps the fatal exit for a jump and the
 * message printer for nothing.
 */
#include "core/codecs/dct/jpeg_error_manager.h"

namespace Core {
namespace {

[[noreturn]] void OnError(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr /*cinfo*/) {}

}  // namespace

jpeg_error_mgr* JpegErrorManager::Install() {
  jpeg_error_mgr* manager = jpeg_std_error(&base);
  // These overrides follow jpeg_std_error, which sets both pointers itself.
  base.error_exit = OnError;
  base.output_message = OnMessage;
  message[0] = '\0';
  return manager;
}

}  // namespace Core
