#pragma once
// The EGL and OpenGL ES entry points of the hardware back end, in one table. Nothing links the
// GL libraries: "libEGL.so.1" is opened at run time and every other entry is taken through
// eglGetProcAddress, so a machine without EGL simply draws in software. Tests replace entries of
// a device's table to inject faults (a reset, running out of memory, a driver error).

#define EGL_EGL_PROTOTYPES 0
#define GL_GLES_PROTOTYPES 0
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl32.h>
// The extension header needs the core header's types first.
#include <GLES2/gl2ext.h>

#include <memory>

namespace Graphics {

// X(type, name, symbol): the EGL entries the environment and the device call.
#define KELO_EGL_ENTRIES(X)                                                          \
  X(PFNEGLGETERRORPROC, GetError, "eglGetError")                                     \
  X(PFNEGLGETDISPLAYPROC, GetDisplay, "eglGetDisplay")                               \
  X(PFNEGLGETPLATFORMDISPLAYEXTPROC, GetPlatformDisplay, "eglGetPlatformDisplayEXT") \
  X(PFNEGLINITIALIZEPROC, Initialize, "eglInitialize")                               \
  X(PFNEGLTERMINATEPROC, Terminate, "eglTerminate")                                  \
  X(PFNEGLQUERYSTRINGPROC, QueryString, "eglQueryString")                            \
  X(PFNEGLBINDAPIPROC, BindAPI, "eglBindAPI")                                        \
  X(PFNEGLCHOOSECONFIGPROC, ChooseConfig, "eglChooseConfig")                         \
  X(PFNEGLCREATECONTEXTPROC, CreateContext, "eglCreateContext")                      \
  X(PFNEGLDESTROYCONTEXTPROC, DestroyContext, "eglDestroyContext")                   \
  X(PFNEGLMAKECURRENTPROC, MakeCurrent, "eglMakeCurrent")                            \
  X(PFNEGLRELEASETHREADPROC, ReleaseThread, "eglReleaseThread")                      \
  X(PFNEGLQUERYDEVICESEXTPROC, QueryDevices, "eglQueryDevicesEXT")                   \
  X(PFNEGLQUERYDEVICESTRINGEXTPROC, QueryDeviceString, "eglQueryDeviceStringEXT")

// The OpenGL ES 3 entries of the device.
#define KELO_GL_ENTRIES(X)                                                                  \
  X(PFNGLGETERRORPROC, GetError, "glGetError")                                              \
  X(PFNGLGETSTRINGPROC, GetString, "glGetString")                                           \
  X(PFNGLGETINTEGERVPROC, GetIntegerv, "glGetIntegerv")                                     \
  X(PFNGLGETGRAPHICSRESETSTATUSPROC, GetGraphicsResetStatus, "glGetGraphicsResetStatus")    \
  X(PFNGLFLUSHPROC, Flush, "glFlush")                                                       \
  X(PFNGLGENTEXTURESPROC, GenTextures, "glGenTextures")                                     \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures, "glDeleteTextures")                            \
  X(PFNGLBINDTEXTUREPROC, BindTexture, "glBindTexture")                                     \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture, "glActiveTexture")                               \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D, "glTexImage2D")                                        \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D, "glTexSubImage2D")                               \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri, "glTexParameteri")                               \
  X(PFNGLPIXELSTOREIPROC, PixelStorei, "glPixelStorei")                                     \
  X(PFNGLGENSAMPLERSPROC, GenSamplers, "glGenSamplers")                                     \
  X(PFNGLDELETESAMPLERSPROC, DeleteSamplers, "glDeleteSamplers")                            \
  X(PFNGLBINDSAMPLERPROC, BindSampler, "glBindSampler")                                     \
  X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri, "glSamplerParameteri")                   \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, "glGenFramebuffers")                         \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, "glDeleteFramebuffers")                \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, "glBindFramebuffer")                         \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, "glFramebufferTexture2D")          \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, "glCheckFramebufferStatus")    \
  X(PFNGLDRAWBUFFERSPROC, DrawBuffers, "glDrawBuffers")                                     \
  X(PFNGLREADBUFFERPROC, ReadBuffer, "glReadBuffer")                                        \
  X(PFNGLREADPIXELSPROC, ReadPixels, "glReadPixels")                                        \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, "glBlitFramebuffer")                         \
  X(PFNGLCLEARCOLORPROC, ClearColor, "glClearColor")                                        \
  X(PFNGLCLEARPROC, Clear, "glClear")                                                       \
  X(PFNGLCOLORMASKPROC, ColorMask, "glColorMask")                                           \
  X(PFNGLSCISSORPROC, Scissor, "glScissor")                                                 \
  X(PFNGLVIEWPORTPROC, Viewport, "glViewport")                                              \
  X(PFNGLENABLEPROC, Enable, "glEnable")                                                    \
  X(PFNGLDISABLEPROC, Disable, "glDisable")                                                 \
  X(PFNGLDEPTHMASKPROC, DepthMask, "glDepthMask")                                           \
  X(PFNGLBLENDEQUATIONPROC, BlendEquation, "glBlendEquation")                               \
  X(PFNGLBLENDFUNCPROC, BlendFunc, "glBlendFunc")                                           \
  X(PFNGLCREATESHADERPROC, CreateShader, "glCreateShader")                                  \
  X(PFNGLSHADERSOURCEPROC, ShaderSource, "glShaderSource")                                  \
  X(PFNGLCOMPILESHADERPROC, CompileShader, "glCompileShader")                               \
  X(PFNGLGETSHADERIVPROC, GetShaderiv, "glGetShaderiv")                                     \
  X(PFNGLDELETESHADERPROC, DeleteShader, "glDeleteShader")                                  \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram, "glCreateProgram")                               \
  X(PFNGLATTACHSHADERPROC, AttachShader, "glAttachShader")                                  \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, "glBindAttribLocation")                \
  X(PFNGLLINKPROGRAMPROC, LinkProgram, "glLinkProgram")                                     \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv, "glGetProgramiv")                                  \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram, "glDeleteProgram")                               \
  X(PFNGLUSEPROGRAMPROC, UseProgram, "glUseProgram")                                        \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, "glGetUniformLocation")                \
  X(PFNGLUNIFORM1IPROC, Uniform1i, "glUniform1i")                                           \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv, "glUniform4fv")                                        \
  X(PFNGLGENBUFFERSPROC, GenBuffers, "glGenBuffers")                                        \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, "glDeleteBuffers")                               \
  X(PFNGLBINDBUFFERPROC, BindBuffer, "glBindBuffer")                                        \
  X(PFNGLBUFFERDATAPROC, BufferData, "glBufferData")                                        \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData, "glBufferSubData")                               \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, "glEnableVertexAttribArray") \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, "glVertexAttribPointer")             \
  X(PFNGLDRAWARRAYSPROC, DrawArrays, "glDrawArrays")

