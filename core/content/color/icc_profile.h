#pragma once
// Holder of one Little CMS profile handle, shared through std::shared_ptr by whoever converts
// colours with it. A profile that could not be opened holds a null handle; nothing is raised.

#include <memory>
#include <string>

namespace Core {

class IccProfile {
 public:
  struct XYZ {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
  };

  // Opens the profile file for reading; a null handle when it cannot be opened.
  explicit IccProfile(const std::string& path);
  ~IccProfile();
  IccProfile(const IccProfile&) = delete;
  IccProfile& operator=(const IccProfile&) = delete;

  // A gray profile: white point given as CIE XYZ, tone curve a pure gamma. The second point is
  // accepted for the callers' sake and not used.
  static std::shared_ptr<IccProfile> CreateGrayProfile(const XYZ& whitePoint, const XYZ& secondPoint, double gamma);
  // The standard sRGB profile that Little CMS builds in.
  static std::shared_ptr<IccProfile> CreateSrgbProfile();

  // The Little CMS profile handle (cmsHPROFILE), or null.
  void* GetHandle() const { return handle_; }
  bool IsValid() const { return handle_ != nullptr; }

 private:
  struct Adopt {};
  IccProfile(Adopt, void* handle) : handle_(handle) {}

  void* handle_ = nullptr;
};

}  // namespace Core
