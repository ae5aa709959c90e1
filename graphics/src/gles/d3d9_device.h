#pragma once
// The one hardware drawing device of the library, over an OpenGL ES 3 context of EGL. It owns the
// context (surfaceless: no window stands behind it), the recursive lock that every call takes
// (entering it makes the context current on the calling thread), the scene counter, the lost and
// unusable states, the two render-target slots, the resource list and the bitmap cache. Every
// other hardware class creates, binds and draws only through this class.
//
// Lost: a context reset reported by the GL marks the device lost; the next swap-chain creation
// or present resets it (every listed resource releases its GL object, a new context is made).
// A reset that cannot make a new context leaves the device unusable for good, and the library
// then draws in software.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gles/d3d9_resource_list.h"
#include "gles/device_lock.h"
#include "gles/egl_connection.h"
#include "gles/gpu_object.h"
#include "gles/sys_mem_surface.h"
#include "graphics/enumerations.h"
#include "graphics/point.h"
#include "graphics/rect.h"

namespace Graphics {

class D3D9BitmapCache;
class D3D9ShaderCache;

class D3D9Device {
 public:
  static constexpr int kSamplerCount = 8;

  // What the context offers, read once after creation.
  struct Caps {
    int majorVersion = 0;
    int maxTextureSize = 0;
    int maxDrawBuffers = 0;
    int maxColorAttachments = 0;
    int maxTextureUnits = 0;
    std::string renderer;
    bool bgraTextures = false;  // 32-bit formats are stored as GL_BGRA_EXT
  };

  // Creates the context on the connection's display and opens the base scene. Raises "Failed to
  // create device" when no OpenGL ES 3 context can be made and "Failed to get device caps" when
  // the context cannot be queried.
  static std::shared_ptr<D3D9Device> Create(std::shared_ptr<EGLConnection> connection);
  ~D3D9Device();
  D3D9Device(const D3D9Device&) = delete;
  D3D9Device& operator=(const D3D9Device&) = delete;

  // The device lock, for ScopedResourceLock and the texture locks that span Lock to Unlock.
  void lock() { lock_.lock(); }
  void unlock() { lock_.unlock(); }

  // Queries.
  Size<int> GetMaxTextureSize();
  // Lowers the largest texture size the device reports and accepts (never raises it): lets a
  // caller reach the paths for sources too large for a texture with small bitmaps.
  void LimitTextureSize(int largest);
  // Whole-texture uploads of sampled textures since the device was made.
  std::uint64_t GetTextureUploadCount();
  void CountTextureUpload();
  int GetMaxSimultaneousTextures();
  Caps GetCaps();
  bool IsReady();
  bool IsUnusable();
  bool IsSoftwareRasterizer();
  std::shared_ptr<D3D9BitmapCache> GetBitmapCache();
  // The programs of every render target on this device, so each key links once per context.
  std::shared_ptr<D3D9ShaderCache> GetShaderCache();
  // Drops that cache: its programs hold the device, so its owner calls this before letting the
  // device go.
  void ReleaseShaderCache();
  // Strip draws that reached the GL since the device was made.
  std::uint64_t GetDrawCount();
  EGLDisplay GetDisplay() const { return connection_->GetDisplay(); }

  // Creation. Each retries after evicting one resource while the GL runs out of memory; the
  // texture, buffer and swap-chain creations answer empty while the device is lost.
  SysMemHandle CreateSystemMemorySurface(const Size<int>& size, PixelFormat::Enum format);
  // One level, or a full chain when `mipmaps` is asked for and smoothing is in effect.
  GpuHandle CreateTexture(const Size<int>& size, PixelFormat::Enum format, bool mipmaps);
  // At least 1 x 1, cleared to transparent black.
  GpuHandle CreateRenderTexture(const Size<int>& size, PixelFormat::Enum format);
  VertexDeclaration CreateVertexDeclaration(std::vector<VertexElement> elements);
  GpuHandle CreateVertexBuffer(int bytes);
  // A swap chain for the window: a back buffer of the window's size (at least 1 x 1).
  SwapChainHandle CreateSwapChain(std::shared_ptr<NativeWindow> window);

  // GLSL ES 3.00 programs: "Failed to compile shader" when a stage does not compile or the two do
  // not link. Attribute i of the program is bound to location i. The program's register arrays
  // are the uniforms "vsRegs" and "psRegs".
  GpuHandle CompileVertexShader(const std::string& source);
  GpuHandle CompilePixelShader(const std::string& source);
  GpuHandle LinkProgram(const GpuHandle& vertexShader, const GpuHandle& pixelShader,
                        const std::vector<std::string>& attributes);