struct EGLFunctions {
#define KELO_DECLARE_ENTRY(type, name, symbol) type name = nullptr;
  KELO_EGL_ENTRIES(KELO_DECLARE_ENTRY)
};

struct GLFunctions {
  KELO_GL_ENTRIES(KELO_DECLARE_ENTRY)
#undef KELO_DECLARE_ENTRY
};

// The opened EGL library. Closed when the last holder lets go.
class EGLLibrary {
 public:
  // Raises "Failed to load library" when "libEGL.so.1" or eglGetProcAddress is missing, and
  // "Failed to initialize Direct3D" when an EGL entry the back end needs is missing.
  static std::shared_ptr<EGLLibrary> Open();
  ~EGLLibrary();
  EGLLibrary(const EGLLibrary&) = delete;
  EGLLibrary& operator=(const EGLLibrary&) = delete;

  const EGLFunctions& Egl() const { return egl_; }
  // The GL entries as a context of this library gives them; an entry the library lacks stays null
  // (the reset status falls back to its EXT/KHR names).
  GLFunctions LoadGL() const;

 private:
  EGLLibrary() = default;

  void* handle_ = nullptr;
  PFNEGLGETPROCADDRESSPROC getProcAddress_ = nullptr;
  EGLFunctions egl_;
};

}  // namespace Graphics
