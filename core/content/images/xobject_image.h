#pragma once
// An image XObject: the image dictionary read at load, its samples decoded on first use into a
// Core::Image, drawn through a bitmap made on first draw into the unit square of the element
// that paints it, with a soft mask (SMask), a stencil mask (Mask stream) or colour-key ranges
// (Mask array); nothing is drawn while its optional content is hidden. An unchanged image saves
// as the reference it came from; a changed one is encoded anew once and then keeps the new
// reference.
//
// Drawing decodes the samples only to the size the drawing needs (shrunk while decoding when
// the image is far larger) and keeps the bitmap it made in the drawing cache, whose budget
// bounds what all images and forms hold between drawings; the samples are not kept for drawing.
//
// Threads: one lock serialises decoding, bitmap building, replacing and saving. Drawing holds
// it only while the bitmaps are built, never while it paints; the lock of a mask is taken after
// the image's own.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/math/matrix.h"
#include "core/content/images/core_image.h"
#include "core/content/images/image_decoding.h"
#include "core/content/images/xobject.h"

namespace Graphics {
class Bitmap;
}

namespace Core {

class PDFObjectStream;

class XObjectImage : public XObject {
 public:
  XObjectImage();
  // An image made in memory: changed, encoded as DCT when saved.
  explicit XObjectImage(std::shared_ptr<Image> image);
  // An image made in memory, encoded with the filter of `filterKind` when saved.
  XObjectImage(std::shared_ptr<Image> image, std::int32_t filterKind);
  ~XObjectImage() override;

  // The factory of the XObject kind for image streams (Subtype Image or Alpha); other subtypes
  // give nothing here.
  static ResourceFactory Factory();

  std::int32_t GetSubtype() const override { return EXOS_Image; }
  void Draw(const DrawContext& context, const GraphicsStateParams& params, const bool& cancel) override;
  Math::Rectangle GetBBox() const override { return Math::Rectangle(0, 1, 1, 0); }
  Math::Tetragon GetTetragon() const override { return Math::Tetragon(1, 1); }
  void DropCache() override;

  // The image, decoded now when it was not yet; null when there is none.
  std::shared_ptr<Image> GetImage();
  void SetImage(std::shared_ptr<Image> image);
  std::shared_ptr<XObject> GetMask() const { return mask_; }
  std::shared_ptr<XObject> GetSoftMask() const { return softMask_; }
  void SetSoftMask(std::shared_ptr<XObject> softMask);
  // The stored form of the image as its file had it, in the filter of `filterKind` (a JPEG file's
  // own bytes under DCT): saved as it is, unless the image is replaced first or an optimised
  // save encodes it anew.
  void KeepEncoded(std::vector<std::uint8_t> bytes, std::int32_t filterKind);
  const std::vector<float>& GetMatte() const { return matte_; }
  const Image::ColorKeys& GetColorKey() const { return colorKey_; }
  bool IsChanged() const { return changed_; }
  std::int32_t GetFilterKind() const { return filterKind_; }
  // Whether the samples have been decoded whole (drawing decodes them, at the latest, on the
  // first draw at their own size or larger).
  bool IsDecoded() const;
  // The image for drawing into about `deviceWidth` × `deviceHeight` pixels: the whole image when
  // that is not at least twice as large (decoded for the caller, not kept unless it was already),
  // else a copy shrunk by whole factors to no less than that size, decoded without holding the
  // image whole. Null when there is none.
  std::shared_ptr<Image> GetImageForSize(std::int32_t deviceWidth, std::int32_t deviceHeight);
  // While an optimised save runs: whether the settings ask for another filter or a lower
  // resolution than the image has.
  bool NeedsOptimisation();
  // Before an optimised save writes anything it tells each image where the pages draw it:
  // `matrix` maps the unit square onto the page. The largest use gives the resolution that the
  // save downsamples by, so no use is drawn coarser than the settings ask; an image without uses
  // keeps its stored resolution. A new `save` forgets the uses of an earlier one. The image's
  // masks hear of the uses too.
  void NotePlacement(const Math::Matrix& matrix, std::uint64_t save);

