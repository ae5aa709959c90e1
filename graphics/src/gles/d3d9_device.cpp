#include "gles/d3d9_device.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

#include "base/error_texts.h"
#include "gles/d3d9_bitmap_cache.h"
#include "gles/d3d9_shader_cache.h"
#include "gles/gl_pixel_formats.h"
#include "graphics/exception.h"
#include "startup/runtime_state.h"

namespace Graphics {

namespace {
using Guard = std::lock_guard<D3D9Device>;

bool IsEmpty(const Rect<int>* rect) { return rect && (rect->left == rect->right || rect->top == rect->bottom); }

Rect<int> WholeOf(const Size<int>& size) { return Rect<int>(0, 0, size.width, size.height); }

int FullChainLevels(const Size<int>& size) {
  int levels = 1;
  for (int extent = std::max(size.width, size.height); extent > 1; extent /= 2) ++levels;
  return levels;
}

// How long a reset waits for the GL to finish its own recovery before it gives up for now (the
// device stays lost and the next present tries again).
constexpr int kResetPolls = 1000;
}  // namespace

GpuObject::~GpuObject() {
  if (auto device = device_.lock()) device->DeleteObject(kind_, name_, generation_);
}

std::shared_ptr<D3D9Device> D3D9Device::Create(std::shared_ptr<EGLConnection> connection) {
  std::shared_ptr<D3D9Device> device(new D3D9Device(std::move(connection)));
  device->self_ = device;
  Guard guard(*device);
  device->ReadCaps();
  device->SetDefaultStates();
  device->lost_ = false;
  device->BeginScene();
  return device;
}

D3D9Device::D3D9Device(std::shared_ptr<EGLConnection> connection)
    : connection_(std::move(connection)),
      egl_(connection_->GetLibrary()->Egl()),
      lock_([this] { egl_.MakeCurrent(connection_->GetDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, context_); },
            [this] { egl_.MakeCurrent(connection_->GetDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }) {
  CreateContext();
  if (context_ == EGL_NO_CONTEXT) throw Exception(ErrorText::FailedToCreateDevice);
  gl_ = connection_->GetLibrary()->LoadGL();
}

D3D9Device::~D3D9Device() {
  {
    Guard guard(*this);
    EndScene();
    ReleaseResources();
    program_.reset();
    DestroyContext();
  }
}

void D3D9Device::CreateContext() {
  const EGLDisplay display = connection_->GetDisplay();
  context_ = EGL_NO_CONTEXT;
  if (egl_.BindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) return;
  if (!config_ && !connection_->HasExtension("EGL_KHR_no_config_context")) {
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLint count = 0;
    if (egl_.ChooseConfig(display, wanted, &config_, 1, &count) != EGL_TRUE || count < 1) return;
  }
  if (connection_->HasExtension("EGL_EXT_create_context_robustness")) {
    const EGLint robust[] = {EGL_CONTEXT_MAJOR_VERSION,
                             3,
                             EGL_CONTEXT_OPENGL_ROBUST_ACCESS_EXT,
                             EGL_TRUE,
                             EGL_CONTEXT_OPENGL_RESET_NOTIFICATION_STRATEGY_EXT,
                             EGL_LOSE_CONTEXT_ON_RESET_EXT,
                             EGL_NONE};
    context_ = egl_.CreateContext(display, config_, EGL_NO_CONTEXT, robust);
  }
  if (context_ == EGL_NO_CONTEXT) {
    const EGLint plain[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    context_ = egl_.CreateContext(display, config_, EGL_NO_CONTEXT, plain);
  }
  if (context_ == EGL_NO_CONTEXT) return;
  ++generation_;
}

void D3D9Device::DestroyContext() {
  if (context_ == EGL_NO_CONTEXT) return;
  if (drawFramebuffer_) {
    const GLuint framebuffers[] = {drawFramebuffer_, readFramebuffer_, copyFramebuffer_};
    gl_.DeleteFramebuffers(3, framebuffers);
    gl_.DeleteSamplers(kSamplerCount, samplers_.data());
  }
  drawFramebuffer_ = readFramebuffer_ = copyFramebuffer_ = 0;
  samplers_.fill(0);
  const EGLDisplay display = connection_->GetDisplay();
  egl_.MakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  egl_.DestroyContext(display, context_);
  context_ = EGL_NO_CONTEXT;
  // Objects of the old context are never deleted in the new one.
  ++generation_;
}

void D3D9Device::ReadCaps() {
  if (egl_.MakeCurrent(connection_->GetDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, context_) != EGL_TRUE ||
      !gl_.GetString || !gl_.GetIntegerv || !gl_.GetError) {
    throw Exception(ErrorText::FailedToGetDeviceCaps);
  }
  ClearErrors();
  Caps caps;
  gl_.GetIntegerv(GL_MAJOR_VERSION, &caps.majorVersion);
  gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &caps.maxTextureSize);
  gl_.GetIntegerv(GL_MAX_DRAW_BUFFERS, &caps.maxDrawBuffers);
  gl_.GetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &caps.maxColorAttachments);
  gl_.GetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &caps.maxTextureUnits);
  const auto* renderer = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
  const auto* extensions = reinterpret_cast<const char*>(gl_.GetString(GL_EXTENSIONS));
  if (!renderer || gl_.GetError() != GL_NO_ERROR) throw Exception(ErrorText::FailedToGetDeviceCaps);
  caps.renderer = renderer;
  const bool bgraNamed = HasExtensionName(extensions, "GL_EXT_texture_format_BGRA8888") &&
                         HasExtensionName(extensions, "GL_EXT_read_format_bgra");
  // Entries a context of OpenGL ES 3 must have; without one the device cannot work.
  if (!gl_.GenTextures || !gl_.TexImage2D || !gl_.GenFramebuffers || !gl_.BlitFramebuffer || !gl_.ReadPixels ||
      !gl_.GenSamplers || !gl_.CreateProgram || !gl_.Uniform4fv || !gl_.DrawArrays) {
    throw Exception(ErrorText::FailedToGetDeviceCaps);
  }
  caps_ = caps;
  if (bgraNamed) {
    // Only a format the context can also render to serves for render textures.
    GLuint texture = 0;
    GLuint framebuffer = 0;
    gl_.GenTextures(1, &texture);
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, 1, 1, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
    gl_.GenFramebuffers(1, &framebuffer);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    caps_.bgraTextures =
        gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && gl_.GetError() == GL_NO_ERROR;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.DeleteFramebuffers(1, &framebuffer);
    gl_.DeleteTextures(1, &texture);
    ClearErrors();
  }
}

