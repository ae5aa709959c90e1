#pragma once
// What the generated content parser's actions work on: the operands collected since the last
// operator, the containers being built, the marked-content depth, and the adaptor that each
// operator is reported to. An operator checks the operands it needs at the top of the stack:
// surplus operands are dropped from the left, an operator whose operands are missing or of the
// wrong kind is skipped, both reported to the diagnostics.

#include <antlr3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/objects/model/pdf_object.h"

namespace Core {

class ContentDiagnostics;
class ContentStreamAdaptor;
class ContentTokenWindow;
class PDFObjectDictionary;

enum class ContentOperator {
  SetLineWidth,
  SetLineCap,
  SetLineJoin,
  SetMiterLimit,
  SetDash,
  SetRenderingIntent,
  SetFlatness,
  SetExtGState,
  SaveState,
  RestoreState,
  ConcatMatrix,
  SetCharSpacing,
  SetWordSpacing,
  SetHorizontalScaling,
  SetLeading,
  SetFont,
  SetTextRenderMode,
  SetTextRise,
  SetStrokeColorSpace,
  SetFillColorSpace,
  SetStrokeColor,
  SetStrokeColorN,
  SetFillColor,
  SetFillColorN,
  SetStrokeGray,
  SetFillGray,
  SetStrokeRGB,
  SetFillRGB,
  SetStrokeCMYK,
  SetFillCMYK,
  MoveTo,
  LineTo,
  CurveTo,
  CurveToV,
  CurveToY,
  AppendRectangle,
  ClosePath,
  StrokePath,
  CloseStrokePath,
  FillPath,
  FillPathObsolete,
  FillPathEvenOdd,
  FillStrokePath,
  FillStrokePathEvenOdd,
  CloseFillStrokePath,
  CloseFillStrokePathEvenOdd,
  EndPath,
  ClipNonZero,
  ClipEvenOdd,
  BeginText,
  EndText,
  MoveTextPosition,
  MoveTextPositionSetLeading,
  SetTextMatrix,
  NextLine,
  ShowText,
  NextLineShowText,
  SetSpacingNextLineShowText,
  ShowTextArray,
  SetGlyphWidth,
  SetGlyphWidthAndBounds,
  PaintShading,
  PaintXObject,
  MarkPoint,
  MarkPointWithProperties,
  BeginMarkedContent,
  BeginMarkedContentWithProperties,
  EndMarkedContent,
  BeginCompatibility,
  EndCompatibility
};

class ContentParseState {
 public:
  ContentParseState(ContentStreamAdaptor& adaptor, ContentDiagnostics& diagnostics, ContentTokenWindow& window);
  ~ContentParseState();
  ContentParseState(const ContentParseState&) = delete;
  ContentParseState& operator=(const ContentParseState&) = delete;

  // Operands at the operation level.
  void BeginOperand();
  void PushInteger(pANTLR3_COMMON_TOKEN token);
  void PushReal(pANTLR3_COMMON_TOKEN token);
  void PushName(pANTLR3_COMMON_TOKEN token);
  void PushString(pANTLR3_COMMON_TOKEN token, PDFObjectType type);
  // Takes ownership (null after a fault).
  void PushObject(PDFObject* object);

  void Dispatch(ContentOperator op);
  void BeginInlineImage();
  void AddInlineImageEntry(pANTLR3_COMMON_TOKEN key, PDFObject* value);
  void PaintInlineImage(pANTLR3_COMMON_TOKEN data);
  // A token that can neither be an operand nor end an operation.
  void Stray(pANTLR3_COMMON_TOKEN token);
  // End of the input: surplus operands reported, open marked-content groups closed.
  void Finish();

  // Objects inside arrays, dictionaries and inline images; the caller owns what they return.
  PDFObject* MakeInteger(pANTLR3_COMMON_TOKEN token);
  PDFObject* MakeReal(pANTLR3_COMMON_TOKEN token);
  PDFObject* MakeName(pANTLR3_COMMON_TOKEN token);
  PDFObject* MakeLiteral(pANTLR3_COMMON_TOKEN token);
  PDFObject* MakeHexString(pANTLR3_COMMON_TOKEN token);
  PDFObject* MakeBool(bool value);
  PDFObject* MakeNull();
  PDFObject* OpenArray();
  PDFObject* OpenDictionary();
  // Take ownership of the item (a null item, left by a fault, is ignored).
  void AddToArray(PDFObject* array, PDFObject* item);
  void AddToDictionary(PDFObject* dictionary, pANTLR3_COMMON_TOKEN key, PDFObject* value);
  void CloseContainer();
  bool CanNest() const { return nesting_ < kMaxNesting; }
  // After a "[" or "<<" beyond the nesting limit: skips to its matching close.
  void SkipTooDeep();

  // Whether an operand kept for the next operator points into [lo, hi].
  bool Refers(const unsigned char* lo, const unsigned char* hi) const;

  // A recognition error of the generated parser (the operand being read is then dropped).
  void RecognitionError(const char* what, pANTLR3_COMMON_TOKEN token);

 private:
  static constexpr int kMaxNesting = 256;
  // Operands kept before an operator; older ones are dropped, as surplus operands would be.
  static constexpr std::size_t kMaxOperands = 128;
  static constexpr std::size_t kCommonOperands = 16;

  enum class Kind : std::uint8_t { Number, Name, String, Array, Dictionary, Other, Broken };
  struct Operand {
    Kind kind = Kind::Broken;
    std::int32_t integer = 0;
    float real = 0;
    PDFObjectType stringType = EPOT_Literal;
    const char* begin = nullptr;
    const char* end = nullptr;
    std::unique_ptr<PDFObject> object;
  };

  Operand& Push(Kind kind);
  // True when the last operands exist and are of the given kinds; reports otherwise.
  bool Expect(ContentOperator op, std::initializer_list<Kind> kinds);
  // The run of numbers that ends before operand index `stop`, copied into components_.
  std::size_t TrailingNumbers(std::size_t stop);
  float Real(std::size_t fromEnd) const;
  std::int32_t Integer(std::size_t fromEnd) const;
  const std::string& NameAt(std::size_t fromEnd, std::string& scratch);
  std::unique_ptr<PDFObject> StringAt(std::size_t fromEnd);
  const Operand& At(std::size_t fromEnd) const { return operands_[operands_.size() - fromEnd]; }
  void Done();
  void Report(const char* what, const void* at);
  void ReportOperator(const char* what, ContentOperator op);

  ContentStreamAdaptor& adaptor_;
  ContentDiagnostics& diagnostics_;
  ContentTokenWindow& window_;
  std::vector<Operand> operands_;
  std::size_t used_ = 0;  // operands that the dispatched operator took
  std::vector<float> components_;
  std::string name1_;
  std::string name2_;
  std::string data_;
  std::unique_ptr<PDFObjectDictionary> inlineImage_;
  int nesting_ = 0;
  std::size_t errorsAtOperand_ = 0;
  std::size_t errors_ = 0;
  std::size_t markedDepth_ = 0;  // open groups, those beyond the limit included
  const void* operatorAt_ = nullptr;
};

}  // namespace Core