 protected:
  void DoLoad(const PDFObject& object, Repository* repository) override;
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;
  void DoUnload() override;

 private:
  // The sample size and Interpolate flag that drawing chooses the smoothing by: the decoded
  // image's, else the dictionary's (a size of 0 where only the data brings one).
  struct Sampling {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool interpolate = false;
  };
  Sampling SamplingLocked() const;
  Sampling GetSampling() const;

  std::shared_ptr<Image> ImageLocked();
  // Decodes the pending samples with the file given; the file is asked of the repository before
  // this image's lock is taken, since a load holds the repository's lock and then takes this one.
  std::shared_ptr<Image> ImageLocked(PDFFile* file);
  PDFFile* FileToDecode() const;
  bool NeedsOptimisationLocked();
  // Whether the stream this image was read from holds more than `length` bytes.
  bool StoredStreamIsLarger(PDFFile& file, std::int64_t length) const;
  // Pixels per inch: from the largest use noted, else the image's stored resolution.
  std::pair<float, float> ResolutionLocked(const Image& image) const;
  // Resamples the image to the settings' resolution when it is above their threshold.
  bool DownsampleLocked();
  // The bitmap of a mask XObject's image (luminosity for a soft mask) for a device size.
  static std::shared_ptr<Graphics::Bitmap> MaskBitmap(const std::shared_ptr<XObject>& mask, std::int32_t deviceWidth,
                                                      std::int32_t deviceHeight);
  // The whole factors that take the image to no less than the device size; 1 where the image is
  // not at least twice as large, and for stencil masks, which are drawn from their own bits.
  std::pair<std::int32_t, std::int32_t> ReductionLocked(std::int32_t deviceWidth, std::int32_t deviceHeight) const;
  // The same factors for any image, stencils included.
  std::pair<std::int32_t, std::int32_t> SizeFactorsLocked(std::int32_t deviceWidth, std::int32_t deviceHeight) const;
  // The image shrunk by the factors, decoded from the file when it was not decoded whole.
  std::shared_ptr<Image> ReducedLocked(PDFFile* file, std::pair<std::int32_t, std::int32_t> factors);
  // The whole image for one drawing: decoded for it and let go after, unless it is held anyway.
  // Data that gives too few samples stands in shrunk by `damagedFactors`
  // (DecodeImageWholeOrReduced), never at the declared size.
  std::shared_ptr<Image> WholeForDrawingLocked(PDFFile* file, std::pair<std::int32_t, std::int32_t> damagedFactors);
  // The bitmaps drawn are kept in the drawing cache (DrawingBitmapCache), under its one budget: the
  // image's under this object's address, its mask's under this one.
  const void* MaskSlot() const { return &maskIsSoft_; }
  void DropBitmaps();
  // What went wrong with the samples, once per image: a warning among the file's repairs.
  void Report(const std::string& problem, bool drawn);

  mutable std::mutex lock_;
  std::shared_ptr<Image> image_;
  // Whether the mask bitmap in the cache came from the soft mask (luminosity) or the stencil.
  bool maskIsSoft_ = false;
  // A problem with the samples was reported.
  bool reported_ = false;
  std::string problem_;
  std::shared_ptr<XObject> mask_;
  std::shared_ptr<XObject> softMask_;
  std::vector<float> matte_;
  // The optional-content membership ("OC") that hides the image when its groups are off.
  std::shared_ptr<Resource> ocMembership_;
  Image::ColorKeys colorKey_;
  bool changed_ = false;
  std::int32_t filterKind_ = 0;
  // The bytes KeepEncoded was given, until they are saved.
  std::vector<std::uint8_t> encoded_;
  // Where the samples come from until they are decoded.
  Repository* repository_ = nullptr;
  std::unique_ptr<PDFObjectStream> pending_;
  ImageParams params_;
  // The largest size a page draws the image at, in units of user space, and the save that noted it.
  float placedWidth_ = 0;
  float placedHeight_ = 0;
  std::uint64_t placementSave_ = 0;
};

}  // namespace Core
