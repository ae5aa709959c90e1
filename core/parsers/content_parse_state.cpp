/*
 * Turns parsed content tokens into calls on the stream adaptor. Operands gather on a stack:
 * numbers are converted at once, names and strings stay as pointers into the input until an
 * operator takes them, and arrays and dictionaries are built as objects first and pushed whole.
 * Dispatch checks the top of the stack against what the operator needs, calls the adaptor and
 * empties the stack through Done. Inline images bypass the stack and fill a dictionary of their
 * own. Finish comes last, as it closes the marked content still open.
 */
#include "core/parsers/content_parse_state.h"

#include <algorithm>

#include "core/objects/model/pdf_object_array.h"
#include "core/objects/model/pdf_object_bool.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_null.h"
#include "core/objects/model/pdf_object_number.h"
#include "core/objects/model/pdf_object_string.h"
#include "core/parsers/content_diagnostics.h"
#include "core/parsers/content_operand_decoder.h"
#include "core/parsers/content_stream_adaptor.h"
#include "core/parsers/content_token_window.h"

namespace Core {

namespace {

// The token's stop is its last byte, not one past it: a token on bytes 100 to 104 gives 100 here
// and 105 from TokenEnd, five bytes in all.
const char* Begin(pANTLR3_COMMON_TOKEN token) { return reinterpret_cast<const char*>(token->start); }
// One past the token's last byte.
const char* TokenEnd(pANTLR3_COMMON_TOKEN token) { return reinterpret_cast<const char*>(token->stop) + 1; }

}  // namespace

ContentParseState::ContentParseState(ContentStreamAdaptor& adaptor, ContentDiagnostics& diagnostics,
                                     ContentTokenWindow& window)
    : adaptor_(adaptor), diagnostics_(diagnostics), window_(window) {
  // Room for the operands of any common operator; more grow the stack up to kMaxOperands. A
  // stack of all of them reserved for every small stream (an annotation's appearance) cost more in
  // the allocator than the parse.
  operands_.reserve(kCommonOperands);
}

ContentParseState::~ContentParseState() = default;

// Both bounds are inclusive. Names and strings on the stack still point into the input, so a block
// for which this answers true must stay in memory; numbers and objects were converted when pushed
// and hold no such pointers.
bool ContentParseState::Refers(const unsigned char* lo, const unsigned char* hi) const {
  const auto within = [&](const void* at) {
    const auto* p = static_cast<const unsigned char*>(at);
    return p && p >= lo && p <= hi;
  };
  if (within(operatorAt_)) return true;
  // The end is one past the operand, so its last byte is tested instead; otherwise an operand that
  // stops just before lo would seem to lie in the range.
  for (const Operand& operand : operands_)
    if (within(operand.begin) || (operand.end && within(static_cast<const char*>(operand.end) - 1))) return true;
  return false;
}

void ContentParseState::Report(const char* what, const void* at) { diagnostics_.Report(what, at); }

// The fault is placed at the last token consumed. Before the first token there is none, and the
// null position is printed as "?".
void ContentParseState::ReportOperator(const char* what, ContentOperator) {
  const pANTLR3_COMMON_TOKEN last = window_.LT(-1);
  Report(what, last ? reinterpret_cast<const void*>(last->start) : nullptr);
}

void ContentParseState::RecognitionError(const char* what, pANTLR3_COMMON_TOKEN token) {
  // The count is more than a statistic: PushObject compares it with the value BeginOperand saved
  // to learn whether the operand was damaged on the way.
  ++errors_;
  Report(what, token ? reinterpret_cast<const void*>(token->start) : nullptr);
}

// The reference holds until the next push, which may move the elements. Operators count their
// operands from the end of the stack, so removing the oldest ones does not shift those an operator
// will take.
ContentParseState::Operand& ContentParseState::Push(Kind kind) {
  if (operands_.size() >= kMaxOperands) {
    // The oldest half could only ever be surplus for the operators there are.
    ReportOperator("surplus operands", ContentOperator::SaveState);
    operands_.erase(operands_.begin(), operands_.begin() + kMaxOperands / 2);
  }
  Operand& operand = operands_.emplace_back();
  operand.kind = kind;
  return operand;
}

// Must run before each array or dictionary operand. Without the saved error count, one early fault
// would mark the later objects broken too, and a container left unclosed by a fault would leave
// its depth to the next operand.
void ContentParseState::BeginOperand() {
  nesting_ = 0;
  errorsAtOperand_ = errors_;
}

// Both fields are filled whichever way the number is spelled, so an operator can take Real or
// Integer without asking: "1" and "1.0" set the same line width and the same line cap.
void ContentParseState::PushInteger(pANTLR3_COMMON_TOKEN token) {
  Operand& operand = Push(Kind::Number);
  ContentOperandDecoder::Integer(Begin(token), TokenEnd(token), operand.integer, operand.real);
}

void ContentParseState::PushReal(pANTLR3_COMMON_TOKEN token) {
  Operand& operand = Push(Kind::Number);
  ContentOperandDecoder::Real(Begin(token), TokenEnd(token), operand.integer, operand.real);
}

void ContentParseState::PushName(pANTLR3_COMMON_TOKEN token) {
  // Just the bounds are kept. The bytes are decoded in NameAt once an operator takes the name, so
  // the input under them must not go away before Done.
  Operand& operand = Push(Kind::Name);
  operand.begin = Begin(token);
  operand.end = TokenEnd(token);
}

void ContentParseState::PushString(pANTLR3_COMMON_TOKEN token, PDFObjectType type) {
  Operand& operand = Push(Kind::String);
  operand.stringType = type;
  // For "(ab)" on bytes 100 to 103 this gives begin 101 and end 103, the two bytes of the content.
  operand.begin = Begin(token) + 1;  // inside the delimiters
  operand.end = TokenEnd(token) - 1;
}

// Takes ownership of the object, which is freed here if it turns out broken. A broken operand is
// still pushed: it matches no kind that Dispatch asks for, so the operator is refused rather than
// run on whatever lies below it.
void ContentParseState::PushObject(PDFObject* object) {
  std::unique_ptr<PDFObject> owned(object);
  Kind kind = Kind::Other;
  if (!owned || errors_ != errorsAtOperand_)
    kind = Kind::Broken;
  else if (owned->GetType() == EPOT_Array)
    kind = Kind::Array;
  else if (owned->GetType() == EPOT_Dictionary)
    kind = Kind::Dictionary;
  Push(kind).object = kind == Kind::Broken ? nullptr : std::move(owned);
}

// Compares the topmost operands, in written order, with the kinds. With 9 1 2 on the stack and two
// numbers wanted, the check starts at index 1 and passes; Done then reports the 9 as surplus,
// since 3 > 2. On failure the stack is emptied and used_ keeps its 0 from the last Done, so the
// same operator is not reported twice.
bool ContentParseState::Expect(ContentOperator op, std::initializer_list<Kind> kinds) {
  if (operands_.size() < kinds.size()) {
    ReportOperator("missing operands", op);
    operands_.clear();
    return false;
  }
  std::size_t index = operands_.size() - kinds.size();
  for (const Kind kind : kinds) {
    if (operands_[index++].kind != kind) {
      ReportOperator("operand of the wrong kind", op);
      operands_.clear();
      return false;
    }
  }
  used_ = kinds.size();
  return true;
}

// Walks back from stop over an unbroken run of numbers and copies them in written order. For a
// name, 0.1, 0.2 and a name with stop 3, first ends at 1 and the count is 2. The components last
// until the next call.
std::size_t ContentParseState::TrailingNumbers(std::size_t stop) {
  std::size_t first = stop;
  while (first > 0 && operands_[first - 1].kind == Kind::Number) --first;
  components_.clear();
  for (std::size_t i = first; i < stop; ++i) components_.push_back(operands_[i].real);
  return stop - first;
}

// Operands are counted from the end, starting at 1 for the last one written. Expect must have
// passed first, as neither the count nor the kind is checked here.
float ContentParseState::Real(std::size_t fromEnd) const { return At(fromEnd).real; }

std::int32_t ContentParseState::Integer(std::size_t fromEnd) const { return At(fromEnd).integer; }

// The result is scratch itself, so an operator that takes two names needs two scratch strings;
// with one, the second name would overwrite the first.
const std::string& ContentParseState::NameAt(std::size_t fromEnd, std::string& scratch) {
  const Operand& operand = At(fromEnd);
  scratch.clear();
  ContentOperandDecoder::Name(operand.begin, operand.end, scratch);
  return scratch;
}

// Decoding waits until here because hexadecimal and literal strings follow different rules;
// stringType, set when the string was pushed, picks between them.
std::unique_ptr<PDFObject> ContentParseState::StringAt(std::size_t fromEnd) {
  const Operand& operand = At(fromEnd);
  std::string bytes;
  if (operand.stringType == EPOT_HexString) {
    ContentOperandDecoder::Hex(operand.begin, operand.end, bytes);
    return std::make_unique<PDFObjectHexString>(std::move(bytes));
  }
  ContentOperandDecoder::Literal(operand.begin, operand.end, bytes);
  return std::make_unique<PDFObjectLiteral>(std::move(bytes));
}

// Runs after refused operators as well as accepted ones, so no operand reaches the next operator.
// Resetting used_ is what lets a later failed Expect pass through here without a surplus report.
void ContentParseState::Done() {
  if (operands_.size() > used_) ReportOperator("surplus operands", ContentOperator::SaveState);
  operands_.clear();
  used_ = 0;
}

// Every case leaves by break, not return, so that Done at the bottom runs; a return would leave
// the operands on the stack for the next operator.
void ContentParseState::Dispatch(ContentOperator op) {
  using O = ContentOperator;
  constexpr Kind N = Kind::Number;
  constexpr Kind Nm = Kind::Name;
  auto& a = adaptor_;
  switch (op) {
    // Operators without operands.
    case O::SaveState:
    case O::RestoreState:
    case O::ClosePath:
    case O::StrokePath:
    case O::CloseStrokePath:
    case O::FillPath:
    case O::FillPathObsolete:
    case O::FillPathEvenOdd:
    case O::FillStrokePath:
    case O::FillStrokePathEvenOdd:
    case O::CloseFillStrokePath:
    case O::CloseFillStrokePathEvenOdd:
    case O::EndPath:
    case O::ClipNonZero:
    case O::ClipEvenOdd:
    case O::BeginText:
    case O::EndText:
    case O::NextLine:
    case O::BeginCompatibility:
    case O::EndCompatibility:
      // Operands in front of such an operator do not stop it: it still runs, and Done reports them
      // because the stack is larger than 0.
      used_ = 0;
      // The outer labels have already narrowed op to this group, so the default is not reached.
      switch (op) {
        case O::SaveState: a.SaveState(); break;
        case O::RestoreState: a.RestoreState(); break;
        case O::ClosePath: a.ClosePath(); break;
        case O::StrokePath: a.StrokePath(); break;
        case O::CloseStrokePath: a.CloseStrokePath(); break;
        case O::FillPath:
        case O::FillPathObsolete: a.FillPath(); break;
        case O::FillPathEvenOdd: a.FillPathEvenOdd(); break;
        case O::FillStrokePath: a.FillStrokePath(); break;
        case O::FillStrokePathEvenOdd: a.FillStrokePathEvenOdd(); break;
        case O::CloseFillStrokePath: a.CloseFillStrokePath(); break;
        case O::CloseFillStrokePathEvenOdd: a.CloseFillStrokePathEvenOdd(); break;
        case O::EndPath: a.EndPath(); break;
        case O::ClipNonZero: a.ClipNonZero(); break;
        case O::ClipEvenOdd: a.ClipEvenOdd(); break;
        case O::BeginText: a.BeginText(); break;
        case O::EndText: a.EndText(); break;
        case O::NextLine: a.NextLine(); break;
        case O::BeginCompatibility: a.BeginCompatibility(); break;
        case O::EndCompatibility: a.EndCompatibility(); break;
        default: break;
      }
      break;

    // One number.
    case O::SetLineWidth:
      if (Expect(op, {N})) a.SetLineWidth(Real(1));
      break;
    case O::SetLineCap:
      // A real operand is accepted and rounded by the decoder: 1.0 gives 1 and 1.6 gives 2.
      if (Expect(op, {N})) a.SetLineCap(Integer(1));
      break;
    case O::SetLineJoin:
      if (Expect(op, {N})) a.SetLineJoin(Integer(1));
      break;
    case O::SetTextRenderMode:
      if (Expect(op, {N})) a.SetTextRenderMode(Integer(1));
      break;
    case O::SetMiterLimit:
      if (Expect(op, {N})) a.SetMiterLimit(Real(1));
      break;
    case O::SetFlatness:
      if (Expect(op, {N})) a.SetFlatness(Real(1));
      break;
    case O::SetCharSpacing:
      if (Expect(op, {N})) a.SetCharSpacing(Real(1));
      break;
    case O::SetWordSpacing:
      if (Expect(op, {N})) a.SetWordSpacing(Real(1));
      break;
    case O::SetHorizontalScaling:
      if (Expect(op, {N})) a.SetHorizontalScaling(Real(1));
      break;
    case O::SetLeading:
      if (Expect(op, {N})) a.SetLeading(Real(1));
      break;
    case O::SetTextRise:
      if (Expect(op, {N})) a.SetTextRise(Real(1));
      break;
    case O::SetStrokeGray:
      if (Expect(op, {N})) a.SetStrokeGray(Real(1));
      break;
    case O::SetFillGray:
      if (Expect(op, {N})) a.SetFillGray(Real(1));
      break;

    // Several numbers.
    case O::MoveTo:
      // Counting from the end reverses the numbering, not the order: for "10 20 m" Real(2) is 10
      // and Real(1) is 20, the order in which they were written.
      if (Expect(op, {N, N})) a.MoveTo(Real(2), Real(1));
      break;
    case O::LineTo:
      if (Expect(op, {N, N})) a.LineTo(Real(2), Real(1));
      break;
    case O::MoveTextPosition:
      if (Expect(op, {N, N})) a.MoveTextPosition(Real(2), Real(1));
      break;
    case O::MoveTextPositionSetLeading:
      if (Expect(op, {N, N})) a.MoveTextPositionSetLeading(Real(2), Real(1));
      break;
    case O::SetGlyphWidth:
      if (Expect(op, {N, N})) a.SetGlyphWidth(Real(2), Real(1));
      break;
    case O::SetStrokeRGB:
      if (Expect(op, {N, N, N})) a.SetStrokeRGB(Real(3), Real(2), Real(1));
      break;
    case O::SetFillRGB:
      if (Expect(op, {N, N, N})) a.SetFillRGB(Real(3), Real(2), Real(1));
      break;
    case O::SetStrokeCMYK:
      if (Expect(op, {N, N, N, N})) a.SetStrokeCMYK(Real(4), Real(3), Real(2), Real(1));
      break;
    case O::SetFillCMYK:
      if (Expect(op, {N, N, N, N})) a.SetFillCMYK(Real(4), Real(3), Real(2), Real(1));
      break;
    case O::CurveToV:
      if (Expect(op, {N, N, N, N})) a.CurveToV(Real(4), Real(3), Real(2), Real(1));
      break;
    case O::CurveToY:
      if (Expect(op, {N, N, N, N})) a.CurveToY(Real(4), Real(3), Real(2), Real(1));
      break;
    case O::AppendRectangle:
      if (Expect(op, {N, N, N, N})) a.AppendRectangle(Real(4), Real(3), Real(2), Real(1));
      break;
    case O::ConcatMatrix:
      if (Expect(op, {N, N, N, N, N, N})) a.ConcatMatrix(Real(6), Real(5), Real(4), Real(3), Real(2), Real(1));
      break;
    case O::SetTextMatrix:
      if (Expect(op, {N, N, N, N, N, N})) a.SetTextMatrix(Real(6), Real(5), Real(4), Real(3), Real(2), Real(1));
      break;
    case O::CurveTo:
      if (Expect(op, {N, N, N, N, N, N})) a.CurveTo(Real(6), Real(5), Real(4), Real(3), Real(2), Real(1));
      break;
    case O::SetGlyphWidthAndBounds:
      if (Expect(op, {N, N, N, N, N, N}))
        a.SetGlyphWidthAndBounds(Real(6), Real(5), Real(4), Real(3), Real(2), Real(1));
      break;

    // Names.
    case O::SetRenderingIntent:
      if (Expect(op, {Nm})) a.SetRenderingIntent(NameAt(1, name1_));
      break;
    case O::SetExtGState:
      if (Expect(op, {Nm})) a.SetExtGState(NameAt(1, name1_));
      break;
    case O::SetStrokeColorSpace:
      if (Expect(op, {Nm})) a.SetStrokeColorSpace(NameAt(1, name1_));
      break;
    case O::SetFillColorSpace:
      if (Expect(op, {Nm})) a.SetFillColorSpace(NameAt(1, name1_));
      break;
    case O::PaintShading:
      if (Expect(op, {Nm})) a.PaintShading(NameAt(1, name1_));
      break;
    case O::PaintXObject:
      if (Expect(op, {Nm})) a.PaintXObject(NameAt(1, name1_));
      break;
    case O::MarkPoint:
      if (Expect(op, {Nm})) a.MarkPoint(NameAt(1, name1_));
      break;
    case O::SetFont:
      if (Expect(op, {Nm, N})) a.SetFont(NameAt(2, name1_), Real(1));
      break;

    case O::MarkPointWithProperties:
    case O::BeginMarkedContentWithProperties: {
      const bool begin = op == O::BeginMarkedContentWithProperties;
      // The last operand decides which form is expected, so it is looked at before Expect. With an
      // empty stack this is false, and Expect reports the missing operands.
      const bool byName = !operands_.empty() && operands_.back().kind == Nm;
      if (!Expect(op, {Nm, byName ? Nm : Kind::Dictionary})) break;
      if (begin && markedDepth_ >= static_cast<std::size_t>(kMaxNesting)) {
        ReportOperator("marked content nested too deeply", op);
        // A group past the limit is hidden from the adaptor but still counted, so that its own EMC
        // is not taken for the end of an outer group.
        ++markedDepth_;
        break;
      }
      const std::string& tag = NameAt(2, name1_);
      if (byName) {
        const std::string& properties = NameAt(1, name2_);
        begin ? a.BeginMarkedContentWithPropertiesName(tag, properties)
              : a.MarkPointWithPropertiesName(tag, properties);
      } else {
        // The cast relies on Expect: PushObject gives Kind::Dictionary to nothing but an object
        // whose type is EPOT_Dictionary. The stack owns the dictionary, which is destroyed in
        // Done, so the reference is good for the duration of the call.
        const auto& properties = static_cast<const PDFObjectDictionary&>(*At(1).object);
        begin ? a.BeginMarkedContentWithProperties(tag, properties) : a.MarkPointWithProperties(tag, properties);
      }
      if (begin) ++markedDepth_;
      break;
    }
    case O::BeginMarkedContent:
      if (!Expect(op, {Nm})) break;
      if (markedDepth_ >= static_cast<std::size_t>(kMaxNesting)) {
        ReportOperator("marked content nested too deeply", op);
      } else {
        a.BeginMarkedContent(NameAt(1, name1_));
      }
      ++markedDepth_;
      break;
    case O::EndMarkedContent:
      used_ = 0;
      if (markedDepth_ == 0) {
        ReportOperator("EMC without an open group", op);
        break;
      }
      // The depth is compared before it is lowered. Were the limit 2, three nested groups would
      // give depth 3: the first EMC tests 3 <= 2 and is swallowed, and the next two reach the
      // adaptor, matching the two groups it was told of.
      if (markedDepth_-- <= static_cast<std::size_t>(kMaxNesting)) a.EndMarkedContent();
      break;

    // Strings and arrays.
    case O::ShowText:
      // The string object is a temporary that dies at the end of this statement, so the adaptor
      // has to copy whatever it keeps.
      if (Expect(op, {Kind::String})) a.ShowText(*StringAt(1));
      break;
    case O::NextLineShowText:
      if (Expect(op, {Kind::String})) a.NextLineShowText(*StringAt(1));
      break;
    case O::SetSpacingNextLineShowText:
      if (Expect(op, {N, N, Kind::String})) a.SetSpacingNextLineShowText(Real(3), Real(2), *StringAt(1));
      break;
    case O::ShowTextArray:
      // The array stays on the stack until Done; Kind::Array is what makes the cast valid.
      if (Expect(op, {Kind::Array})) a.ShowTextArray(static_cast<const PDFObjectArray&>(*At(1).object));
      break;
    case O::SetDash:
      if (Expect(op, {Kind::Array, N})) a.SetDash(static_cast<const PDFObjectArray&>(*At(2).object), Real(1));
      break;

    // Colour components.
    case O::SetStrokeColor:
    case O::SetFillColor:
    case O::SetStrokeColorN:
    case O::SetFillColorN: {
      // Only the two N operators may end in a pattern name. After the plain ones a trailing name
      // is an operand of the wrong kind, caught below as a count of 0.
      const bool pattern =
          (op == O::SetStrokeColorN || op == O::SetFillColorN) && !operands_.empty() && operands_.back().kind == Nm;
      // The number of components depends on the colour space, so a fixed list for Expect will not
      // do. For 0.2 0.4 and a pattern name, stop is 2, two components are found and used_ becomes
      // 3. A pattern name with no numbers before it is valid as well.
      const std::size_t stop = operands_.size() - (pattern ? 1 : 0);
      const std::size_t count = TrailingNumbers(stop);
      if (!pattern && count == 0) {
        ReportOperator(operands_.empty() ? "missing operands" : "operand of the wrong kind", op);
        operands_.clear();
        break;
      }
      used_ = count + (pattern ? 1 : 0);
      if (op == O::SetStrokeColor)
        a.SetStrokeColor(components_);
      else if (op == O::SetFillColor)
        a.SetFillColor(components_);
      else if (pattern && op == O::SetStrokeColorN)
        a.SetStrokePattern(components_, NameAt(1, name1_));
      else if (pattern)
        a.SetFillPattern(components_, NameAt(1, name1_));
      else if (op == O::SetStrokeColorN)
        a.SetStrokeColorN(components_);
      else
        a.SetFillColorN(components_);
      break;
    }
  }
  Done();
}

void ContentParseState::BeginInlineImage() {
  // Operands left in front of the image belong to no operator; with used_ at 0, Done reports and
  // drops them. The new dictionary also replaces one left over from an image that was never
  // painted.
  used_ = 0;
  Done();
  inlineImage_ = std::make_unique<PDFObjectDictionary>();
}

void ContentParseState::AddInlineImageEntry(pANTLR3_COMMON_TOKEN key, PDFObject* value) {
  // Ownership is taken before the test, so a value that arrives with no image open is freed and
  // not leaked. A null value drops its entry.
  std::unique_ptr<PDFObject> owned(value);
  if (!owned || !inlineImage_) return;
  name1_.clear();
  ContentOperandDecoder::Name(Begin(key), TokenEnd(key), name1_);
  inlineImage_->Set(name1_, std::move(owned));
}

void ContentParseState::PaintInlineImage(pANTLR3_COMMON_TOKEN data) {
  // Data that arrive without a dictionary are painted with an empty one, since the adaptor takes a
  // reference. Dictionary and data are both discarded after the call, so no entry carries over to
  // the next image.
  if (!inlineImage_) inlineImage_ = std::make_unique<PDFObjectDictionary>();
  data_.assign(Begin(data), TokenEnd(data));
  adaptor_.PaintInlineImage(*inlineImage_, data_);
  inlineImage_.reset();
  data_.clear();
}

// The operands before the token are dropped with it, under a single report, so that they cannot be
// taken by the operator that follows. The token must not be null.
void ContentParseState::Stray(pANTLR3_COMMON_TOKEN token) {
  Report("unexpected token", reinterpret_cast<const void*>(token->start));
  operands_.clear();
}

// Call once the input has ended. Groups still open are reported together, not one by one, and
// closed so that the adaptor gets an end for each group it was told of; those past the limit are
// again just counted down.
void ContentParseState::Finish() {
  if (!operands_.empty()) {
    ReportOperator("operands without an operator at the end", ContentOperator::SaveState);
    operands_.clear();
  }
  if (markedDepth_ > 0) ReportOperator("EMC missing at the end", ContentOperator::EndMarkedContent);
  while (markedDepth_ > 0) {
    if (markedDepth_-- <= static_cast<std::size_t>(kMaxNesting)) adaptor_.EndMarkedContent();
  }
}

// This and the makers below return an object the caller owns; PushObject, AddToArray,
// AddToDictionary and AddInlineImageEntry take it over. Just the integer is kept, saturated at 32
// bits: 3000000000 becomes 2147483647.
PDFObject* ContentParseState::MakeInteger(pANTLR3_COMMON_TOKEN token) {
  std::int32_t integer = 0;
  float real = 0;
  ContentOperandDecoder::Integer(Begin(token), TokenEnd(token), integer, real);
  return new PDFObjectInt(integer);
}

PDFObject* ContentParseState::MakeReal(pANTLR3_COMMON_TOKEN token) {
  std::int32_t integer = 0;
  float real = 0;
  ContentOperandDecoder::Real(Begin(token), TokenEnd(token), integer, real);
  return new PDFObjectReal(real);
}

PDFObject* ContentParseState::MakeName(pANTLR3_COMMON_TOKEN token) {
  std::string bytes;
  ContentOperandDecoder::Name(Begin(token), TokenEnd(token), bytes);
  return new PDFObjectName(std::move(bytes));
}

PDFObject* ContentParseState::MakeLiteral(pANTLR3_COMMON_TOKEN token) {
  std::string bytes;
  // The parentheses are cut off here, as PushString does for a string that stands alone as an
  // operand.
  ContentOperandDecoder::Literal(Begin(token) + 1, TokenEnd(token) - 1, bytes);
  return new PDFObjectLiteral(std::move(bytes));
}

PDFObject* ContentParseState::MakeHexString(pANTLR3_COMMON_TOKEN token) {
  std::string bytes;
  // Without its brackets, "<414>" is decoded from 414 to the two bytes 0x41 and 0x40.
  ContentOperandDecoder::Hex(Begin(token) + 1, TokenEnd(token) - 1, bytes);
  return new PDFObjectHexString(std::move(bytes));
}

PDFObject* ContentParseState::MakeBool(bool value) { return new PDFObjectBool(value); }

PDFObject* ContentParseState::MakeNull() { return new PDFObjectNull(); }

// Each opened container needs its CloseContainer, or the siblings that follow in the same operand
// are counted one level too deep.
PDFObject* ContentParseState::OpenArray() {
  ++nesting_;
  return new PDFObjectArray();
}

PDFObject* ContentParseState::OpenDictionary() {
  ++nesting_;
  return new PDFObjectDictionary();
}

void ContentParseState::AddToArray(PDFObject* array, PDFObject* item) {
  // Owned first, so the item is freed even when there is no array to hold it. A null item is left
  // out, and array must come from OpenArray because the cast is not checked.
  std::unique_ptr<PDFObject> owned(item);
  if (owned && array) static_cast<PDFObjectArray*>(array)->Add(std::move(owned));
}

void ContentParseState::AddToDictionary(PDFObject* dictionary, pANTLR3_COMMON_TOKEN key, PDFObject* value) {
  // The same ownership rule as in AddToArray: value is freed if the entry cannot be stored, and
  // dictionary must come from OpenDictionary.
  std::unique_ptr<PDFObject> owned(value);
  if (!owned || !dictionary) return;
  // Keys are decoded like every other name, so a saved key keeps its spelling.
  name2_.clear();
  ContentOperandDecoder::Name(Begin(key), TokenEnd(key), name2_);
  static_cast<PDFObjectDictionary*>(dictionary)->Set(name2_, std::move(owned));
}

void ContentParseState::CloseContainer() {
  // Stops at zero, so a closer with no counted opener cannot take the depth below it.
  if (nesting_ > 0) --nesting_;
}

// Skips a container by counting, not recursing, so its depth costs no stack. Raising errors_ makes
// PushObject mark the whole enclosing operand broken instead of passing it on with a part missing.
void ContentParseState::SkipTooDeep() {
  ++errors_;
  const pANTLR3_COMMON_TOKEN opener = window_.LT(-1);
  Report("array or dictionary nested too deeply", opener ? reinterpret_cast<const void*>(opener->start) : nullptr);
  // The opener has already been consumed, hence 1. For the rest "1 [ 2 ] ]" the count goes to 2,
  // back to 1 and then to 0, and the loop stops just after the last bracket.
  std::size_t open = 1;
  for (;;) {
    const std::uint32_t type = window_.LA(1);
    // The end of the input is left unconsumed for the parser to meet, and it ends the loop when
    // closers are missing.
    if (type == ANTLR3_TOKEN_EOF) break;
    window_.Consume();
    if (window_.IsOpener(type)) ++open;
    if (window_.IsCloser(type) && --open == 0) break;
  }
}

}  // namespace Core
