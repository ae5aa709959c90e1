#pragma once
// The texts of Graphics::Exception, by the area that raises them. Callers only catch the fact of
// failure, but the texts are kept word for word (spelling included) because logs and tests match
// them.

namespace Graphics::ErrorText {

// Object model.
inline constexpr const char* NotEnoughMemory = "Not enough memory";
inline constexpr const char* NotImplemented = "Not implemented";

// Bitmap loading and saving.
inline constexpr const char* FailedToInitializeImaging = "Failed to initialize GDI+";
inline constexpr const char* FailedToLoad = "Failed to load";
inline constexpr const char* UnknownFileFormat = "Failed to save bitmap: Unknown file format";
inline constexpr const char* FailedToSaveBitmap = "Failed to save bitmap";

// Start-up and the hardware back end's probe.
inline constexpr const char* FailedToLoadLibrary = "Failed to load library";
inline constexpr const char* FailedToInitializeDirect3D = "Failed to initialize Direct3D";
inline constexpr const char* AdapterNotSupported = "Video adapter isn't supported";
inline constexpr const char* TextureTooBig = "Texture is too big";

// The print back end and the pixel helpers ("Unsuported pixel format" also the software targets).
inline constexpr const char* FailedToStartImaging = "Failed to gdi+ startup";
inline constexpr const char* UnsuportedPixelFormat = "Unsuported pixel format";
inline constexpr const char* BadFormatForDownsampling = "Bad format for downsampling";
inline constexpr const char* CannotCreatePrintFile = "Cannot create the print file";
inline constexpr const char* NoPageIsOpen = "No page is open";

// Stroking.
inline constexpr const char* PatternHasZeroLength = "Pattern has zero length";

// Window targets.
inline constexpr const char* WindowIsNotAWindow = "Window is not a window";
inline constexpr const char* WindowIsHookedAlready = "Window is hooked already";
inline constexpr const char* InvalidDevice = "Invalid device";

// The hardware back end.
inline constexpr const char* FailedToCreateDeviceWindow = "Failed to create device window";
inline constexpr const char* FailedToCreateDevice = "Failed to create device";
inline constexpr const char* FailedToGetDeviceCaps = "Failed to get device caps";
inline constexpr const char* FailedToResetDevice = "Failed to reset device";
inline constexpr const char* FailedToPresent = "Failed to present";
inline constexpr const char* FailedToGetBackBuffer = "Failed to get back buffer";
inline constexpr const char* FailedToSetRenderTarget = "Failed to set render target";
inline constexpr const char* FailedToDraw = "Failed to draw";
inline constexpr const char* FailedToCreateTexture = "Failed to create texture";
inline constexpr const char* FailedToCreateSurface = "Failed to create surface";
inline constexpr const char* FailedToCreateSwapChain = "Failed to create swap chain";
inline constexpr const char* FailedToCreateVertexBuffer = "Failed to create vertex buffer";
inline constexpr const char* FailedToCreateVertexDeclaration = "Failed to create vertex declaration";
inline constexpr const char* FailedToCreateVertexShader = "Failed to create vertex shader";
inline constexpr const char* FailedToCreatePixelShader = "Failed to create pixel shader";
inline constexpr const char* FailedToCompileShader = "Failed to compile shader";
inline constexpr const char* FailedToSetVertexShader = "Failed to set vertex shader";
inline constexpr const char* FailedToSetPixelShader = "Failed to set pixel shader";
inline constexpr const char* FailedToSetVertexShaderConstant = "Failed to set vertex shader constant";
inline constexpr const char* FailedToSetPixelShaderConstant = "Failed to set pixel shader constant";
inline constexpr const char* FailedToSetTexture = "Failed to set texture";
inline constexpr const char* FailedToSetStreamSource = "Failed to set stream source";
inline constexpr const char* FailedToSetVertexDeclaration = "Failed to set vertex declaration";
inline constexpr const char* FailedToLock = "Failed to lock";
inline constexpr const char* FailedToUnlock = "Failed to unlock";
inline constexpr const char* FailedToGetSurface = "Failed to get surface";
inline constexpr const char* FailedToGetRenderTargetData = "Failed to get render target data";
inline constexpr const char* FailedToUpdateSurface = "Failed to update surface";
inline constexpr const char* FailedToFillSurface = "Failed to fill surface";
inline constexpr const char* FailedToStratchSurface = "Failed to stratch surface";
inline constexpr const char* FailedToFilterMipLevel = "Failed to filter mip level";
inline constexpr const char* FailedToGetDisplayMode = "Failed to get display mode";
inline constexpr const char* FailedToGetDiplayMode = "Failed to get diplay mode";
inline constexpr const char* SamplerIndexOutOfRange = "Sampler index is out of range";
inline constexpr const char* NotApplicable = "Not applicable";

// The software back end, its system bitmaps, device contexts and pixel conversions.
inline constexpr const char* BadPixelFormat = "Bad pixel format";
inline constexpr const char* BadFormatConversion = "Bad format conversion";
inline constexpr const char* BitmapIsNotCached = "Bitmap is not cached";
inline constexpr const char* CreateCompatibleBitmapFailed = "CreateCompatibleBitmap is failed.";
inline constexpr const char* CreateCompatibleDCFailed = "CreateCompatibleDC is failed.";
inline constexpr const char* CreateDIBSectionFailed = "CreateDIBSection fail";
inline constexpr const char* GetBitmapInfoFailed = "GetBitmapInfo failed";
inline constexpr const char* DCDoesNotExist = "The DC does not exist";
inline constexpr const char* WindowDoesNotExist = "The window does not exist";
inline constexpr const char* UnsupportedPixelFormat = "Unsupported pixel format.";
inline constexpr const char* UnsupportedSoftMaskType = "Unsupported soft mask type.";

}  // namespace Graphics::ErrorText