void D3D9Device::SetDefaultStates() {
  gl_.GenFramebuffers(1, &drawFramebuffer_);
  gl_.GenFramebuffers(1, &readFramebuffer_);
  gl_.GenFramebuffers(1, &copyFramebuffer_);
  gl_.GenSamplers(kSamplerCount, samplers_.data());
  gl_.Disable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_FALSE);
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_SCISSOR_TEST);
  OpenScissor();
  for (int stage = 0; stage < kSamplerCount; ++stage) {
    gl_.BindSampler(static_cast<GLuint>(stage), samplers_[static_cast<std::size_t>(stage)]);
    ApplyAddressMode(stage, ExtendMode::Clamp, ExtendMode::Clamp);
    ApplyFilter(stage, InterpolationMode::NearestNeighbor);
  }
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Premultiplied "over".
  gl_.BlendEquation(GL_FUNC_ADD);
  gl_.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.Disable(GL_BLEND);
  alphaBlend_ = false;
  slots_ = {};
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer_);
}

void D3D9Device::ClearErrors() {
  for (int i = 0; i < 32 && gl_.GetError() != GL_NO_ERROR; ++i) {}
}

bool D3D9Device::ResetStatusSet() { return gl_.GetGraphicsResetStatus && gl_.GetGraphicsResetStatus() != GL_NO_ERROR; }

bool D3D9Device::CheckReset() {
  if (ResetStatusSet()) lost_ = true;
  return lost_;
}

Size<int> D3D9Device::GetMaxTextureSize() {
  Guard guard(*this);
  return Size<int>(caps_.maxTextureSize, caps_.maxTextureSize);
}

void D3D9Device::LimitTextureSize(int largest) {
  Guard guard(*this);
  caps_.maxTextureSize = std::max(1, std::min(caps_.maxTextureSize, largest));
}

std::uint64_t D3D9Device::GetTextureUploadCount() {
  Guard guard(*this);
  return textureUploads_;
}

void D3D9Device::CountTextureUpload() {
  Guard guard(*this);
  ++textureUploads_;
}

int D3D9Device::GetMaxSimultaneousTextures() {
  Guard guard(*this);
  return std::min(caps_.maxTextureUnits, kSamplerCount);
}

D3D9Device::Caps D3D9Device::GetCaps() {
  Guard guard(*this);
  return caps_;
}

bool D3D9Device::IsReady() {
  Guard guard(*this);
  return !lost_;
}

bool D3D9Device::IsUnusable() {
  Guard guard(*this);
  return unusable_;
}

