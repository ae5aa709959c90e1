#pragma once
// An external graphics state (ExtGState) resource: a parameter dictionary that "gs" applies. It
// reads the dictionary once, keeps every graphics entry it understands with a bit saying the
// entry was present, and applies exactly the present entries to the graphics state of the
// elements that follow. The graphics-state writer makes new ones entry by entry, written as a
// direct dictionary. The text entries (Font, TK) are read by the kind above the fonts that
// derives from this one.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/content/resources/resource.h"
#include "core/objects/model/pdf_object_dictionary.h"

namespace Core {

class GraphicsStateParams;
class IObjectSource;

class CGraphics_State : public Resource {
 public:
  // One bit per entry; bit 13 is not used.
  enum Entry : std::uint32_t {
    ELineWidth = 1u << 0,
    EMiterLimit = 1u << 1,
    ELineCap = 1u << 2,
    ELineJoin = 1u << 3,
    EDash = 1u << 4,
    ERenderingIntent = 1u << 5,
    EStrokeOverprint = 1u << 6,
    EFillOverprint = 1u << 7,
    EOverprintMode = 1u << 8,
    EFont = 1u << 9,
    EBlackGeneration = 1u << 10,
    EUndercolorRemoval = 1u << 11,
    ETransfer = 1u << 12,
    EFlatness = 1u << 14,
    ESmoothness = 1u << 15,
    EStrokeAdjustment = 1u << 16,
    EBlendMode = 1u << 17,
    ESoftMask = 1u << 18,
    EStrokeAlpha = 1u << 19,
    EFillAlpha = 1u << 20,
    EAlphaIsShape = 1u << 21,
    ETextKnockout = 1u << 22,
  };

  CGraphics_State();
  ~CGraphics_State() override;

  void SetEntry(std::string_view key, std::unique_ptr<PDFObject> value);
  bool IsEmpty() const;
  const PDFObjectDictionary& GetDictionary() const { return *entries_; }

  std::uint32_t GetPresence() const { return presence_; }
  bool Has(Entry entry) const { return (presence_ & entry) != 0; }
  // Copies the present entries into the parameters; /None removes a soft mask in force. A soft
  // mask dictionary is held here (GetSoftMaskObject) and put in force by the kind that reads it.
  virtual void ApplyToGraphicsState(GraphicsStateParams& params) const;
  // The SMask value as the dictionary had it (resolved); null for /None or when absent.
  const PDFObject* GetSoftMaskObject() const { return softMaskObject_.get(); }

  float lineWidth = 1.0f;
  float miterLimit = 10.0f;
  std::int32_t lineCap = 0;
  std::int32_t lineJoin = 0;
  std::vector<float> dashArray;
  float dashPhase = 0;
  std::int32_t renderingIntent = 1;
  bool strokeOverprint = false;
  bool fillOverprint = false;
  std::int32_t overprintMode = 0;
  float flatness = 1.0f;
  float smoothness = 0.01f;
  bool strokeAdjustment = false;
  std::int32_t blendMode = 0;
  float strokeAlpha = 1.0f;
  float fillAlpha = 1.0f;
  bool alphaIsShape = false;

 protected:
  void DoLoad(const PDFObject& object, Repository* repository) override;
  // A copy of the entries as a direct dictionary.
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;
  void DoUnload() override {}
  // Reads the graphics entries of the dictionary; values are resolved through `file`.
  void ReadEntries(const PDFObjectDictionary& dictionary, IObjectSource* file);
  void SetPresent(Entry entry) { presence_ |= entry; }

 private:
  std::unique_ptr<PDFObjectDictionary> entries_;
  std::unique_ptr<PDFObject> softMaskObject_;
  std::uint32_t presence_ = 0;
};

}  // namespace Core
