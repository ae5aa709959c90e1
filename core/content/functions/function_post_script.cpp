#include "core/content/functions/function_post_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "core/objects/base/core_exception.h"
#include "core/objects/model/object_store.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

const char* const FunctionPostScript::OperatorNames[kOperatorCount] = {
    "abs",      "add",    "atan",  "ceiling", "cos", "cvi",   "cvr",   "div",  "exp", "floor",    "idiv",
    "ln",       "log",    "mod",   "mul",     "neg", "round", "sin",   "sqrt", "sub", "truncate", "and",
    "bitshift", "eq",     "false", "ge",      "gt",  "le",    "lt",    "ne",   "not", "or",       "true",
    "xor",      "ifelse", "if",    "copy",    "dup", "exch",  "index", "pop",  "roll"};

namespace {

[[noreturn]] void Fail(const char* what) {
  throw CResources_Exception(ObjectError::CannotLoad, std::string("PostScript function: ") + what);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipSpace(std::string_view text, std::size_t& position) {
  while (position < text.size() && IsSpace(text[position])) ++position;
}

using Value = FunctionPostScript::Value;

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

std::int32_t Value::AsInteger() const {
  switch (type) {
    case kInteger: return integer;
    case kBoolean: return boolean ? 1 : 0;
    case kReal:
      if (std::isnan(real)) return 0;
      if (real >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
      if (real <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
      return static_cast<std::int32_t>(real);
  }
  return 0;
}

float Value::AsReal() const {
  switch (type) {
    case kInteger: return static_cast<float>(integer);
    case kBoolean: return boolean ? 1.0f : 0.0f;
    case kReal: return real;
  }
  return 0.0f;
}

bool Value::AsBoolean() const {
  switch (type) {
    case kInteger: return integer != 0;
    case kBoolean: return boolean;
    case kReal: return real != 0.0f;  // not-a-number counts as true
  }
  return false;
}

std::optional<FunctionPostScript::Element> FunctionPostScript::ParseToken(std::string_view text, std::size_t& position,
                                                                          int depth) {
  SkipSpace(text, position);
  if (position >= text.size()) return std::nullopt;
  const char first = text[position];
  if (first == '{') return ParseProcedure(text, position, depth);
  if (IsDigit(first) || first == '-' || first == '.') {
    const std::size_t start = position;
    if (first == '-') ++position;
    std::size_t digits = 0;
    while (position < text.size() && IsDigit(text[position])) ++position, ++digits;
    bool real = false;
    if (position < text.size() && text[position] == '.') {
      real = true;
      ++position;
      while (position < text.size() && IsDigit(text[position])) ++position, ++digits;
    }
    Element element;
    if (digits == 0) {
      // A sign or a point alone.
      element.value = real ? Value::Real(0.0f) : Value::Integer(0);
      return element;
    }
    const char* begin = text.data() + start;
    const char* end = text.data() + position;
    if (!real) {
      std::int64_t integer = 0;
      const auto [ptr, error] = std::from_chars(begin, end, integer);
      if (error == std::errc() && ptr == end && integer >= std::numeric_limits<std::int32_t>::min() &&
          integer <= std::numeric_limits<std::int32_t>::max()) {
        element.value = Value::Integer(static_cast<std::int32_t>(integer));
        return element;
      }
      // An integer too large for 32 bits is read as a real, as PostScript does.
    }
    float value = 0.0f;
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || !std::isfinite(value)) Fail("number out of range");
    element.value = Value::Real(value);
    return element;
  }
  for (std::int32_t code = 0; code < kOperatorCount; ++code) {
    const std::size_t length = std::strlen(OperatorNames[code]);
    if (text.compare(position, length, OperatorNames[code]) != 0) continue;
    position += length;
    Element element;
    if (code == kTrue || code == kFalse) {
      element.value = Value::Boolean(code == kTrue);
    } else {
      element.kind = Element::kOperator;
      element.op = code;
    }
    return element;
  }
  return std::nullopt;
}

FunctionPostScript::Element FunctionPostScript::ParseProcedure(std::string_view text, std::size_t& position,
                                                               int depth) {
  if (depth >= kMaxNesting) Fail("procedures nested too deep");
  Element procedure;
  procedure.kind = Element::kProcedure;
  ++position;  // past "{"
  std::size_t count = 0;
  for (;;) {
    SkipSpace(text, position);
    if (position >= text.size()) Fail("missing }");
    if (text[position] == '}') {
      ++position;
      return procedure;
    }
    std::optional<Element> element = ParseToken(text, position, depth + 1);
    if (!element) Fail("unknown text");
    if (++count > kMaxElements) Fail("program too long");
    procedure.body.push_back(std::move(*element));
  }
}

void FunctionPostScript::Load(PDFObjectStream& stream, IObjectSource* file) {
  std::string text = stream.GetData(file);
  text.resize(std::strlen(text.c_str()));  // the program ends at the first NUL byte
  try {
    SetProgram(text);
  } catch (const std::runtime_error&) {
    ThrowLoadError("Core::FunctionPostScript::Load");
  }
}

void FunctionPostScript::SetProgram(std::string_view text) {
  std::size_t position = 0;
  SkipSpace(text, position);
  if (position >= text.size() || text[position] != '{') Fail("the program is not a procedure");
  Element program = ParseProcedure(text, position);
  code_.clear();
  Compile(program);
  if (code_.size() > kMaxElements) {
    code_.clear();
    Fail("program too long");
  }
  program_ = std::move(program);
}

void FunctionPostScript::Compile(const Element& procedure) {
  const std::vector<Element>& body = procedure.body;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const Element& element = body[i];
    if (element.kind == Element::kOperand) {
      code_.push_back({kPush, 0, element.value});
      continue;
    }
    if (element.kind == Element::kOperator) {
      // if and ifelse are consumed with their procedures below.
      if (element.op == kIf || element.op == kIfelse) Fail("if or ifelse without its procedures");
      code_.push_back({element.op, 0, {}});
      continue;
    }
    // A procedure is only ever the operand of if or ifelse.
    const Element* next = i + 1 < body.size() ? &body[i + 1] : nullptr;
    if (next && next->kind == Element::kOperator && next->op == kIf) {
      const std::size_t jump = code_.size();
      code_.push_back({kJumpUnless, 0, {}});
      Compile(element);
      code_[jump].target = static_cast<std::int32_t>(code_.size());
      i += 1;
      continue;
    }
    const Element* after = i + 2 < body.size() ? &body[i + 2] : nullptr;
    if (next && next->kind == Element::kProcedure && after && after->kind == Element::kOperator &&
        after->op == kIfelse) {
      const std::size_t jumpElse = code_.size();
      code_.push_back({kJumpUnless, 0, {}});
      Compile(element);
      const std::size_t jumpEnd = code_.size();
      code_.push_back({kJump, 0, {}});
      code_[jumpElse].target = static_cast<std::int32_t>(code_.size());
      Compile(*next);
      code_[jumpEnd].target = static_cast<std::int32_t>(code_.size());
      i += 2;
      continue;
    }
    Fail("procedure outside if or ifelse");
  }
}

std::vector<float> FunctionPostScript::Evaluate(const std::vector<float>& inputs) const {
  Value stack[kMaxStack];
  std::size_t size = 0;
  auto push = [&](Value value) {
    if (size >= kMaxStack) Fail("stack overflow");
    stack[size++] = value;
  };
  auto pop = [&]() -> Value {
    if (size == 0) Fail("stack underflow");
    return stack[--size];
  };
  auto need = [&](std::size_t count) {
    if (size < count) Fail("stack underflow");
  };

  for (std::int32_t i = 0; i < inputCount_; ++i) {
    const auto index = static_cast<std::size_t>(i);
    push(Value::Real(ClipToDomain(index < inputs.size() ? inputs[index] : domain_[2 * index], index)));
  }

  const std::size_t count = code_.size();
  for (std::size_t pc = 0; pc < count; ++pc) {
    const Instruction& instruction = code_[pc];
    switch (instruction.code) {
      case kPush: push(instruction.value); break;
      case kJumpUnless:
        // Jumps only go forward, so the loop ends after at most `count` steps.
        if (!pop().AsBoolean()) pc = static_cast<std::size_t>(instruction.target) - 1;
        break;
      case kJump: pc = static_cast<std::size_t>(instruction.target) - 1; break;
      case kAbs: {
        const double x = pop().AsReal();
        push(Value::Real(static_cast<float>(std::fabs(x))));
        break;
      }
      case kNeg: {
        const double x = pop().AsReal();
        push(Value::Real(static_cast<float>(-x)));
        break;
      }
      case kCeiling: push(Value::Real(std::ceil(pop().AsReal()))); break;
      case kFloor: push(Value::Real(std::floor(pop().AsReal()))); break;
      case kRound: push(Value::Real(static_cast<float>(std::floor(static_cast<double>(pop().AsReal()) + 0.5)))); break;
      case kTruncate: push(Value::Real(std::trunc(pop().AsReal()))); break;
      case kSqrt: push(Value::Real(static_cast<float>(std::sqrt(static_cast<double>(pop().AsReal()))))); break;
      case kLn: push(Value::Real(static_cast<float>(std::log(static_cast<double>(pop().AsReal()))))); break;
      case kLog: push(Value::Real(static_cast<float>(std::log10(static_cast<double>(pop().AsReal()))))); break;
      case kSin: push(Value::Real(static_cast<float>(std::sin(Radians(pop().AsReal()))))); break;
      case kCos: push(Value::Real(static_cast<float>(std::cos(Radians(pop().AsReal()))))); break;
      case kCvi: push(Value::Integer(pop().AsInteger())); break;
      case kCvr: push(Value::Real(pop().AsReal())); break;
      case kAdd:
      case kSub:
      case kMul:
      case kDiv:
      case kExp:
      case kAtan: {
        need(2);
        const double b = pop().AsReal();
        const double a = pop().AsReal();
        double result = 0.0;
        switch (instruction.code) {
          case kAdd: result = a + b; break;
          case kSub: result = a - b; break;
          case kMul: result = a * b; break;
          case kDiv:
            if (b == 0.0) Fail("division by zero");
            result = a / b;
            break;
          case kExp: result = std::pow(a, b); break;
          default: {
            if (a == 0.0 && b == 0.0) Fail("undefined result");
            result = Degrees(std::atan2(a, b));
            if (result < 0.0) result += 360.0;
            break;
          }
        }
        push(Value::Real(static_cast<float>(result)));
        break;
      }
      case kIdiv:
      case kMod: {
        need(2);
        const std::int32_t b = pop().AsInteger();
        const std::int32_t a = pop().AsInteger();
        if (b == 0) Fail("division by zero");
        if (a == std::numeric_limits<std::int32_t>::min() && b == -1) Fail("undefined result");
        push(Value::Integer(instruction.code == kIdiv ? a / b : a % b));
        break;
      }
      case kAnd:
      case kOr:
      case kXor: {
        need(2);
        const Value b = pop();
        const Value a = pop();
        if (b.type == Value::kInteger) {
          const auto x = static_cast<std::uint32_t>(a.AsInteger());
          const auto y = static_cast<std::uint32_t>(b.integer);
          const std::uint32_t r = instruction.code == kAnd ? (x & y) : instruction.code == kOr ? (x | y) : (x ^ y);
          push(Value::Integer(static_cast<std::int32_t>(r)));
        } else {
          const bool x = a.AsBoolean();
          const bool y = b.AsBoolean();
          push(Value::Boolean(instruction.code == kAnd ? (x && y) : instruction.code == kOr ? (x || y) : (x != y)));
        }
        break;
      }
      case kNot: {
        const Value x = pop();
        if (x.type == Value::kInteger) {
          push(Value::Integer(~x.integer));
        } else {
          push(Value::Boolean(!x.AsBoolean()));
        }
        break;
      }
      case kBitshift: {
        need(2);
        const std::int64_t shift = pop().AsInteger();
        const auto value = static_cast<std::uint32_t>(pop().AsInteger());
        std::uint32_t result;
        if (shift > 0) {
          result = value << (shift % 32);
        } else {
          // Arithmetic shift of the signed value.
          const auto count = static_cast<unsigned>((-shift) % 32);
          result = static_cast<std::uint32_t>(static_cast<std::int32_t>(value) >> count);
        }
        push(Value::Integer(static_cast<std::int32_t>(result)));
        break;
      }
      case kEq:
      case kNe:
      case kGe:
      case kGt:
      case kLe:
      case kLt: {
        need(2);
        const float b = pop().AsReal();
        const float a = pop().AsReal();
        bool result = false;
        switch (instruction.code) {
          case kEq: result = a == b; break;
          case kNe: result = !(a == b); break;
          case kGe: result = a >= b; break;
          case kGt: result = a > b; break;
          case kLe: result = a <= b; break;
          default: result = a < b; break;
        }
        push(Value::Boolean(result));
        break;
      }
      case kCopy: {
        const std::int32_t n = pop().AsInteger();
        if (n < 1) break;
        const auto copies = static_cast<std::size_t>(n);
        if (copies > size) Fail("stack index out of range");
        if (size + copies > kMaxStack) Fail("stack overflow");
        std::copy(stack + size - copies, stack + size, stack + size);
        size += copies;
        break;
      }
      case kDup:
        if (size == 0) Fail("stack index out of range");
        push(stack[size - 1]);
        break;
      case kExch:
        need(2);
        std::swap(stack[size - 1], stack[size - 2]);
        break;
      case kIndex: {
        const std::int32_t n = pop().AsInteger();
        if (n < 0 || static_cast<std::size_t>(n) >= size) Fail("stack index out of range");
        push(stack[size - 1 - static_cast<std::size_t>(n)]);
        break;
      }
      case kPop: pop(); break;
      case kRoll: {
        need(2);
        const std::int32_t j = pop().AsInteger();
        const std::int32_t n = pop().AsInteger();
        if (n == 0 || j == 0) break;
        if (n < 0) Fail("stack index out of range");
        const auto span = static_cast<std::size_t>(n);
        if (span > size) Fail("stack underflow");
        // Positive j moves elements toward the top: a b c 3 1 roll gives c a b.
        const std::int64_t shift = ((static_cast<std::int64_t>(j) % n) + n) % n;
        Value* first = stack + size - span;
        std::rotate(first, first + (span - static_cast<std::size_t>(shift)), stack + size);
        break;
      }
      default: Fail("unknown operator");
    }
  }

  const auto n = static_cast<std::size_t>(outputCount_);
  if (size < n) Fail("stack index out of range");
  std::vector<float> out(n);
  for (std::size_t k = 0; k < n; ++k) out[k] = ClipToRange(stack[size - n + k].AsReal(), k);
  return out;
}

void FunctionPostScript::WriteProcedure(const Element& procedure, std::string& out) {
  out += "{ ";
  for (const Element& element : procedure.body) {
    switch (element.kind) {
      case Element::kOperator:
        out += ' ';
        out += OperatorNames[element.op];
        break;
      case Element::kProcedure: WriteProcedure(element, out); break;
      case Element::kOperand: {
        const Value& value = element.value;
        if (value.type == Value::kBoolean) {
          out += value.boolean ? "true" : "false";
        } else if (value.type == Value::kInteger) {
          out += std::to_string(value.integer);
        } else {
          // Shortest text that reads back to the same float, never in exponent form (the
          // language has none) and always with a point, so it reads back as a real.
          char text[64];
          const auto [end, error] = std::to_chars(text, text + sizeof text, value.real, std::chars_format::fixed);
          std::string number(text, error == std::errc() ? end : text);
          if (number.find('.') == std::string::npos) number += ".0";
          out += number;
        }
        break;
      }
    }
    out += ' ';
  }
  out += " }";
}

std::string FunctionPostScript::GetProgramText() const {
  std::string text;
  WriteProcedure(program_, text);
  return text;
}

std::unique_ptr<PDFObjectReference> FunctionPostScript::Save(IObjectStore& file) const {
  if (!hasRange_) return nullptr;
  auto stream = std::make_shared<PDFObjectStream>();
  SaveCommon(*stream);
  const std::string text = GetProgramText();
  stream->SetData(std::vector<std::uint8_t>(text.begin(), text.end()));
  stream->SetState(StreamState::Decoded);
  stream->SetReleasable(false);
  const std::shared_ptr<PDFObjectReference> reference = file.AddIndirectObject(stream);
  return reference ? CloneAs(*reference) : nullptr;
}

}  // namespace Core