bool D3D9Device::IsSoftwareRasterizer() {
  Guard guard(*this);
  std::string renderer = caps_.renderer;
  std::transform(renderer.begin(), renderer.end(), renderer.begin(), [](unsigned char c) { return std::tolower(c); });
  return connection_->IsSoftwareDevice() || renderer.find("llvmpipe") != std::string::npos ||
         renderer.find("softpipe") != std::string::npos;
}

std::shared_ptr<D3D9BitmapCache> D3D9Device::GetBitmapCache() {
  Guard guard(*this);
  if (!bitmapCache_) bitmapCache_ = std::make_shared<D3D9BitmapCache>(self_.lock());
  return bitmapCache_;
}

std::shared_ptr<D3D9ShaderCache> D3D9Device::GetShaderCache() {
  Guard guard(*this);
  if (!shaderCache_) shaderCache_ = std::make_shared<D3D9ShaderCache>(self_.lock());
  return shaderCache_;
}

void D3D9Device::ReleaseShaderCache() {
  std::shared_ptr<D3D9ShaderCache> cache;
  {
    Guard guard(*this);
    cache = std::move(shaderCache_);
  }
}

std::uint64_t D3D9Device::GetDrawCount() {
  Guard guard(*this);
  return drawCount_;
}

GpuHandle D3D9Device::NewObject(GpuObject::Kind kind, GLuint name) {
  return std::make_shared<GpuObject>(self_, kind, name, generation_);
}

void D3D9Device::DeleteObject(GpuObject::Kind kind, GLuint name, std::uint64_t generation) {
  Guard guard(*this);
  if (generation != generation_ || context_ == EGL_NO_CONTEXT || name == 0) return;
  switch (kind) {
    case GpuObject::Kind::Texture: gl_.DeleteTextures(1, &name); break;
    case GpuObject::Kind::Buffer: gl_.DeleteBuffers(1, &name); break;
    case GpuObject::Kind::Shader: gl_.DeleteShader(name); break;
    case GpuObject::Kind::Program: gl_.DeleteProgram(name); break;
  }
}

SysMemHandle D3D9Device::CreateSystemMemorySurface(const Size<int>& size, PixelFormat::Enum format) {
  if (!GLFormatOf(format, false).internalFormat) throw Exception(ErrorText::FailedToCreateSurface);
  return std::make_shared<SysMemSurface>(size, format);
}

GpuHandle D3D9Device::CreateTextureObject(const Size<int>& size, PixelFormat::Enum format, int levels,
                                          const char* failure) {
  const GLPixelFormat gl = GLFormatOf(format, caps_.bgraTextures);
  if (!gl.internalFormat || size.width <= 0 || size.height <= 0 || size.width > caps_.maxTextureSize ||
      size.height > caps_.maxTextureSize) {
    throw Exception(failure);
  }
  for (;;) {
    ClearErrors();
    GLuint name = 0;
    gl_.GenTextures(1, &name);
    gl_.BindTexture(GL_TEXTURE_2D, name);
    for (int level = 0; level < levels; ++level) {
      gl_.TexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(gl.internalFormat), std::max(1, size.width >> level),
                     std::max(1, size.height >> level), 0, gl.format, gl.type, nullptr);
    }
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    const GLenum error = gl_.GetError();
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    if (error == GL_NO_ERROR && name != 0) {
      GpuHandle texture = NewObject(GpuObject::Kind::Texture, name);
      texture->size = size;
      texture->format = format;
      texture->levels = levels;
      return texture;
    }
    if (name != 0) gl_.DeleteTextures(1, &name);
    if (error == GL_OUT_OF_MEMORY && resources_.EvictOne()) continue;
    throw Exception(failure);
  }
}

GpuHandle D3D9Device::CreateTexture(const Size<int>& size, PixelFormat::Enum format, bool mipmaps) {
  Guard guard(*this);
  if (lost_) return nullptr;
  const int levels = mipmaps && GetRuntimeParameters().smoothImages ? FullChainLevels(size) : 1;
  return CreateTextureObject(size, format, levels, ErrorText::FailedToCreateTexture);
}

GpuHandle D3D9Device::CreateRenderTexture(const Size<int>& size, PixelFormat::Enum format) {
  Guard guard(*this);
  if (lost_) return nullptr;
  const Size<int> at_least(std::max(size.width, 1), std::max(size.height, 1));
  GpuHandle texture = CreateTextureObject(at_least, format, 1, ErrorText::FailedToCreateTexture);
  ColorFill(TextureSurface{texture, 0}, nullptr, 0);
  return texture;
}

