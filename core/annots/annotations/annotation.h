#pragma once
// The base of every annotation of a page: what all types share (rectangle, contents, unique name,
// modification date, flags, appearances, border, colour, optional content), read from the
// annotation dictionary, written back into it, and the current appearance drawn into a drawing
// context. A subtype without a class of its own loads as a plain annotation (kind 14) and is
// written back as it was read.
//
// No lock of its own: the page's annotation lock serialises whoever reads, changes, saves or
// draws the page's annotations. The date, border, colour, membership and appearance elements are
// shared and may be held by the GUI as well.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"
#include "core/annots/annotations/appearance_dictionary.h"
#include "core/annots/annotations/border_props.h"

namespace Core {

class Color;
class DrawContext;
class OCMembership;
class PDFDate;
class PDFObject;
class PDFObjectArray;
class PDFObjectDictionary;
class PDFObjectReference;
class RasterImage;
class Repository;

class Annotation {
 public:
  enum Kind : std::int32_t {
    kText = 0,
    kTextMarkup = 1,
    kLink = 2,
    kPopup = 3,
    kWidget = 4,
    kStamp = 5,
    kInk = 6,
    kLine = 7,
    kPolyline = 8,
    kSquare = 10,
    kCircle = 11,
    kTrapNet = 12,
    kCaret = 13,
    kOther = 14,
  };
  enum Flags : std::int32_t { kHidden = 2, kPrint = 4, kNoView = 32, kHiddenOrNoView = kHidden | kNoView };
  enum AppearanceMode : std::int32_t { kNormal = 0, kRollover = 1, kDown = 2 };

  // Where "now" comes from for the modification date; tests put a fixed clock in.
  using Clock = std::function<PDFDate()>;
  static void SetClock(Clock clock);
  // A new date holding "now" by that clock (the local time is read once per second).
  static std::shared_ptr<PDFDate> CurrentDate();

  Annotation(Repository* repository, std::int32_t kind);
  virtual ~Annotation();
  Annotation(const Annotation&) = delete;
  Annotation& operator=(const Annotation&) = delete;

  // Reads the common entries. `reference` is what the page's array held, null for a dictionary
  // held directly. False when the annotation cannot be used (no Rect array). Errors of the file
  // and of the optional content reach the caller.
  virtual bool Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference);
  // A new dictionary with the common entries; subclasses add theirs.
  virtual std::unique_ptr<PDFObjectDictionary> BuildDictionary();
  // Writes the annotation when it is new or modified, else keeps its object as it is; appends
  // what stands for it (its reference, or the dictionary it was held as) to `array` when one is
  // given, and answers that. A subtype without a class writes its dictionary as read, with the
  // common entries replaced by the current ones.
  virtual std::unique_ptr<PDFObject> Save(PDFObjectArray* array, const PDFObjectReference* reference);
  virtual std::shared_ptr<RasterImage> GetAppearance() const { return appearance_; }
  virtual std::int32_t GetAppearanceMode() const { return appearanceMode_; }
  // 0 normal, 1 rollover (normal when the state has none), 2 down (likewise); other values are
  // stored and change nothing else.
  virtual void SetAppearanceMode(std::int32_t mode);
  virtual float GetBorderWidth() const { return border_ ? border_->width : 0.0f; }
  virtual void SetRect(const Math::Rectangle& rect);
  // The rectangle that SetRect takes to place the annotation where it is now: the rectangle itself,
  // unless a kind shows more than it places (shapes hold their line width around the frame).
  virtual Math::Rectangle GetPlacementRect() const { return rect_; }
  // 0x00BBGGRR, red in the low byte, each byte / 255 as DeviceRGB.
  virtual void SetColor(std::uint32_t packed);
  // The localised name of the type; a generic name for the kinds without one of their own.
  virtual std::wstring GetDisplayName() const;
  // The current appearance scaled from its box onto the rectangle. With `force` a hidden
  // annotation is drawn at half opacity (on a copy of the element).
  virtual void Draw(const DrawContext& context, bool force);

