#pragma once
// libjpeg's error handling for our DCT decoder and encoder. libjpeg ends a fatal error by calling
// error_exit, which must not return: ours keeps the message and jumps back to the setjmp point of
// the job, whose state lives apart from any object with a destructor. Warnings stay quiet: a
// truncated file, for one, still gives a usable picture.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace Core {

struct JpegErrorManager {
  jpeg_error_mgr base;  // first member: libjpeg hands its address back
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];

  // Sets up the manager with an empty message and returns what the job's `cinfo.err` takes.
  jpeg_error_mgr* Install();
};

}  // namespace Core