VertexDeclaration D3D9Device::CreateVertexDeclaration(std::vector<VertexElement> elements) {
  Guard guard(*this);
  if (lost_) return nullptr;
  return std::make_shared<const std::vector<VertexElement>>(std::move(elements));
}

GpuHandle D3D9Device::CreateVertexBuffer(int bytes) {
  Guard guard(*this);
  if (lost_) return nullptr;
  if (bytes <= 0) throw Exception(ErrorText::FailedToCreateVertexBuffer);
  for (;;) {
    ClearErrors();
    GLuint name = 0;
    gl_.GenBuffers(1, &name);
    gl_.BindBuffer(GL_ARRAY_BUFFER, name);
    gl_.BufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
    const GLenum error = gl_.GetError();
    if (error == GL_NO_ERROR && name != 0) return NewObject(GpuObject::Kind::Buffer, name);
    if (name != 0) gl_.DeleteBuffers(1, &name);
    if (error == GL_OUT_OF_MEMORY && resources_.EvictOne()) continue;
    throw Exception(ErrorText::FailedToCreateVertexBuffer);
  }
}

SwapChainHandle D3D9Device::CreateSwapChain(std::shared_ptr<NativeWindow> window) {
  const DevicePixels pixels = window ? window->GetPixels() : DevicePixels();
  const Size<int> size(std::max(pixels.width, 1), std::max(pixels.height, 1));
  Guard guard(*this);
  if (lost_ || CheckReset()) {
    Reset();
    BeginScene();
    return nullptr;
  }
  auto swapChain = std::make_shared<SwapChain>();
  swapChain->window = std::move(window);
  try {
    swapChain->backBuffer = CreateTextureObject(size, PixelFormat::PARGB32, 1, ErrorText::FailedToCreateSwapChain);
  } catch (const Exception&) {
    if (CheckReset()) {
      Reset();
      BeginScene();
      return nullptr;
    }
    throw;
  }
  ColorFill(TextureSurface{swapChain->backBuffer, 0}, nullptr, 0);
  return swapChain;
}

GpuHandle D3D9Device::CompileVertexShader(const std::string& source) {
  Guard guard(*this);
  GLuint name = gl_.CreateShader(GL_VERTEX_SHADER);
  if (name == 0) throw Exception(ErrorText::FailedToCreateVertexShader);
  GpuHandle shader = NewObject(GpuObject::Kind::Shader, name);
  const char* text = source.c_str();
  gl_.ShaderSource(name, 1, &text, nullptr);
  gl_.CompileShader(name);
  GLint compiled = GL_FALSE;
  gl_.GetShaderiv(name, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) throw Exception(ErrorText::FailedToCompileShader);
  return shader;
}

GpuHandle D3D9Device::CompilePixelShader(const std::string& source) {
  Guard guard(*this);
  GLuint name = gl_.CreateShader(GL_FRAGMENT_SHADER);
  if (name == 0) throw Exception(ErrorText::FailedToCreatePixelShader);
  GpuHandle shader = NewObject(GpuObject::Kind::Shader, name);
  const char* text = source.c_str();
  gl_.ShaderSource(name, 1, &text, nullptr);
  gl_.CompileShader(name);
  GLint compiled = GL_FALSE;
  gl_.GetShaderiv(name, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) throw Exception(ErrorText::FailedToCompileShader);
  return shader;
}

GpuHandle D3D9Device::LinkProgram(const GpuHandle& vertexShader, const GpuHandle& pixelShader,
                                  const std::vector<std::string>& attributes) {
  Guard guard(*this);
  if (!vertexShader || !pixelShader || vertexShader->GetGeneration() != generation_ ||
      pixelShader->GetGeneration() != generation_) {
    throw Exception(ErrorText::FailedToCompileShader);
  }
  const GLuint name = gl_.CreateProgram();
  if (name == 0) throw Exception(ErrorText::FailedToCompileShader);
  GpuHandle program = NewObject(GpuObject::Kind::Program, name);
  gl_.AttachShader(name, vertexShader->GetName());
  gl_.AttachShader(name, pixelShader->GetName());
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    gl_.BindAttribLocation(name, static_cast<GLuint>(i), attributes[i].c_str());
  }
  gl_.LinkProgram(name);
  GLint linked = GL_FALSE;
  gl_.GetProgramiv(name, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) throw Exception(ErrorText::FailedToCompileShader);
  program->vertexRegisters = gl_.GetUniformLocation(name, "vsRegs");
  program->pixelRegisters = gl_.GetUniformLocation(name, "psRegs");
  return program;
}

