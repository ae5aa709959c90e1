// Comparing, cloning, ownership and the readers that resolve through a file.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/model/pdf_objects.h"

namespace pdf_object_model_test {
namespace {

using namespace Core;
using namespace std::string_literals;

// Returns the exact text that an object writes, so tests can compare content and order in one
// string.
std::string Saved(PDFObject& object) {
  CMemory_Output_Buffer out;
  object.Save(out);
  return out.GetString();
}

std::unique_ptr<PDFObjectArray> IntArray(std::initializer_list<int> values) {
  auto array = std::make_unique<PDFObjectArray>();
  for (int v : values) array->Add(std::make_unique<PDFObjectInt>(v));
  return array;
}

// A file with a few numbered objects.
class FakeFile : public IObjectSource {
 public:
  // Looks up by number alone and ignores the generation. An unknown number yields the address of
  // the null member, not a null pointer. The file keeps ownership of whatever it returns.
  PDFObject* LoadObjByRef(const PDFObjectReference& reference) override {
    const auto it = objects.find(reference.GetNumber());
    return it == objects.end() ? &null : it->second.get();
  }
  // Without decoded content the stream is left untouched and the load reports failure. An empty
  // string in decoded still counts as content, because the test is on the optional and not on its
  // length.
  bool EnsureStreamLoaded(PDFObjectStream& stream) override {
    if (!decoded) return false;
    stream.SetData(std::vector<std::uint8_t>(decoded->begin(), decoded->end()));
    stream.SetState(StreamState::Decoded);
    return true;
  }

