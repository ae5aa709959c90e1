#include "cairo_print/dc_handle.h"

#include "cairo_print/cairo_library.h"
#include "graphics/exception.h"

namespace Graphics {

namespace {

constexpr const char* CreateFailed = "CreateCompatibleDC is failed.";

// Takes over `surface`'s reference; nothing outlives a failure.
std::shared_ptr<DCHandle> HandleOver(cairo_surface_t* surface, std::shared_ptr<void> keepAlive) {
  if (Cairo().cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    Cairo().cairo_surface_destroy(surface);
    throw Exception(CreateFailed);
  }
  cairo_t* context = Cairo().cairo_create(surface);
  Cairo().cairo_surface_destroy(surface);
  if (Cairo().cairo_status(context) != CAIRO_STATUS_SUCCESS) {
    Cairo().cairo_destroy(context);
    throw Exception(CreateFailed);
  }
  return std::make_shared<DCHandle>(context, std::move(keepAlive));
}

std::shared_ptr<DCHandle> HandleOverPixels(const DevicePixels& pixels, std::shared_ptr<void> keepAlive) {
  if (!pixels.data || pixels.width <= 0 || pixels.height <= 0 || pixels.stride < pixels.width * 4 ||
      pixels.stride % 4 != 0) {
    throw Exception(CreateFailed);
  }
  return HandleOver(
      Cairo().cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data), CAIRO_FORMAT_ARGB32,
                                                  pixels.width, pixels.height, pixels.stride),
      std::move(keepAlive));
}

}  // namespace

DCHandle::DCHandle(cairo_t* context, std::shared_ptr<void> keepAlive)
    : context_(context), keepAlive_(std::move(keepAlive)) {
  Cairo().cairo_save(context_);
}

DCHandle::~DCHandle() {
  Cairo().cairo_restore(context_);
  Cairo().cairo_destroy(context_);
}

std::shared_ptr<DCHandle> CreateMemoryDCHandle(const Size<int>& size) {
  if (size.width <= 0 || size.height <= 0) throw Exception(CreateFailed);
  return HandleOver(Cairo().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height), nullptr);
}

std::shared_ptr<DCHandle> CreateMemoryDCHandle(std::shared_ptr<DCHandle> other) {
  if (!other) throw Exception(CreateFailed);
  cairo_surface_t* target = Cairo().cairo_surface_reference(Cairo().cairo_get_target(other->Get()));
  // The new context keeps the target alive by itself; the argument goes now.
  other.reset();
  return HandleOver(target, nullptr);
}

std::shared_ptr<DCHandle> CreateDeviceDCHandle(const std::shared_ptr<NativeDevice>& device) {
  if (!device) throw Exception(CreateFailed);
  return HandleOverPixels(device->GetPixels(), device);
}

std::shared_ptr<DCHandle> CreateWindowDCHandle(const std::shared_ptr<NativeWindow>& window) {
  if (!window || !window->IsWindow()) throw Exception(CreateFailed);
  return HandleOverPixels(window->GetPixels(), window);
}

}  // namespace Graphics