void D3D9Device::BeginScene() {
  Guard guard(*this);
  if (sceneCount_ < 0) sceneCount_ = 0;
  ++sceneCount_;
}

void D3D9Device::EndScene() {
  Guard guard(*this);
  --sceneCount_;
}

int D3D9Device::GetSceneCount() {
  Guard guard(*this);
  return sceneCount_;
}

void D3D9Device::SetRenderTarget(int index, const TextureSurface& surface) {
  Guard guard(*this);
  if (lost_ || index < 0 || index > 1) return;
  if (slots_[static_cast<std::size_t>(index)] == surface) return;
  EndScene();
  ClearErrors();
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer_);
  gl_.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index), GL_TEXTURE_2D,
                           surface ? surface.texture->GetName() : 0, surface.level);
  slots_[static_cast<std::size_t>(index)] = surface;
  const GLenum buffers[] = {static_cast<GLenum>(slots_[0] ? GL_COLOR_ATTACHMENT0 : GL_NONE),
                            static_cast<GLenum>(slots_[1] ? GL_COLOR_ATTACHMENT1 : GL_NONE)};
  gl_.DrawBuffers(2, buffers);
  if (slots_[0]) {
    const Size<int> size = slots_[0].GetSize();
    gl_.Viewport(0, 0, size.width, size.height);
  }
  const GLenum error = gl_.GetError();
  BeginScene();
  if (error != GL_NO_ERROR) throw Exception(ErrorText::FailedToSetRenderTarget);
}

void D3D9Device::ResetRenderTarget(int index) { SetRenderTarget(index, TextureSurface()); }

void D3D9Device::SetTexture(int stage, const GpuHandle& texture) {
  Guard guard(*this);
  if (lost_) return;
  if (stage < 0 || stage >= GetMaxSimultaneousTextures()) throw Exception(ErrorText::FailedToSetTexture);
  gl_.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(stage));
  gl_.BindTexture(GL_TEXTURE_2D, texture && texture->GetGeneration() == generation_ ? texture->GetName() : 0);
}

void D3D9Device::SetTextureFilter(int stage, InterpolationMode::Enum mode) {
  Guard guard(*this);
  if (lost_ || stage < 0 || stage >= kSamplerCount) return;
  ApplyFilter(stage, mode);
}

void D3D9Device::ApplyFilter(int stage, InterpolationMode::Enum mode) {
  // Only high quality reads the mip chain (a texture without one has a single level, so it is
  // bilinear then); nearest and bilinear read level 0 as the software samplers do.
  const bool linear = mode == InterpolationMode::Linear || mode == InterpolationMode::HighQuality;
  GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
  if (mode == InterpolationMode::HighQuality) minFilter = GL_LINEAR_MIPMAP_LINEAR;
  const GLuint sampler = samplers_[static_cast<std::size_t>(stage)];
  gl_.SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
  gl_.SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
}

void D3D9Device::SetTextureAddressMode(int stage, ExtendMode::Enum x, ExtendMode::Enum y) {
  Guard guard(*this);
  if (lost_ || stage < 0 || stage >= kSamplerCount) return;
  ApplyAddressMode(stage, x, y);
}

void D3D9Device::ApplyAddressMode(int stage, ExtendMode::Enum x, ExtendMode::Enum y) {
  const auto wrap = [](ExtendMode::Enum mode) -> GLint {
    if (mode == ExtendMode::Repeat) return GL_REPEAT;
    if (mode == ExtendMode::Mirror) return GL_MIRRORED_REPEAT;
    return GL_CLAMP_TO_EDGE;
  };
  const GLuint sampler = samplers_[static_cast<std::size_t>(stage)];
  gl_.SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap(x));
  gl_.SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap(y));
}

void D3D9Device::SetAlphaBlendEnable(bool enable) {
  Guard guard(*this);
  if (lost_ || enable == alphaBlend_) return;
  if (enable) {
    gl_.Enable(GL_BLEND);
  } else {
    gl_.Disable(GL_BLEND);
  }
  alphaBlend_ = enable;
}

void D3D9Device::SetProgram(const GpuHandle& program) {
  Guard guard(*this);
  if (lost_) return;
  ClearErrors();
  gl_.UseProgram(program && program->GetGeneration() == generation_ ? program->GetName() : 0);
  if (gl_.GetError() != GL_NO_ERROR) throw Exception(ErrorText::FailedToSetPixelShader);
  program_ = program;
}

