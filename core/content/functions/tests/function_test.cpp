// The function kinds evaluated over small files built in code, their load failures, and a save
// that reloads to the same values and passes qpdf's check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/content/functions/function.h"
#include "core/content/functions/function_post_script.h"
#include "core/content/functions/function_sampled.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/critical_section.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/memory_object_store.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace function_test {
namespace {

using namespace Core;

// An object body for a stream with its Length.
std::string Stream(const std::string& dictionary, const std::string& data) {
  // Length counts the data alone; the line break before endstream is not part of it.
  return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Takes numbers rather than a literal so that zero bytes can stand anywhere in the data.
std::string Bytes(std::initializer_list<unsigned> values) {
  std::string out;
  for (const unsigned value : values) out += static_cast<char>(value);
  return out;
}

// Big-endian 32-bit samples.
std::string Samples32(std::initializer_list<std::uint32_t> values) {
  std::string out;
  for (const std::uint32_t v : values) out += Bytes({v >> 24 & 0xFF, v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF});
  return out;
}

// Two straight lines that share the range between them: this one rises from 0 to 0.5 and the next
// from 0.5 to 1, so a stitched result shows which piece was used and where in it.
const std::string kExpHalf = "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [0.5] /N 1 >>";
const std::string kExpHigh = "<< /FunctionType 2 /Domain [0 1] /C0 [0.5] /C1 [1] /N 1 >>";

// Each case goes through a real file: Load writes the objects out, opens the result and creates
// the function from a reference, so parsing and reference lookup are exercised along with the
// function itself.
class FunctionTest : public ::testing::Test {
 protected:
  // Object 1 is a catalog, the function is object 2 and its parts follow from 3.
  std::shared_ptr<Function> Load(const std::vector<std::string>& objects) {
    // Object 99 is not written: these tests go straight to the function and need no page tree.
    std::vector<std::string> bodies{"<< /Type /Catalog /Pages 99 0 R >>"};
    bodies.insert(bodies.end(), objects.begin(), objects.end());
    // The counter gives every load its own path, so one test can load many cases while the earlier
    // files are still held in files_.
    const auto path = scratch_ / ("f" + std::to_string(++count_) + ".pdf");
    KeloTest::WriteFile(path, KeloTest::BuildPdf(bodies));
    files_.push_back(std::make_unique<PDFFile>(lock_));
    files_.back()->Load(path);
    const PDFObjectReference reference(2, 0);
    return Function::Create(&reference, files_.back().get());
  }

  // Members are destroyed in reverse order, so the open files go first, then the lock they were
  // constructed with, then the folder they lie in.
  KeloTest::ScratchFolder scratch_;
  CriticalSection lock_;
  std::vector<std::unique_ptr<PDFFile>> files_;
  int count_ = 0;
};

struct EvaluationCase {
  const char* name;
  std::vector<std::string> objects;
  std::vector<float> input;
  std::vector<float> expected;  // NaN where not-a-number is expected
};

// ASSERT_EQ leaves this helper alone, not the calling test, so the caller's loop goes on to its
// next case. It has to stop here because the loop below indexes both vectors by the same position.
void ExpectValues(const std::vector<float>& got, const std::vector<float>& expected, const char* name) {
  ASSERT_EQ(got.size(), expected.size()) << name;
  for (std::size_t i = 0; i < got.size(); ++i) {
    // Not-a-number differs from everything, itself included, so a nearness check could not pass
    // for it.
    if (std::isnan(expected[i])) {
      EXPECT_TRUE(std::isnan(got[i])) << name << " output " << i << " is " << got[i];
    } else {
      EXPECT_NEAR(got[i], expected[i], 1e-4) << name << " output " << i;
    }
  }
}

TEST_F(FunctionTest, EvaluatesEveryKind) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // With Bounds [0.5], an input of 0.4999 sits at 0.9998 of the first interval, and the first line
  // gives 0.5 * 0.9998 = 0.4999. Inputs outside the domain stop at the outer Encode values: -3
  // yields 0 and 7 yields 1.
  const std::string stitch =
      "<< /FunctionType 3 /Domain [0 1] /Functions [3 0 R 4 0 R] /Bounds [0.5] /Encode [0 1 0 1] >>";
  // The middle piece covers no input. At 0.5 the third piece is taken at its Encode minimum and
  // gives 0, where the middle one would have given 0.5.
  const std::string twoEqualBounds =
      "<< /FunctionType 3 /Domain [0 1] /Functions [3 0 R 4 0 R 3 0 R] /Bounds [0.5 0.5] /Encode [0 1 0 1 0 1] >>";
  // The samples 0 and 255 decode to the ends of Range, which makes this table the identity on 0 to
  // 1.
  const std::string sampled8 =
      Stream("/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8", Bytes({0, 255}));
  const std::string order3 =
      Stream("/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8 /Order 3", Bytes({0, 255}));
  // The nibbles read 000, 800, FFF and one nibble of padding: samples 0, 2048 and 4095. The middle
  // one starts in the middle of a byte. An input of 0.75 falls at grid position 1.5, halfway
  // between the last two.
  const std::string sampled12 = Stream("/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [3] /BitsPerSample 12",
                                       Bytes({0x00, 0x08, 0x00, 0xFF, 0xF0}));
  const std::string sampled16 =
      Stream("/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 16", Bytes({0, 0, 0xFF, 0xFF}));
  // The middle sample has its top bit set, so it would come out negative if the value were ever
  // treated as signed.
  const std::string sampled32 = Stream("/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [3] /BitsPerSample 32",
                                       Samples32({0, 0x80000000u, 0xFFFFFFFFu}));
  // Input 0 runs along a row: (0,0) is 0, (1,0) is 255, (0,1) is 64 and (1,1) is 0. The centre is
  // the mean of all four, and input (0, 1) must give 64 / 255, which it would not if the axes were
  // swapped.
  const std::string bilinear =
      Stream("/FunctionType 0 /Domain [0 1 0 1] /Range [0 1] /Size [2 2] /BitsPerSample 8", Bytes({0, 255, 64, 0}));
  // Each byte holds both outputs of one grid point. At input 1 they are 15 and 0; the second
  // Decode pair runs backwards, so the sample 0 becomes 10.
  const std::string twoOutputs =
      Stream("/FunctionType 0 /Domain [0 1] /Range [0 1 0 10] /Size [2] /BitsPerSample 4 /Decode [0 1 10 0]",
             Bytes({0x0F, 0xF0}));
  // The exponent cases include the square root of -1, which is not a number until Range brings it
  // to 0, and the defaults for C0 and C1, under which 3 with N 2 gives 9.
  const std::vector<EvaluationCase> cases = {
      {"stitching at the bound goes to the second", {stitch, kExpHalf, kExpHigh}, {0.5f}, {0.5f}},
      {"stitching just below the bound", {stitch, kExpHalf, kExpHigh}, {0.4999f}, {0.4999f}},
      {"stitching below the domain uses the first at its Encode minimum", {stitch, kExpHalf, kExpHigh}, {-3}, {0}},
      {"stitching above the domain uses the last at its Encode maximum", {stitch, kExpHalf, kExpHigh}, {7}, {1}},
      {"stitching of not-a-number uses the domain minimum", {stitch, kExpHalf, kExpHigh}, {nan}, {0}},
      {"equal bounds skip the empty interval", {twoEqualBounds, kExpHalf, kExpHigh}, {0.5f}, {0}},
      {"sampled 8-bit", {sampled8}, {0.25f}, {0.25f}},
      {"sampled 8-bit above the domain", {sampled8}, {2}, {1}},
      {"Order 3 evaluates as Order 1", {order3}, {0.25f}, {0.25f}},
      {"sampled 12-bit middle sample", {sampled12}, {0.5f}, {2048.0f / 4095.0f}},
      {"sampled 12-bit between samples", {sampled12}, {0.75f}, {(2048.0f / 4095.0f + 1.0f) / 2}},
      {"sampled 16-bit", {sampled16}, {0.25f}, {0.25f}},
      {"sampled 32-bit half", {sampled32}, {0.5f}, {0.5f}},
      {"sampled 32-bit maximum", {sampled32}, {1}, {1}},
      {"sampled with two inputs", {bilinear}, {0.5f, 0.5f}, {(0 + 1 + 64.0f / 255 + 0) / 4}},
      {"sampled second input selects the row", {bilinear}, {0, 1}, {64.0f / 255}},
      {"sampled 4-bit with two outputs and Decode", {twoOutputs}, {1}, {1, 10}},
      {"exponent of a negative input without Range", {"<< /FunctionType 2 /Domain [-1 1] /N 0.5 >>"}, {-1}, {nan}},
      {"exponent of a negative input with Range",
       {"<< /FunctionType 2 /Domain [-1 1] /Range [0 1] /N 0.5 >>"},
       {-1},
       {0}},
      {"exponent without C0 and C1", {"<< /FunctionType 2 /Domain [0 4] /N 2 >>"}, {3}, {9}},
      {"exponent with C0 and C1",
       {"<< /FunctionType 2 /Domain [0 1] /C0 [1 0] /C1 [0 1] /N 1 >>"},
       {0.25f},
       {0.75f, 0.25f}},
  };
  for (const EvaluationCase& c : cases) {
    const std::shared_ptr<Function> function = Load(c.objects);
    // A null function would be dereferenced on the next line, so this ends the test rather than
    // just recording the failure.
    ASSERT_TRUE(function) << c.name;
    ExpectValues(function->Evaluate(c.input), c.expected, c.name);
  }
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> objects;
  // Loading fails in two ways, and callers have to handle both: an exception for entries that are
  // absent or malformed, or a null function for one that cannot be used as a whole.
  bool raises;  // "Error while loading function"; otherwise no function
};

TEST_F(FunctionTest, RefusesWhatItCannotEvaluate) {
  // Only objects 1 to 3 are written for this case, so the second entry of Functions leads nowhere.
  const std::string stitchMissing =
      "<< /FunctionType 3 /Domain [0 1] /Functions [3 0 R 9 0 R] /Bounds [0.5] /Encode [0 1 0 1] >>";
  // Several cases miss by a small margin: a grid of 4 one-byte samples has 3 bytes of data, and
  // two stitched pieces have 2 Encode values where 4 are needed. The nesting case opens far more
  // procedures than the kMaxNesting of 64.
  const std::vector<RefusalCase> cases = {
      {"calculator without Range", {Stream("/FunctionType 4 /Domain [0 1]", "{ }")}, false},
      {"stitching without Bounds",
       {"<< /FunctionType 3 /Domain [0 1] /Functions [3 0 R] /Encode [0 1] >>", kExpHalf},
       true},
      {"stitching with a missing entry", {stitchMissing, kExpHalf}, false},
      {"stitching that contains itself",
       {"<< /FunctionType 3 /Domain [0 1] /Functions [2 0 R] /Bounds [] /Encode [0 1] >>"},
       false},
      {"stitching with too few Encode values",
       {"<< /FunctionType 3 /Domain [0 1] /Functions [3 0 R 3 0 R] /Bounds [0.5] /Encode [0 1] >>", kExpHalf},
       false},
      {"unknown FunctionType", {"<< /FunctionType 7 /Domain [0 1] >>"}, false},
      {"no Domain", {"<< /FunctionType 2 /N 1 >>"}, false},
      {"exponent without N", {"<< /FunctionType 2 /Domain [0 1] >>"}, true},
      {"sampled table shorter than its grid",
       {Stream("/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [4] /BitsPerSample 8", Bytes({1, 2, 3}))},
       true},
      {"sampled without Size",
       {Stream("/FunctionType 0 /Domain [0 1] /Range [0 1] /BitsPerSample 8", Bytes({1}))},
       true},
      {"sampled with a width it cannot read",
       {Stream("/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 7", Bytes({1, 2}))},
       true},
      {"sampled with a zero Size",
       {Stream("/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [0] /BitsPerSample 8", "")},
       true},
      {"sampled whose grid overflows",
       {Stream("/FunctionType 0 /Domain [0 1 0 1 0 1] /Range [0 1] /Size [2147483647 2147483647 2147483647] "
               "/BitsPerSample 32",
               "x")},
       true},
      {"calculator with unknown text", {Stream("/FunctionType 4 /Domain [0 1] /Range [0 1] ", "{ 1 2 foo }")}, true},
      {"calculator with exponent notation", {Stream("/FunctionType 4 /Domain [0 1] /Range [0 1] ", "{ 1e5 }")}, true},
      {"calculator with a stray procedure", {Stream("/FunctionType 4 /Domain [0 1] /Range [0 1] ", "{ { 1 } }")}, true},
      {"calculator with if alone", {Stream("/FunctionType 4 /Domain [0 1] /Range [0 1] ", "{ true if }")}, true},
      {"calculator without its closing brace",
       {Stream("/FunctionType 4 /Domain [0 1] /Range [0 1] ", "{ 1 { 2 } if")},
       true},
      {"calculator that is not a procedure", {Stream("/FunctionType 4 /Domain [0 1] /Range [0 1] ", "1 2 add")}, true},
      {"calculator nested too deep",
       {Stream("/FunctionType 4 /Domain [0 1] /Range [0 1] ", "{ " + std::string(200, '{'))},
       true},
  };
  for (const RefusalCase& c : cases) {
    if (c.raises) {
      try {
        Load(c.objects);
        // Reached when Load returns normally, with or without a function; either way the expected
        // exception did not come.
        ADD_FAILURE() << c.name << ": loaded";
      } catch (const CObjects_Exception& error) {
        EXPECT_EQ(error.GetErrorCode(), 22) << c.name;
        EXPECT_NE(std::string(error.what()).find("Error while loading function"), std::string::npos) << c.name;
      }
    } else {
      // The null must come back without an exception; one thrown here would fail the test.
      EXPECT_FALSE(Load(c.objects)) << c.name;
    }
  }
}

// The numbers of inputs and outputs decide how many Domain and Range pairs the stream gets, and so
// how many values the program finds on its stack and how many are taken from it.
struct ProgramCase {
  const char* name;
  const char* program;
  int inputs;
  int outputs;
  std::vector<float> input;
  std::vector<float> expected;
};

std::string CalculatorStream(const ProgramCase& c) {
  std::string domain;
  for (int i = 0; i < c.inputs; ++i) domain += "0 1 ";
  std::string range;
  // Wide enough to leave the expected results alone, yet narrow enough that the program pushing
  // 5000 shows the clipping to 2000.
  for (int i = 0; i < c.outputs; ++i) range += "-1000 2000 ";
  return Stream("/FunctionType 4 /Domain [" + domain + "] /Range [" + range + "]", c.program);
}

TEST_F(FunctionTest, CalculatorPrograms) {
  // Expected values list the stack from the bottom up, the top being the last output. Rolling 3
  // values by 4 equals rolling by 1. Copying 2 of the values 1 2 leaves 1 2 1 2, and index 3 then
  // fetches the lowest 1. Booleans come out as 1 and 0. The literal 3000000000 exceeds the largest
  // 32-bit integer, 2147483647, and is therefore read as a real.
  const std::vector<ProgramCase> cases = {
      {"add gives a real", "{ 2 3 add }", 0, 1, {}, {5}},
      {"ifelse true", "{ dup 0.5 gt { pop 1 } { pop 0 } ifelse }", 1, 1, {0.7f}, {1}},
      {"ifelse false", "{ dup 0.5 gt { pop 1 } { pop 0 } ifelse }", 1, 1, {0.3f}, {0}},
      {"roll up", "{ 1 2 3 3 1 roll }", 0, 3, {}, {3, 1, 2}},
      {"roll down", "{ 1 2 3 3 -1 roll }", 0, 3, {}, {2, 3, 1}},
      {"roll by more than the span", "{ 1 2 3 3 4 roll }", 0, 3, {}, {3, 1, 2}},
      {"sin in degrees", "{ 45 sin }", 0, 1, {}, {0.70710678f}},
      {"atan first quadrant", "{ 1 1 atan }", 0, 1, {}, {45}},
      {"atan on the negative axis", "{ 0 -1 atan }", 0, 1, {}, {180}},
      {"atan below the axis", "{ -1 0 atan }", 0, 1, {}, {270}},
      {"exp", "{ 2 10 exp }", 0, 1, {}, {1024}},
      {"floor", "{ -1.5 floor }", 0, 1, {}, {-2}},
      {"ceiling", "{ -1.5 ceiling }", 0, 1, {}, {-1}},
      {"round half up", "{ -1.5 round }", 0, 1, {}, {-1}},
      {"round down", "{ -1.7 round }", 0, 1, {}, {-2}},
      {"ceiling of an integer", "{ 2 ceiling }", 0, 1, {}, {2}},
      {"bitwise not", "{ 5 not }", 0, 1, {}, {-6}},
      {"logical not", "{ true not }", 0, 1, {}, {0}},
      {"idiv and mod", "{ 7 3 idiv 7 3 mod }", 0, 2, {}, {2, 1}},
      {"mod keeps the sign of the dividend", "{ -7 3 mod }", 0, 1, {}, {-1}},
      {"bitshift into the sign bit", "{ 1 31 bitshift -2147483648 eq }", 0, 1, {}, {1}},
      {"bitshift right", "{ 8 -2 bitshift }", 0, 1, {}, {2}},
      {"bitshift by 32 changes nothing", "{ 5 32 bitshift }", 0, 1, {}, {5}},
      {"copy and index", "{ 1 2 2 copy 3 index }", 0, 5, {}, {1, 2, 1, 2, 1}},
      {"exch", "{ 1 2 exch }", 0, 2, {}, {2, 1}},
      {"inputs are clipped to the domain", "{ }", 1, 1, {5}, {1}},
      {"outputs are clipped to the range", "{ 5000 }", 0, 1, {}, {2000}},
      {"2dup reads as 2 and dup", "{ 2dup add }", 0, 1, {}, {4}},
      {"a point alone is a real", "{ .5 -.5 add 12. add }", 0, 1, {}, {12}},
      {"a minus sign alone is zero", "{ - }", 0, 1, {}, {0}},
      {"boolean results as numbers", "{ 1 1 eq 1 2 eq }", 0, 2, {}, {1, 0}},
      {"and of integers is bitwise", "{ 6 3 and 6 3 or 6 3 xor }", 0, 3, {}, {2, 7, 5}},
      {"nested conditions", "{ 0.5 gt { 1 { 2 } { 3 } ifelse } { 4 } ifelse }", 1, 1, {0.9f}, {2}},
      {"an integer too large for 32 bits is a real", "{ 3000000000 1000000000 div }", 0, 1, {}, {3}},
      {"text after the program is ignored", "{ 1 } trailing words", 0, 1, {}, {1}},
  };
  for (const ProgramCase& c : cases) {
    const std::shared_ptr<Function> function = Load({CalculatorStream(c)});
    ASSERT_TRUE(function) << c.name;
    ExpectValues(function->Evaluate(c.input), c.expected, c.name);
  }
}

TEST_F(FunctionTest, CalculatorErrors) {
  // All of these load; they fail when run. With input 0.2 the first program skips its branch and
  // leaves nothing for the output. Shifting 1 by 31 gives -2147483648, whose quotient by -1 does
  // not fit 32 bits. In the last one, seven dups make 8 values and the copies double them to 16,
  // 32, 64 and then 128, past the limit of 100.
  const std::vector<std::pair<ProgramCase, const char*>> cases = {
      {{"empty stack for the output", "{ 0.5 gt { 0 } if }", 1, 1, {0.2f}, {}}, "stack index out of range"},
      {{"pop of nothing", "{ pop pop }", 0, 0, {}, {}}, "stack underflow"},
      {{"roll deeper than the stack", "{ 1 5 1 roll }", 0, 0, {}, {}}, "stack underflow"},
      {{"index below the bottom", "{ 1 4 index }", 0, 0, {}, {}}, "stack index out of range"},
      {{"negative index", "{ 1 -1 index }", 0, 0, {}, {}}, "stack index out of range"},
      {{"dup of nothing", "{ dup }", 0, 0, {}, {}}, "stack index out of range"},
      {{"division by zero", "{ 1 0 div }", 0, 1, {}, {}}, "division by zero"},
      {{"idiv by zero", "{ 1 0 idiv }", 0, 1, {}, {}}, "division by zero"},
      {{"mod by zero", "{ 1 0 mod }", 0, 1, {}, {}}, "division by zero"},
      {{"smallest integer by minus one", "{ 1 31 bitshift -1 idiv }", 0, 1, {}, {}}, "undefined result"},
      {{"smallest integer mod minus one", "{ 1 31 bitshift -1 mod }", 0, 1, {}, {}}, "undefined result"},
      {{"atan of zero over zero", "{ 0 0 atan }", 0, 1, {}, {}}, "undefined result"},
      {{"stack overflow", "{ 1 dup dup dup dup dup dup dup 8 copy 16 copy 32 copy 64 copy }", 0, 1, {}, {}},
       "stack overflow"},
  };
  for (const auto& [c, message] : cases) {
    const std::shared_ptr<Function> function = Load({CalculatorStream(c)});
    // Loading has to succeed, otherwise the error checked below would not come from evaluation.
    ASSERT_TRUE(function) << c.name;
    try {
      function->Evaluate(c.input);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const std::runtime_error& error) {
      // The whole text is compared, so the messages documented in the header cannot change without
      // this test noticing.
      EXPECT_EQ(std::string(error.what()), std::string("PostScript function: ") + message) << c.name;
    }
  }
}

// Every kind written to a new file: the file passes qpdf's check, and each function read back
// gives the same values at a handful of inputs.
class FunctionOracleTest : public FunctionTest {};

TEST_F(FunctionOracleTest, SaveReloadsToTheSameValues) {
  // The sources avoid default values, so an entry lost in saving would show: a reversed Encode
  // pair, a reversed Decode pair, a fractional N. The two-input table has 2 * 3 points with 2
  // outputs of 12 bits each, 144 bits or exactly 18 bytes. The calculator's third output is 3.0
  // plus the bitwise complement of 5, so -3 whatever the input.
  const std::vector<std::vector<std::string>> sources = {
      {"<< /FunctionType 3 /Domain [0 1] /Functions [3 0 R 4 0 R] /Bounds [0.5] /Encode [1 0 0 1] >>", kExpHalf,
       kExpHigh},
      {Stream("/FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1] /Size [2 3] /BitsPerSample 12 /Encode [0 1 0 2] "
              "/Decode [0 1 1 0]",
              Bytes({0x00, 0x01, 0x00, 0x20, 0x03, 0x00, 0x40, 0x05, 0x00, 0x60, 0x07, 0x00, 0x80, 0x09, 0x00, 0xFF,
                     0xFF, 0xFF}))},
      {Stream("/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [3] /BitsPerSample 32",
              Samples32({7, 0x80000000u, 0xFFFFFFFEu}))},
      {"<< /FunctionType 2 /Domain [0 1] /C0 [0.1 0.2] /C1 [0.9 0.3] /N 2.5 >>"},
      {Stream("/FunctionType 4 /Domain [0 1] /Range [-10 10 0 1 -100 100]",
              "{ dup 0.5 gt { 2 mul } { -0.25 add } ifelse dup 0.1 lt { 1 } { 0 } ifelse 3.0 5 not cvr add }")},
  };
  for (std::size_t s = 0; s < sources.size(); ++s) {
    const std::shared_ptr<Function> original = Load(sources[s]);
    ASSERT_TRUE(original) << s;

    KeloTest::MemoryObjectStore store(nullptr, 3);
    const std::unique_ptr<PDFObjectReference> saved = original->Save(store);
    ASSERT_TRUE(saved) << s;
    const std::string programBefore = original->GetKind() == Function::kPostScript
                                          ? static_cast<const FunctionPostScript&>(*original).GetProgramText()
                                          : "";
    // Saving again from the same object must work as well. The catalog below still points at the
    // result of the first save.
    ASSERT_TRUE(original->Save(store)) << "a second save";
    if (original->GetKind() == Function::kPostScript) {
      EXPECT_EQ(static_cast<const FunctionPostScript&>(*original).GetProgramText(), programBefore)
          << "Save changed the program";
    }

    auto catalog = std::make_unique<PDFObjectDictionary>();
    catalog->Set("Type", PDFObjectName("Catalog"));
    catalog->Set("Pages", PDFObjectReference(2, 0));
    // This entry is how the function is found again once the file has been read back.
    catalog->Set("Function", *saved);
    // An empty page tree gives the catalog a valid Pages target, which the qpdf check needs from a
    // complete file.
    auto pages = std::make_unique<PDFObjectDictionary>();
    pages->Set("Type", PDFObjectName("Pages"));
    pages->Set("Kids", PDFObjectArray());
    pages->Set("Count", PDFObjectInt(0));
    const PDFObjectReference root = store.Put(1, std::move(catalog));
    store.Put(2, std::move(pages));
    const auto path = scratch_ / ("saved" + std::to_string(s) + ".pdf");
    KeloTest::WriteFile(path, store.WritePdf(root));
    EXPECT_TRUE(KeloTest::QpdfCheck(path)) << s;

    PDFFile reread(lock_);
    reread.Load(path);
    // The cast relies on root being the reference under which the catalog dictionary was stored
    // above.
    const auto* readCatalog = static_cast<const PDFObjectDictionary*>(reread.LoadObjByRef(root));
    const std::shared_ptr<Function> copy = Function::Create(readCatalog->Get("Function"), &reread);
    ASSERT_TRUE(copy) << s;
    EXPECT_EQ(copy->GetKind(), original->GetKind());
    // The inputs lie beyond both ends of the domain, on the ends, inside, and on 0.5, which is
    // both the stitching bound and the threshold in the calculator program.
    for (const float x : {-0.5f, 0.0f, 0.05f, 0.3f, 0.5f, 0.77f, 1.0f, 2.0f}) {
      std::vector<float> input(static_cast<std::size_t>(original->GetInputCount()), x);
      // The second input mirrors the first, 0.3 becoming 0.7, so that mixed-up axes would give
      // different results.
      if (input.size() > 1) input[1] = 1.0f - x;
      const std::vector<float> a = original->Evaluate(input);
      const std::vector<float> b = copy->Evaluate(input);
      ASSERT_EQ(a.size(), b.size()) << s;
      // Much tighter than the tolerance used for expected values: the two results may differ by no
      // more than 4 units in the last place, so numbers must survive being written as text almost
      // exactly.
      for (std::size_t i = 0; i < a.size(); ++i) EXPECT_FLOAT_EQ(a[i], b[i]) << s << " at " << x << " output " << i;
    }
  }
}

// The program is loaded and written out, never run. A real such as 2.0 must keep its point,
// because without it the text would be read back as an integer.
TEST_F(FunctionTest, CalculatorTextKeepsItsTypes) {
  const std::shared_ptr<Function> function =
      Load({Stream("/FunctionType 4 /Domain [0 1] /Range [0 1]", "{ dup mul 2.0 pop 1.5 true pop pop { 1 } if }")});
  ASSERT_TRUE(function);
  // The spacing is part of the comparison: operators and closing braces follow two spaces,
  // operands and inner opening braces one.
  EXPECT_EQ(static_cast<const FunctionPostScript&>(*function).GetProgramText(),
            "{  dup  mul 2.0  pop 1.5 true  pop  pop { 1  }  if  }");
}

}  // namespace
}  // namespace function_test