  // State and drawing: nothing happens while the device is lost.
  void BeginScene();
  void EndScene();
  int GetSceneCount();
  void SetRenderTarget(int index, const TextureSurface& surface);
  void ResetRenderTarget(int index);
  void SetTexture(int stage, const GpuHandle& texture);
  void SetTextureFilter(int stage, InterpolationMode::Enum mode);
  void SetTextureAddressMode(int stage, ExtendMode::Enum x, ExtendMode::Enum y);
  void SetAlphaBlendEnable(bool enable);
  void SetProgram(const GpuHandle& program);
  // Float4 registers from register 0, one upload per stage.
  void SetVertexShaderConstants(const float* values, int count);
  void SetPixelShaderConstants(const float* values, int count);
  void UploadVertices(const GpuHandle& buffer, const void* data, int bytes);
  void SetVertexSource(const VertexDeclaration& declaration, const GpuHandle& buffer, int stride);
  // Draws only while a scene is open.
  void DrawTriangleStrip(int primitiveCount);

  // Copies. A given rectangle that is empty does nothing.
  // Reads the surface into `destination`; false (and `destination` unchanged) when the read-back
  // could not run. A reset seen here marks the device lost instead of raising.
  bool GetRenderTargetData(const TextureSurface& source, SysMemSurface& destination);
  void UpdateSurface(SysMemSurface& source, const Rect<int>* sourceRect, const TextureSurface& destination,
                     const Point<int>* destinationPoint);
  void StretchRect(const TextureSurface& source, const Rect<int>* sourceRect, const TextureSurface& destination,
                   const Rect<int>* destinationRect);
  void ColorFill(const TextureSurface& surface, const Rect<int>* rect, std::uint32_t argb);
  // Shows the back buffer in the window's pixels. A window without pixels shows nothing.
  void Present(const SwapChainHandle& swapChain);

  // The resource list, under the device lock.
  void RegisterResource(D3D9Resource* resource);
  void UnregisterResource(D3D9Resource* resource);
  void BeginResourceUse();
  void EndResourceUse();
  void RenewResourceUse();
  void TouchResource(D3D9Resource* resource);
  void UseResource(D3D9Resource* resource);
  D3D9ResourceList& GetResourceList() { return resources_; }

  // The entry tables, which tests replace entries of to inject faults. Change them only under the
  // device lock.
  GLFunctions& GetGL() { return gl_; }
  EGLFunctions& GetEGL() { return egl_; }

  // For GpuObject: deletes the object when it belongs to the current context.
  void DeleteObject(GpuObject::Kind kind, GLuint name, std::uint64_t generation);

 private:
  explicit D3D9Device(std::shared_ptr<EGLConnection> connection);

  void CreateContext();
  void DestroyContext();
  void ReadCaps();
  void SetDefaultStates();
  void Reset();
  void ReleaseResources();
  void ClearErrors();
  // Whether the GL reports a reset now.
  bool ResetStatusSet();
  // Marks the device lost when the GL reports a reset; answers whether it is lost.
  bool CheckReset();
  void ApplyFilter(int stage, InterpolationMode::Enum mode);
  void ApplyAddressMode(int stage, ExtendMode::Enum x, ExtendMode::Enum y);
  GpuHandle NewObject(GpuObject::Kind kind, GLuint name);
  GpuHandle CreateTextureObject(const Size<int>& size, PixelFormat::Enum format, int levels, const char* failure);
  void AttachForDrawing(GLuint framebuffer, const TextureSurface& surface);
  // A scissor box over every texture the device makes: draws are never scissored.
  void OpenScissor();
  bool ReadPixels(const TextureSurface& source, std::vector<std::uint8_t>& out, int& pitch);
  void SetConstants(GLint location, const float* values, int count, const char* failure);

  std::weak_ptr<D3D9Device> self_;
  std::shared_ptr<EGLConnection> connection_;
  EGLFunctions egl_;
  GLFunctions gl_;
  EGLConfig config_ = nullptr;
  EGLContext context_ = EGL_NO_CONTEXT;
  std::uint64_t generation_ = 0;
  DeviceLock lock_;
  D3D9ResourceList resources_;
  Caps caps_;
  bool alphaBlend_ = false;
  int sceneCount_ = 0;
  std::uint64_t textureUploads_ = 0;
  std::shared_ptr<D3D9BitmapCache> bitmapCache_;
  std::shared_ptr<D3D9ShaderCache> shaderCache_;
  std::uint64_t drawCount_ = 0;
  std::array<TextureSurface, 2> slots_;
  GpuHandle program_;
  GLuint drawFramebuffer_ = 0;
  GLuint readFramebuffer_ = 0;
  GLuint copyFramebuffer_ = 0;
  std::array<GLuint, kSamplerCount> samplers_{};
  bool lost_ = true;
  bool unusable_ = false;
};

}  // namespace Graphics