void D3D9Device::SetConstants(GLint location, const float* values, int count, const char* failure) {
  if (lost_ || count <= 0 || location < 0) return;
  ClearErrors();
  gl_.Uniform4fv(location, count, values);
  if (gl_.GetError() != GL_NO_ERROR) throw Exception(failure);
}

void D3D9Device::SetVertexShaderConstants(const float* values, int count) {
  Guard guard(*this);
  SetConstants(program_ ? program_->vertexRegisters : -1, values, count, ErrorText::FailedToSetVertexShaderConstant);
}

void D3D9Device::SetPixelShaderConstants(const float* values, int count) {
  Guard guard(*this);
  SetConstants(program_ ? program_->pixelRegisters : -1, values, count, ErrorText::FailedToSetPixelShaderConstant);
}

void D3D9Device::UploadVertices(const GpuHandle& buffer, const void* data, int bytes) {
  Guard guard(*this);
  if (lost_ || !buffer || bytes <= 0) return;
  ClearErrors();
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer->GetName());
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
  if (gl_.GetError() != GL_NO_ERROR) throw Exception(ErrorText::FailedToLock);
}

void D3D9Device::SetVertexSource(const VertexDeclaration& declaration, const GpuHandle& buffer, int stride) {
  Guard guard(*this);
  if (lost_) return;
  if (!declaration) throw Exception(ErrorText::FailedToSetVertexDeclaration);
  ClearErrors();
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer ? buffer->GetName() : 0);
  for (std::size_t i = 0; i < declaration->size(); ++i) {
    const VertexElement& element = (*declaration)[i];
    const auto location = static_cast<GLuint>(i);
    const auto* offset = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(element.offset));
    gl_.EnableVertexAttribArray(location);
    if (element.type == VertexElement::Float2) {
      gl_.VertexAttribPointer(location, 2, GL_FLOAT, GL_FALSE, stride, offset);
    } else {
      gl_.VertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset);
    }
  }
  if (gl_.GetError() != GL_NO_ERROR) throw Exception(ErrorText::FailedToSetStreamSource);
}

void D3D9Device::DrawTriangleStrip(int primitiveCount) {
  Guard guard(*this);
  if (lost_ || sceneCount_ <= 0 || primitiveCount <= 0) return;
  ClearErrors();
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer_);
  gl_.DrawArrays(GL_TRIANGLE_STRIP, 0, primitiveCount + 2);
  if (gl_.GetError() != GL_NO_ERROR) throw Exception(ErrorText::FailedToDraw);
  ++drawCount_;
}

bool D3D9Device::ReadPixels(const TextureSurface& source, std::vector<std::uint8_t>& out, int& pitch) {
  const Size<int> size = source.GetSize();
  const PixelFormat::Enum format = source.texture->format;
  const GLPixelFormat gl = GLFormatOf(format, caps_.bgraTextures);
  pitch = size.width * gl.bytesPerPixel;
  ClearErrors();
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
  gl_.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source.texture->GetName(),
                           source.level);
  gl_.ReadBuffer(GL_COLOR_ATTACHMENT0);
  const std::size_t rgbaPitch = static_cast<std::size_t>(size.width) * 4;
  std::vector<std::uint8_t> rgba(rgbaPitch * static_cast<std::size_t>(size.height));
  const bool bgra = gl.direct && gl.bytesPerPixel == 4;
  gl_.ReadPixels(0, 0, size.width, size.height, bgra ? GL_BGRA_EXT : GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  gl_.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  if (gl_.GetError() != GL_NO_ERROR || CheckReset()) return false;
  if (bgra) {
    out = std::move(rgba);
    return true;
  }
  out.assign(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(size.height), 0);
  for (int y = 0; y < size.height; ++y) {
    FromRGBARow(format, rgba.data() + rgbaPitch * static_cast<std::size_t>(y),
                out.data() + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(y), size.width);
  }
  return true;
}

bool D3D9Device::GetRenderTargetData(const TextureSurface& source, SysMemSurface& destination) {
  Guard guard(*this);
  if (lost_ || !source || source.texture->GetGeneration() != generation_) return false;
  std::vector<std::uint8_t> pixels;
  int pitch = 0;
  if (!ReadPixels(source, pixels, pitch)) {
    if (lost_) return false;
    throw Exception(ErrorText::FailedToGetRenderTargetData);
  }
  const Size<int> size = source.GetSize();
  const Size<int> target = destination.GetSize();
  const int rows = std::min(size.height, target.height);
  const int bytes = std::min(size.width, target.width) * destination.GetBytesPerPixel();
  if (source.texture->format != destination.GetPixelFormat()) throw Exception(ErrorText::FailedToGetRenderTargetData);
  for (int y = 0; y < rows; ++y) {
    std::memcpy(destination.Row(y), pixels.data() + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(y),
                static_cast<std::size_t>(bytes));
  }
  return true;
}

