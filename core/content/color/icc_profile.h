#pragma once
// Holder of one Little CMS profile handle, shared through std::shared_ptr by whoever converts
// colours with it. A profile that could not be opened holds a null handle; nothing is raised.

#include <array>
#include <cstddef>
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

  // Opens a profile from the bytes of an ICC profile stream; a null handle when they are no profile.
  static std::shared_ptr<IccProfile> OpenFromMemory(const void* data, std::size_t size);

  // A gray profile: white point given as CIE XYZ, tone curve a pure gamma. The second point is
  // accepted for the callers' sake and not used.
  static std::shared_ptr<IccProfile> CreateGrayProfile(const XYZ& whitePoint, const XYZ& secondPoint, double gamma);
  // The standard sRGB profile that Little CMS builds in.
  static std::shared_ptr<IccProfile> CreateSrgbProfile();

  // Takes over a Little CMS profile handle (null for none).
  static std::shared_ptr<IccProfile> Adopted(void* handle);

  // The Little CMS profile handle (cmsHPROFILE), or null.
  void* GetHandle() const { return handle_; }
  bool IsValid() const { return handle_ != nullptr; }

 private:
  struct Adopt {};
  IccProfile(Adopt, void* handle) : handle_(handle) {}

  void* handle_ = nullptr;
};

// Profiles of the CIE-based colour spaces. White points and matrix rows are CIE XYZ; each is
// handed to Little CMS as its chromaticity (x, y, Y).
// A gray profile: the white point and a pure power curve.
std::shared_ptr<IccProfile> CreateCalGrayProfile(const IccProfile::XYZ& whitePoint, double gamma);
// An RGB profile: the white point, primaries from the matrix rows (red, green, blue; each X, Y, Z)
// and one power curve per channel.
std::shared_ptr<IccProfile> CreateCalRgbProfile(const IccProfile::XYZ& whitePoint, const std::array<double, 3>& gamma,
                                                const std::array<double, 9>& matrix);
// The Lab identity profile (version 4) on the white point.
std::shared_ptr<IccProfile> CreateLabProfile(const IccProfile::XYZ& whitePoint);

}  // namespace Core