  // Nothing for Hidden or NoView unless forced, nor when the optional content is hidden.
  void DrawIfVisible(const DrawContext& context, bool force);
  bool IsVisible() const { return (flags_ & kHiddenOrNoView) == 0; }
  // Whether a printer shows it: the print flag set and the hidden flag clear, whatever NoView says.
  bool IsPrinted() const { return (flags_ & kPrint) != 0 && (flags_ & kHidden) == 0; }
  // Touches neither the modified mark nor the date.
  void SetVisible(bool visible);
  std::int32_t GetFlags() const { return flags_; }
  void SetFlags(std::int32_t flags);
  const Math::Rectangle& GetRect() const { return rect_; }
  const Math::Matrix& GetMatrix() const { return matrix_; }
  void SetMatrix(const Math::Matrix& matrix) { matrix_ = matrix; }
  std::int32_t GetKind() const { return kind_; }
  // The Subtype name as loaded; empty for an annotation made in memory.
  const std::string& GetSubtype() const { return subtype_; }
  const std::string& GetName() const;
  void SetName(const std::string& name);
  // Markups answer the contents of their group's root, as edited.
  virtual const std::wstring& GetContents() const;
  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  bool IsDeleted() const { return deleted_; }
  void SetDeleted(bool deleted) { deleted_ = deleted; }
  const std::shared_ptr<Color>& GetColor() const { return color_; }
  const std::shared_ptr<PDFDate>& GetModificationDate() const { return date_; }
  const std::shared_ptr<BorderProps>& GetBorder() const { return border_; }
  const std::shared_ptr<OCMembership>& GetOCMembership() const { return membership_; }
  AppearanceDictionary& GetAppearanceDictionary() { return appearances_; }
  std::string GetAppearanceStateName() const { return texts_ ? texts_->stateName : std::string(); }
  // Does not reselect the current appearance: callers follow it with SetAppearanceMode.
  void SetAppearanceStateName(const std::string& name);
  // The reference in the file; null for an annotation not written yet.
  const PDFObjectReference* GetReference() const { return reference_.get(); }
  // Drops what the current appearance's form keeps cached, so it is read or drawn anew.
  void InvalidateAppearanceCache();
  // Keeps a copy of the dictionary as read: the page's array drops a deleted annotation, and a
  // save then drops its object, which undo must be able to write again.
  void RetainSource();
  // The colour the shape annotations and their tools start with.
  static std::shared_ptr<Color> MakeDefaultShapeColor();

 protected:
  // The date now and the modified mark: what every setter of a written entry does.
  void Touch();
  Repository* GetRepository() const { return repository_; }
  // `appearance` scaled from its form's box onto the rectangle and clipped to it, drawn through a
  // copy; `opacity` replaces the element's alphas when given, and `force` draws a hidden
  // annotation at half opacity.
  void DrawAppearance(const DrawContext& context, const RasterImage& appearance, bool force,
                      std::optional<float> opacity) const;
  // The same onto `placement` in place of the rectangle: an appearance made at draw time sits
  // where the geometry it was made from lies, whatever the file's rectangle says.
  void DrawAppearance(const DrawContext& context, const RasterImage& appearance, const Math::Rectangle& placement,
                      bool force, std::optional<float> opacity) const;
  // Writes `dictionary` over the annotation's object, or as a new object whose reference becomes
  // the annotation's; answers the reference.
  std::unique_ptr<PDFObjectReference> WriteObject(std::shared_ptr<PDFObjectDictionary> dictionary);
  // The dictionary as it was loaded (resolved through the file when held by reference); null for
  // an annotation made in memory.
  const PDFObjectDictionary* GetSourceDictionary() const;

 private:
  void LoadBorder(const PDFObject& object);
  // The state name, or the empty name when there is none.
  const std::string& StateName() const;

  // Texts most annotations lack, held in one record made with the first of them.
  struct Texts {
    std::wstring contents;
    std::string name;
    std::string stateName;
  };
  Texts& MakeTexts();

  std::unique_ptr<PDFObjectReference> reference_;
  Repository* repository_;
  Math::Matrix matrix_;
  std::int32_t kind_;
  std::string subtype_;
  bool modified_ = false;
  bool deleted_ = false;
  Math::Rectangle rect_;
  std::shared_ptr<PDFDate> date_;
  std::int32_t flags_ = kPrint;
  AppearanceDictionary appearances_;
  std::unique_ptr<Texts> texts_;
  std::shared_ptr<BorderProps> border_;
  std::shared_ptr<Color> color_;
  std::shared_ptr<OCMembership> membership_;
  std::shared_ptr<RasterImage> appearance_;
  std::int32_t appearanceMode_ = kNormal;
  // A dictionary held directly by the page's array, as read.
  std::unique_ptr<PDFObjectDictionary> direct_;
  // The dictionary as read, kept while the annotation is out of the page's array.
  std::unique_ptr<PDFObjectDictionary> retained_;
};

}  // namespace Core