  std::map<int, std::unique_ptr<PDFObject>> objects;
  std::optional<std::string> decoded;
  // A member, so that its address stays valid as long as the file and tests can check for this
  // very object.
  PDFObjectNull null;
};

// One row of the comparison table. a and b are factories, so the loop builds two separate objects
// for the row and no result can come from shared identity.
struct Comparison {
  const char* what;
  std::function<std::unique_ptr<PDFObject>()> a, b;
  int raises;  // 0: compares; otherwise the exception code
  // Read only when raises is 0.
  bool equal;
  // Read only when raises is not 0; it must be the whole first line of the exception text after
  // "Message: ".
  const char* message = "";
};

// Builds a factory that keeps its arguments by value, so they outlive this call. A plain literal
// such as "a" is deduced as const char* and stops at the first NUL; the rows with an embedded NUL
// pass a std::string to keep all three bytes.
template <class T, class... Args>
std::function<std::unique_ptr<PDFObject>()> Make(Args... args) {
  return [=] { return std::make_unique<T>(args...); };
}

TEST(PDFObjectModelTest, CompareByKind) {
  // The left operand decides what a mismatch of kinds does: null and references answer false,
  // while the other left operands tried here with a foreign kind raise and name their own kind.
  // The hexadecimal string is the exception, as its message says Literal too.
  const Comparison cases[] = {
      {"equal ints", Make<PDFObjectInt>(5), Make<PDFObjectInt>(5), 0, true},
      {"different ints", Make<PDFObjectInt>(5), Make<PDFObjectInt>(6), 0, false},
      {"int and real", Make<PDFObjectInt>(1), Make<PDFObjectReal>(1.0f), 16, false, "Object type isn't Int"},
      {"real and int", Make<PDFObjectReal>(1.0f), Make<PDFObjectInt>(1), 16, false, "Object type isn't Real"},
      {"bools", Make<PDFObjectBool>(true), Make<PDFObjectBool>(true), 0, true},
      {"bool and null", Make<PDFObjectBool>(true), Make<PDFObjectNull>(), 16, false, "Object type isn't Bool"},
      {"null and int 0", Make<PDFObjectNull>(), Make<PDFObjectInt>(0), 0, false},
      {"nulls", Make<PDFObjectNull>(), Make<PDFObjectNull>(), 0, true},
      {"names", Make<PDFObjectName>("a"), Make<PDFObjectName>("a"), 0, true},
      {"name and literal", Make<PDFObjectName>("a"), Make<PDFObjectLiteral>("a"), 16, false, "Object type isn't Name"},
      {"literals with NUL", Make<PDFObjectLiteral>("a\0b"s), Make<PDFObjectLiteral>("a\0c"s), 0, false},
      {"literal and hex", Make<PDFObjectLiteral>("a"), Make<PDFObjectHexString>("a"), 16, false,
       "Object type isn't Literal"},
      {"hex and literal", Make<PDFObjectHexString>("a"), Make<PDFObjectLiteral>("a"), 16, false,
       "Object type isn't Literal"},
      {"keywords", Make<PDFObjectKeyword>(3), Make<PDFObjectKeyword>(4), 0, false},
      {"references", Make<PDFObjectReference>(3, 0), Make<PDFObjectReference>(3, 0), 0, true},
      {"references by generation", Make<PDFObjectReference>(3, 0), Make<PDFObjectReference>(3, 1), 0, false},
      {"reference and int", Make<PDFObjectReference>(3, 0), Make<PDFObjectInt>(3), 0, false},
      {"arrays",
       [] {
         return IntArray({1, 2});
       },
       [] {
         return IntArray({1, 2});
       },
       0, true},
      {"arrays of other sizes",
       [] {
         // Differing sizes answer false without raising.
         return IntArray({1, 2});
       },
       [] { return IntArray({1}); }, 0, false},
      {"arrays with other kinds",
       [] {
         return IntArray({1, 2});
       },
       [] {
         // The sizes match and so do the first elements, 1 and 1. The second pair is the int 2
         // against a name, so the int's own exception comes out through the array's comparison.
         auto a = IntArray({1});
         a->Add(PDFObjectName("a"));
         return a;
       },
       16, false, "Object type isn't Int"},
      {"dictionaries",
       [] {
         auto d = std::make_unique<PDFObjectDictionary>();
         d->Set("A", PDFObjectInt(1));
         return d;
       },
       [] {
         auto d = std::make_unique<PDFObjectDictionary>();
         d->Set("A", PDFObjectInt(1));
         return d;
       },
       0, true},
      {"dictionaries with other keys",
       [] {
         auto d = std::make_unique<PDFObjectDictionary>();
         d->Set("A", PDFObjectInt(1));
         return d;
       },
       [] {
         // One entry on each side, so the sizes agree and only the key can make the answer false.
         auto d = std::make_unique<PDFObjectDictionary>();
         d->Set("B", PDFObjectInt(1));
         return d;
       },
       0, false},
      {"dictionary and array", Make<PDFObjectDictionary>(), Make<PDFObjectArray>(), 16, false,
       "Object type isn't Dictionary"},
      {"stream and dictionary", Make<PDFObjectStream>(), Make<PDFObjectDictionary>(), 16, false,
       "Object type isn't Stream"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto a = c.a();
    auto b = c.b();
    // Holds for every row, even those that raise: a null pointer is unequal and an object equals
    // itself.
    EXPECT_FALSE(a->IsEqual(nullptr));
    EXPECT_TRUE(a->IsEqual(a.get()));
    if (c.raises == 0) {
      EXPECT_EQ(a->IsEqual(b.get()), c.equal);
      continue;
    }
    try {
      a->IsEqual(b.get());
      // Reached only if the call returned. It records the failure without leaving the loop, so the
      // remaining rows still run.
      ADD_FAILURE() << "no exception";
    } catch (const CObjects_Exception& ex) {
      EXPECT_EQ(ex.GetErrorCode(), c.raises);
      // rfind with position 0 can match only at the start, so this is a prefix test. The closing
      // line break keeps a longer message from passing.
      EXPECT_EQ(std::string(ex.what()).rfind("Message: "s + c.message + "\n", 0), 0u) << ex.what();
    }
  }
}

TEST(PDFObjectModelTest, StreamsCompareByIdentityInTheFileOrByContent) {
  // Read from a file: the same data position is the same stream.
  PDFObjectStream a, b, c;
  a.SetDataPosition(100);
  b.SetDataPosition(100);
  c.SetDataPosition(200);
  EXPECT_TRUE(a.IsEqual(&b));
  try {
    // Two different file positions raise instead of answering false.
    a.IsEqual(&c);
    ADD_FAILURE() << "no exception";
  } catch (const CObjects_Exception& ex) {
    EXPECT_EQ(ex.GetErrorCode(), 17);
    EXPECT_EQ(std::string(ex.what()).rfind("Message: PDFObjectStream\n", 0), 0u);
  }

  // Built in memory: both positions are 0, which says nothing; the content decides.
  PDFObjectStream one("first");
  PDFObjectStream other("second");
  PDFObjectStream same("first");
  EXPECT_FALSE(one.IsEqual(&other));
  EXPECT_TRUE(one.IsEqual(&same));
  // The data is still equal; the extra dictionary entry alone makes the streams differ.
  same.Set("Type", PDFObjectName("XObject"));
  EXPECT_FALSE(one.IsEqual(&same));
  EXPECT_FALSE(one.IsEqual(&a));  // in memory against data in a file
}

TEST(PDFObjectModelTest, ClonesAreDeepAndIndependent) {
  PDFObjectDictionary dict;
  auto inner = IntArray({1, 2, 3});
  dict.Set("Kids", *inner);
  inner->Add(PDFObjectInt(4));  // the dictionary stored its own copy
  dict.Set("Name", PDFObjectName("N"));

  auto clone = dict.Clone();
  auto& copy = static_cast<PDFObjectDictionary&>(*clone);
  EXPECT_TRUE(copy.IsEqual(&dict));
  // Different addresses show that the nested array was cloned too, not shared.
  EXPECT_NE(copy.Get("Kids"), dict.Get("Kids"));
  // Changes the nested array of the copy. The saved texts below then show that neither this 9 nor
  // the earlier 4 reached the original dictionary.
  static_cast<PDFObjectArray*>(copy.Get("Kids"))->Add(PDFObjectInt(9));
  EXPECT_EQ(Saved(dict), "<</Kids[1 2 3]/Name/N>>");
  EXPECT_EQ(Saved(copy), "<</Kids[1 2 3 9]/Name/N>>");

  PDFObjectHexSignature signature("ab");
  auto signatureClone = signature.Clone();
  // A signature reports the ordinary hexadecimal kind, so GetType cannot tell the two apart.
  EXPECT_EQ(signatureClone->GetType(), EPOT_HexString);
  // The one part that is not deep: both hold the same record, so writing the clone also updates
  // the offset read through the original.
  EXPECT_EQ(static_cast<PDFObjectHexSignature&>(*signatureClone).GetPositionRecord(), signature.GetPositionRecord());
}

TEST(PDFObjectModelTest, IndirectObjectsCannotBeCloned) {
  PDFObjectIndirect indirect(1, 0, std::make_shared<PDFObjectInt>(1));
  try {
    indirect.Clone();
    // Unlike ADD_FAILURE, FAIL leaves the test at once, so the comparisons below would not run.
    FAIL() << "cloned";
  } catch (const CCore_Exception& ex) {
    EXPECT_EQ(ex.GetErrorCode(), 1);
    // The text stands alone here, without the "Message: " prefix that CObjects_Exception puts in
    // front.
    EXPECT_STREQ(ex.what(), "Indirect objects can not be cloned");
  }
  // All three share number and generation, so the held value alone decides these two results.
  PDFObjectIndirect same(1, 0, std::make_shared<PDFObjectInt>(1));
  PDFObjectIndirect other(1, 0, std::make_shared<PDFObjectInt>(2));
  EXPECT_TRUE(indirect.IsEqual(&same));
  EXPECT_FALSE(indirect.IsEqual(&other));
}

TEST(PDFObjectModelTest, DictionarySetReplacesAndMayStoreTheValueItHolds) {
  PDFObjectDictionary dict;
  dict.Set("A", PDFObjectLiteral("old"));
  dict.Set("A", *dict.Get("A"));  // the clone is made before the stored value goes
  EXPECT_EQ(Saved(dict), "<</A(old)>>");
  dict.Set("A", PDFObjectInt(2));
  EXPECT_EQ(dict.Size(), 1u);
  EXPECT_EQ(Saved(dict), "<</A 2>>");

  PDFObjectStream stream;
  stream.Set("Type", PDFObjectName("XObject"));
  stream.Set("Type", *stream.Get("Type"));
  EXPECT_TRUE(stream.Get("Type")->IsEqual(std::make_unique<PDFObjectName>("XObject").get()));

  // Detach hands ownership to the caller and removes the entry. The value remains usable
  // afterwards, and a second Detach of the same key gives null.
  auto detached = dict.Detach("A");
  ASSERT_TRUE(detached);
  EXPECT_EQ(Saved(*detached), "2");
  EXPECT_EQ(dict.Detach("A"), nullptr);
  EXPECT_EQ(dict.Get("A"), nullptr);
  EXPECT_EQ(dict.Size(), 0u);
}

TEST(PDFObjectModelTest, DictionaryKeysStayInByteOrderWhateverTheOrderTheyCome) {
  PDFObjectDictionary dict;
  // Seven calls leave six entries, as "A" comes twice. The byte 0xE9 sorts after "a", so keys
  // compare as unsigned bytes; as signed chars it would come first. Each value is a name equal to
  // its key, which makes a misplaced value visible in the output.
  for (const char* key : {"C", "A", "B", "AB", "\xE9", "a", "A"}) dict.Set(key, PDFObjectName(key));
  EXPECT_EQ(Saved(dict), "<</A/A/AB/AB/B/B/C/C/a/a/#e9/#e9>>");
  const PDFObject* b = dict.Get("B");
  dict.Set("AA", PDFObjectInt(1));  // the values stay where they are when keys come in between
  EXPECT_EQ(dict.Get("B"), b);
  // The detached value lives only until the end of this statement, so its name is read here. No
  // file is needed because the value is direct.
  EXPECT_EQ(dict.Detach("AB")->AsName(nullptr).GetName(), "AB");
  EXPECT_EQ(Saved(dict), "<</A/A/AA 1/B/B/C/C/a/a/#e9/#e9>>");

  PDFObjectStream stream(std::move(dict));  // the entries move over in order
  EXPECT_EQ(dict.Size(), 0u);
  std::string keys;
  for (const auto& [key, value] : stream.GetOtherEntries()) keys += key + " ";
  EXPECT_EQ(keys, "A AA B C a \xE9 ");
  EXPECT_EQ(stream.Get("AA")->AsNumber(nullptr).AsInteger(), 1);
}

TEST(PDFObjectModelTest, NumbersConvertBothWays) {
  // Conversion cuts toward zero: -2.9 gives -2, not -3.
  EXPECT_EQ(PDFObjectReal(-2.9f).AsInteger(), -2);
  EXPECT_EQ(PDFObjectReal(2.9f).AsInteger(), 2);
  // Values beyond the 64-bit range stop at its limits, and NaN becomes 0.
  EXPECT_EQ(PDFObjectReal(1e30f).AsInteger(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(PDFObjectReal(-1e30f).AsInteger(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(PDFObjectReal(std::nanf("")).AsInteger(), 0);
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so it rounds to 16777216.
  EXPECT_EQ(PDFObjectInt(16777217).AsReal(), 16777216.0f);
}

TEST(PDFObjectModelTest, ReadersResolveReferencesThroughTheFile) {
  FakeFile file;
  file.objects[5] = std::make_unique<PDFObjectReal>(2.5f);
  file.objects[6] = std::make_unique<PDFObjectName>("Image");

  // Number 9 is not in the file.
  PDFObjectReference toReal(5, 0), toName(6, 0), missing(9, 0);
  EXPECT_EQ(toReal.Resolve(&file), file.objects[5].get());
  EXPECT_EQ(missing.Resolve(&file), &file.null);
  // No file to look in gives a null pointer, whereas a number the file lacks gives its null
  // object.
  EXPECT_EQ(toReal.Resolve(nullptr), nullptr);
  EXPECT_EQ(toReal.AsNumber(&file).AsReal(), 2.5f);
  // The To readers answer a wrong kind with null; the As readers throw for it, as checked below.
  EXPECT_EQ(toName.ToNumber(&file), nullptr);
  EXPECT_EQ(toName.AsName(&file).GetName(), "Image");
  EXPECT_EQ(&toName.ExpectReference(), &toName);

  // Runs a call that must throw and compares the whole message. "Bad object type" and "Bad object
  // type." therefore count as different texts, the second belonging to ExpectReference.
  const auto expectError = [](const std::function<void()>& call, const char* message) {
    try {
      call();
      ADD_FAILURE() << "no exception for " << message;
    } catch (const std::runtime_error& ex) {
      EXPECT_STREQ(ex.what(), message);
    }
  };
  expectError([&] { toName.AsNumber(&file); }, "Bad object type");
  expectError([&] { toReal.AsName(&file); }, "Bad object type");
  expectError([&] { PDFObjectInt(1).ExpectReference(); }, "Bad object type.");

  PDFObjectArray values;
  values.Add(PDFObjectInt(1));
  values.Add(toReal);
  values.Add(PDFObjectReal(-3.0f));
  EXPECT_EQ(values.GetFloats(&file), (std::vector<float>{1.0f, 2.5f, -3.0f}));
  values.Add(toName);
  // One element of the wrong kind fails the whole call; the numbers before it are not returned.
  expectError([&] { values.GetFloats(&file); }, "Bad object type");
  // Four elements are stored, so index 4 is just past the end and gives null.
  EXPECT_EQ(values.Get(4), nullptr);

  const auto floats = [](std::initializer_list<float> values) {
    PDFObjectArray array;
    for (float v : values) array.Add(PDFObjectReal(v));
    return array;
  };
  const auto box = [](const Math::Rectangle& r) { return std::vector<float>{r.left, r.bottom, r.right, r.top}; };
  // The corners come in the wrong order and are sorted, so left and bottom are the smaller values.
  EXPECT_EQ(box(floats({612, 792, 0, 0}).GetRectangle(&file)), (std::vector<float>{0, 0, 612, 792}));
  // A missing fourth number counts as 0.
  EXPECT_EQ(box(floats({0, 0, 612}).GetRectangle(&file)), (std::vector<float>{0, 0, 612, 0}));
  // The name is skipped and later numbers move up, rather than the name counting as 0 in its
  // place. Of the first four elements that leaves 0, 612 and 2.5, with 0 for the missing top;
  // sorting bottom 612 and top 0 gives the box 0, 0, 2.5, 612.
  PDFObjectArray withName = floats({0});
  withName.Add(PDFObjectName("x"));
  withName.Add(PDFObjectInt(612));
  withName.Add(toReal);  // 2.5 through the file
  withName.Add(PDFObjectInt(1000));  // beyond the first four
  EXPECT_EQ(box(withName.GetRectangle(&file)), (std::vector<float>{0, 0, 2.5f, 612}));
  Math::Rectangle page(0, 792, 612, 0);  // left, top, right, bottom
  EXPECT_EQ(Saved(*std::make_unique<PDFObjectArray>(page)), "[0.0 0.0 612.0 792.0]");
  // A box's numbers are written as the shortest decimals that read back as its floats, not as
  // the floats' seven-digit expansions (842.4f is 842.4000244...).
  Math::Rectangle a4(-0.1f, 842.4f, 595.2f, 1e-8f);
  // The bottom edge of 1e-8 is written as 0.0, with no exponent.
  EXPECT_EQ(Saved(*std::make_unique<PDFObjectArray>(a4)), "[-0.1 0.0 595.2 842.4]");

  PDFObjectArray matrix = floats({1, 0, 0, 1, 10});
  matrix.Add(toReal);
  const auto elements = matrix.GetMatrix(&file).GetElements();
  EXPECT_EQ(elements.e, 10.0f);
  EXPECT_EQ(elements.f, 2.5f);
  // Five numbers are too few: a matrix is not padded with zeros as a rectangle is.
  expectError([&] { floats({1, 0, 0, 1, 0}).GetMatrix(&file); }, "Array not matrix");
  PDFObjectArray badMatrix = floats({1, 0, 0, 1, 0});
  // The count of six is now right, so the failure comes from the last element, which resolves to a
  // name. GetRectangle would have skipped it.
  badMatrix.Add(toName);
  expectError([&] { badMatrix.GetMatrix(&file); }, "Bad object type");

  PDFObjectDictionary dict;
  expectError([&] { dict.GetSubtype(&file); }, "Dictionary have not entry: Subtype");
  // The entry exists but leads to a real number, so the error is about the kind and no longer
  // about a missing entry.
  dict.Set("Subtype", toReal);
  expectError([&] { dict.GetSubtype(&file); }, "Bad object type");
  dict.Set("Subtype", toName);
  EXPECT_EQ(dict.GetSubtype(&file), "Image");
}

TEST(PDFObjectModelTest, ExpectedKindsResolveToTheObjectOrNull) {
  FakeFile file;
  file.objects[5] = std::make_unique<PDFObjectStream>();
  file.objects[6] = std::make_unique<PDFObjectLiteral>("text");
  file.objects[7] = std::make_unique<PDFObjectHexString>(std::string("text"));
  file.objects[8] = std::make_unique<PDFObjectDictionary>();

  const PDFObjectReference toStream(5, 0), toLiteral(6, 0), toHex(7, 0), toDictionary(8, 0), missing(9, 0);
  PDFObjectStream directStream;
  PDFObjectDictionary directDictionary;
  PDFObjectLiteral directLiteral("x");

  // stream and literal hold the very object the reader must return, or null where the kind does
  // not fit. Results are compared by address, so an equal copy would fail.
  struct Case {
    const char* name;
    const PDFObject* object;
    const PDFObject* stream;
    const PDFObject* literal;
    bool isReference;
  };
  const Case cases[] = {
      {"reference to a stream", &toStream, file.objects[5].get(), nullptr, true},
      {"reference to a literal", &toLiteral, nullptr, file.objects[6].get(), true},
      {"reference to a hex string", &toHex, nullptr, nullptr, true},
      {"reference to a dictionary", &toDictionary, nullptr, nullptr, true},
      {"reference to nothing", &missing, nullptr, nullptr, true},
      {"direct stream", &directStream, &directStream, nullptr, false},
      {"direct dictionary", &directDictionary, nullptr, nullptr, false},
      {"direct literal", &directLiteral, nullptr, &directLiteral, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.object->ToStream(&file), c.stream) << c.name;
    // A hexadecimal string is no literal here, although both hold the same bytes.
    EXPECT_EQ(c.object->ToLiteralString(&file), c.literal) << c.name;
    // Returns the reference itself, not its target, so even the reference to the absent number 9
    // passes. Direct objects give null instead of the exception thrown by the form without a file
    // argument.
    EXPECT_EQ(c.object->ExpectReference(&file), c.isReference ? c.object : nullptr) << c.name;
  }
  // Without a file a reference resolves to nothing.
  EXPECT_EQ(toStream.ToStream(nullptr), nullptr);
}

}  // namespace
}  // namespace pdf_object_model_test