void D3D9Device::UpdateSurface(SysMemSurface& source, const Rect<int>* sourceRect, const TextureSurface& destination,
                               const Point<int>* destinationPoint) {
  Guard guard(*this);
  if (lost_ || !destination || IsEmpty(sourceRect) || destination.texture->GetGeneration() != generation_) return;
  const Rect<int> from =
      Rect<int>::Intersect(sourceRect ? *sourceRect : WholeOf(source.GetSize()), WholeOf(source.GetSize()));
  const Point<int> at = destinationPoint ? *destinationPoint : Point<int>(0, 0);
  const Rect<int> to = Rect<int>::Intersect(Rect<int>(at.x, at.y, at.x + from.GetWidth(), at.y + from.GetHeight()),
                                            WholeOf(destination.GetSize()));
  if (to.GetWidth() <= 0 || to.GetHeight() <= 0) return;
  if (source.GetPixelFormat() != destination.texture->format) throw Exception(ErrorText::FailedToUpdateSurface);
  const GLPixelFormat gl = GLFormatOf(source.GetPixelFormat(), caps_.bgraTextures);
  const int bpp = source.GetBytesPerPixel();
  const int left = from.left + (to.left - at.x);
  const int top = from.top + (to.top - at.y);
  ClearErrors();
  gl_.BindTexture(GL_TEXTURE_2D, destination.texture->GetName());
  if (gl.direct) {
    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, source.GetPitch() / bpp);
    gl_.TexSubImage2D(GL_TEXTURE_2D, destination.level, to.left, to.top, to.GetWidth(), to.GetHeight(), gl.format,
                      gl.type, source.Row(top) + static_cast<std::ptrdiff_t>(left) * bpp);
    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  } else {
    const std::size_t rowBytes = static_cast<std::size_t>(to.GetWidth()) * static_cast<std::size_t>(bpp);
    std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(to.GetHeight()));
    for (int y = 0; y < to.GetHeight(); ++y) {
      ToGLRow(source.GetPixelFormat(), source.Row(top + y) + static_cast<std::ptrdiff_t>(left) * bpp,
              rows.data() + rowBytes * static_cast<std::size_t>(y), to.GetWidth());
    }
    gl_.TexSubImage2D(GL_TEXTURE_2D, destination.level, to.left, to.top, to.GetWidth(), to.GetHeight(), gl.format,
                      gl.type, rows.data());
  }
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  if (gl_.GetError() != GL_NO_ERROR) throw Exception(ErrorText::FailedToUpdateSurface);
}

void D3D9Device::StretchRect(const TextureSurface& source, const Rect<int>* sourceRect,
                             const TextureSurface& destination, const Rect<int>* destinationRect) {
  Guard guard(*this);
  if (lost_ || !source || !destination || IsEmpty(sourceRect) || IsEmpty(destinationRect)) return;
  if (source.texture->GetGeneration() != generation_ || destination.texture->GetGeneration() != generation_) return;
  const Rect<int> from = sourceRect ? *sourceRect : WholeOf(source.GetSize());
  const Rect<int> to = destinationRect ? *destinationRect : WholeOf(destination.GetSize());
  ClearErrors();
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
  gl_.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source.texture->GetName(),
                           source.level);
  gl_.ReadBuffer(GL_COLOR_ATTACHMENT0);
  AttachForDrawing(copyFramebuffer_, destination);
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.BlitFramebuffer(from.left, from.top, from.right, from.bottom, to.left, to.top, to.right, to.bottom,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer_);
  if (gl_.GetError() != GL_NO_ERROR) throw Exception(ErrorText::FailedToStratchSurface);
}

void D3D9Device::OpenScissor() {
  const GLsizei largest = std::max(1, caps_.maxTextureSize);
  gl_.Scissor(0, 0, largest, largest);
}

void D3D9Device::AttachForDrawing(GLuint framebuffer, const TextureSurface& surface) {
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  gl_.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface.texture->GetName(),
                           surface.level);
  const GLenum buffers[] = {GL_COLOR_ATTACHMENT0};
  gl_.DrawBuffers(1, buffers);
}

