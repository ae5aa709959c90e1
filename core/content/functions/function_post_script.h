#pragma once
// A PostScript calculator function (type 4). The program comes from the document, so it is
// treated as untrusted: it is parsed once with bounded nesting and size, text that is not part of
// the language and procedures that are not the operands of if or ifelse are refused at load, and
// evaluation runs on a bounded stack. The parsed program is also compiled into a flat list of
// instructions with forward jumps only, so one evaluation runs at most as many steps as the
// program has elements.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/functions/function.h"

namespace Core {

class FunctionPostScript : public Function {
 public:
  // Operator codes; names are matched by prefix in this order ("ifelse" before "if").
  enum Operator : std::int32_t {
    kAbs,
    kAdd,
    kAtan,
    kCeiling,
    kCos,
    kCvi,
    kCvr,
    kDiv,
    kExp,
    kFloor,
    kIdiv,
    kLn,
    kLog,
    kMod,
    kMul,
    kNeg,
    kRound,
    kSin,
    kSqrt,
    kSub,
    kTruncate,
    kAnd,
    kBitshift,
    kEq,
    kFalse,
    kGe,
    kGt,
    kLe,
    kLt,
    kNe,
    kNot,
    kOr,
    kTrue,
    kXor,
    kIfelse,
    kIf,
    kCopy,
    kDup,
    kExch,
    kIndex,
    kPop,
    kRoll,
    kOperatorCount
  };
  static const char* const OperatorNames[kOperatorCount];

  // Bounds on what a document's program may ask for.
  static constexpr int kMaxNesting = 64;
  static constexpr std::size_t kMaxElements = 100000;
  static constexpr std::size_t kMaxStack = 100;  // the language's own operand stack limit

  struct Value {
    enum Type : std::uint8_t { kInteger, kReal, kBoolean };
    Type type = kInteger;
    union {
      std::int32_t integer;
      float real;
      bool boolean;
    };
    Value() : integer(0) {}
    static Value Integer(std::int32_t v) {
      Value value;
      value.integer = v;
      return value;
    }
    static Value Real(float v) {
      Value value;
      value.type = kReal;
      value.real = v;
      return value;
    }
    static Value Boolean(bool v) {
      Value value;
      value.type = kBoolean;
      value.boolean = v;
      return value;
    }
    std::int32_t AsInteger() const;  // reals truncated toward zero, saturated; not-a-number 0
    float AsReal() const;
    bool AsBoolean() const;
  };

  struct Element {
    enum Kind : std::uint8_t { kOperand, kOperator, kProcedure };
    Kind kind = kOperand;
    Value value;
    std::int32_t op = 0;
    std::vector<Element> body;
  };

  FunctionPostScript() : Function(kPostScript) {}

  // Parses the stream's program. Raises "Error while loading function" when the text is not one
  // well-formed procedure of the calculator language within the bounds above.
  void Load(PDFObjectStream& stream, IObjectSource* file);
  // Parses `text` as the program (what Load does after reading the stream); raises
  // std::runtime_error with the reason when it is refused.
  void SetProgram(std::string_view text);

  // One element at `position`, which moves past it; nothing (position unchanged) for text that is
  // no element of the language. Procedures are read whole, up to kMaxNesting deep.
  static std::optional<Element> ParseToken(std::string_view text, std::size_t& position, int depth = 0);
  // The procedure whose "{" is at `position`; raises std::runtime_error for unknown text, a
  // missing "}", too deep nesting or too many elements.
  static Element ParseProcedure(std::string_view text, std::size_t& position, int depth = 0);

  // Errors raise std::runtime_error: "PostScript function: stack underflow", "... stack index out
  // of range", "... stack overflow", "... division by zero", "... undefined result".
  std::vector<float> Evaluate(const std::vector<float>& inputs) const override;
  std::unique_ptr<PDFObjectReference> Save(IObjectStore& file) const override;

  // The program text as Save writes it.
  std::string GetProgramText() const;
  const Element& GetProgram() const { return program_; }

 private:
  struct Instruction {
    std::int32_t code;  // an operator, or one of the codes below
    std::int32_t target = 0;  // jump destination
    Value value;
  };
  static constexpr std::int32_t kPush = 100;
  static constexpr std::int32_t kJumpUnless = 101;  // pops a condition
  static constexpr std::int32_t kJump = 102;

  void Compile(const Element& procedure);
  static void WriteProcedure(const Element& procedure, std::string& out);

  Element program_;
  std::vector<Instruction> code_;
};

}  // namespace Core
