#include "gles/gl_functions.h"

#include <dlfcn.h>

#include "base/error_texts.h"
#include "base/new_shared.h"
#include "graphics/exception.h"

namespace Graphics {

std::shared_ptr<EGLLibrary> EGLLibrary::Open() {
  std::shared_ptr<EGLLibrary> library(new EGLLibrary());
  library->handle_ = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!library->handle_) throw Exception(ErrorText::FailedToLoadLibrary);
  library->getProcAddress_ = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(library->handle_, "eglGetProcAddress"));
  if (!library->getProcAddress_) throw Exception(ErrorText::FailedToLoadLibrary);
  EGLFunctions& egl = library->egl_;
  const auto find = [&](const char* symbol) -> void* {
    if (void* entry = dlsym(library->handle_, symbol)) return entry;
    return reinterpret_cast<void*>(library->getProcAddress_(symbol));
  };
#define KELO_LOAD_ENTRY(type, name, symbol) egl.name = reinterpret_cast<type>(find(symbol));
  KELO_EGL_ENTRIES(KELO_LOAD_ENTRY)
#undef KELO_LOAD_ENTRY
  // The device extensions are optional: without them the default display serves.
  if (!egl.GetError || !egl.GetDisplay || !egl.Initialize || !egl.Terminate || !egl.QueryString || !egl.BindAPI ||
      !egl.ChooseConfig || !egl.CreateContext || !egl.DestroyContext || !egl.MakeCurrent || !egl.ReleaseThread) {
    throw Exception(ErrorText::FailedToInitializeDirect3D);
  }
  return library;
}

EGLLibrary::~EGLLibrary() {
  if (handle_) dlclose(handle_);
}

GLFunctions EGLLibrary::LoadGL() const {
  GLFunctions gl;
#define KELO_LOAD_ENTRY(type, name, symbol) gl.name = reinterpret_cast<type>(getProcAddress_(symbol));
  KELO_GL_ENTRIES(KELO_LOAD_ENTRY)
#undef KELO_LOAD_ENTRY
  if (!gl.GetGraphicsResetStatus) {
    gl.GetGraphicsResetStatus =
        reinterpret_cast<PFNGLGETGRAPHICSRESETSTATUSPROC>(getProcAddress_("glGetGraphicsResetStatusKHR"));
  }
  if (!gl.GetGraphicsResetStatus) {
    gl.GetGraphicsResetStatus =
        reinterpret_cast<PFNGLGETGRAPHICSRESETSTATUSPROC>(getProcAddress_("glGetGraphicsResetStatusEXT"));
  }
  return gl;
}

}  // namespace Graphics