void D3D9Device::ColorFill(const TextureSurface& surface, const Rect<int>* rect, std::uint32_t argb) {
  Guard guard(*this);
  if (lost_ || !surface || IsEmpty(rect) || surface.texture->GetGeneration() != generation_) return;
  const Rect<int> area = rect ? *rect : WholeOf(surface.GetSize());
  const float a = static_cast<float>(argb >> 24) / 255.0f;
  const float r = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
  const float g = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
  const float b = static_cast<float>(argb & 0xFF) / 255.0f;
  ClearErrors();
  AttachForDrawing(copyFramebuffer_, surface);
  gl_.Scissor(area.left, area.top, area.GetWidth(), area.GetHeight());
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // One-channel formats keep alpha (Alpha8) or the red channel (grey, indexed) in red.
  if (surface.texture->format == PixelFormat::Alpha8) {
    gl_.ClearColor(a, 0, 0, 1);
  } else {
    gl_.ClearColor(r, g, b, a);
  }
  gl_.Clear(GL_COLOR_BUFFER_BIT);
  // The fill's scissor box would otherwise clip the draws that follow.
  OpenScissor();
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer_);
  if (gl_.GetError() != GL_NO_ERROR) throw Exception(ErrorText::FailedToFillSurface);
}

void D3D9Device::Present(const SwapChainHandle& swapChain) {
  Guard guard(*this);
  if (!swapChain) return;
  if (lost_) {
    Reset();
    BeginScene();
    return;
  }
  const TextureSurface backBuffer{swapChain->backBuffer, 0};
  // A swap chain of a context that a reset replaced shows nothing.
  if (!backBuffer || backBuffer.texture->GetGeneration() != generation_) return;
  EndScene();
  std::vector<std::uint8_t> pixels;
  int pitch = 0;
  const bool read = ReadPixels(backBuffer, pixels, pitch);
  if (lost_) {
    Reset();
    BeginScene();
    return;
  }
  BeginScene();
  if (!read) throw Exception(ErrorText::FailedToPresent);
  // A window without pixels shows nothing; otherwise the part both have in common is copied.
  const DevicePixels target = swapChain->window ? swapChain->window->GetPixels() : DevicePixels();
  if (!target.data || target.width <= 0 || target.height <= 0) return;
  const Size<int> size = backBuffer.GetSize();
  const int rows = std::min(size.height, target.height);
  const std::size_t bytes = static_cast<std::size_t>(std::min(size.width, target.width)) * 4;
  for (int y = 0; y < rows; ++y) {
    std::memcpy(reinterpret_cast<std::uint8_t*>(target.data) + static_cast<std::ptrdiff_t>(y) * target.stride,
                pixels.data() + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(y), bytes);
  }
}

void D3D9Device::Reset() {
  Guard guard(*this);
  if (unusable_) return;
  // The GL reports a reset until its own recovery is complete; a new context is made after that.
  for (int poll = 0; poll < kResetPolls && ResetStatusSet(); ++poll) std::this_thread::yield();
  if (ResetStatusSet()) return;
  ReleaseResources();
  sceneCount_ = 0;
  alphaBlend_ = false;
  program_.reset();
  DestroyContext();
  CreateContext();
  if (context_ == EGL_NO_CONTEXT ||
      egl_.MakeCurrent(connection_->GetDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, context_) != EGL_TRUE) {
    lost_ = true;
    unusable_ = true;
    return;
  }
  ClearErrors();
  SetDefaultStates();
  lost_ = false;
}

void D3D9Device::ReleaseResources() {
  Guard guard(*this);
  slots_ = {};
  bitmapCache_.reset();
  resources_.ReleaseAll();
}

void D3D9Device::RegisterResource(D3D9Resource* resource) {
  Guard guard(*this);
  resources_.Add(resource);
}

void D3D9Device::UnregisterResource(D3D9Resource* resource) {
  Guard guard(*this);
  resources_.Remove(resource);
}

void D3D9Device::BeginResourceUse() {
  Guard guard(*this);
  resources_.BeginUse();
}

void D3D9Device::EndResourceUse() {
  Guard guard(*this);
  resources_.EndUse();
}

void D3D9Device::RenewResourceUse() {
  Guard guard(*this);
  resources_.Renew();
}

void D3D9Device::TouchResource(D3D9Resource* resource) {
  Guard guard(*this);
  resources_.Touch(resource);
}

void D3D9Device::UseResource(D3D9Resource* resource) {
  Guard guard(*this);
  if (resources_.GetUseLevel() != 0) {
    resources_.Touch(resource);
    return;
  }
  resources_.BeginUse();
  try {
    resources_.Touch(resource);
  } catch (...) {
    resources_.EndUse();
    throw;
  }
  resources_.EndUse();
}

}  // namespace Graphics
