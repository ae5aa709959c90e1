// A hexadecimal Contents stays as stored only in a signature dictionary; annotation contents
// and every other string are decrypted as they are parsed.
#include "core/objects/syntax/security_signature_contents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/objects/syntax/memory_input_buffer.h"
#include "core/objects/syntax/object_parser.h"

namespace security_signature_contents_test {
namespace {

using namespace Core;

// The prefix shows in the result whether a string was decrypted: "A" turns into "d-A", and a
// string left alone stays "A".
class MarkingDecryptor : public IStringDecryptor {
 public:
  void Decrypt(PDFObjectString& string, std::int32_t, std::uint16_t) override {
    string.SetBytes("d-" + string.GetBytes());
  }
};

// Parses the text as object 5 0 without a source for references. A null decryptor stands for a
// file without encryption.
std::unique_ptr<PDFObject> Parse(const std::string& text, IStringDecryptor* decryptor) {
  MemoryInputBuffer input(text.data(), text.size());
  return ObjectParser(nullptr, decryptor).Load_Object(input, 5, 0);
}

// The cast is unchecked, so the object must be a dictionary. The returned pointer belongs to it
// and must not be used after it is gone.
const PDFObject* ContentsOf(const PDFObject& object) {
  return static_cast<const PDFObjectDictionary&>(object).Get("Contents");
}

// In these cases a ByteRange is needed, and a Type, where present, must be Sig or DocTimeStamp;
// Annot with a ByteRange does not count. The second case has Contents before ByteRange, so the
// decision cannot be made when the string is read, only once the whole dictionary is known.
TEST(SecuritySignatureContents, OnlySignatureDictionariesKeepTheirContents) {
  const struct {
    const char* text;
    const char* contents;  // after parsing with a decryptor
    // Whether the parsed value is a PDFObjectHexSignature, the type that marks contents kept as
    // stored.
    bool placeholder;
  } cases[] = {
      {"<</Type/Sig/Filter/Adobe.PPKLite/ByteRange[0 1 2 3]/Contents<41>>>", "A", true},
      {"<</Contents<41>/ByteRange[0 1 2 3]>>", "A", true},
      {"<</Type/DocTimeStamp/ByteRange[0 1 2 3]/Contents<41>>>", "A", true},
      {"<</Type/Annot/Subtype/Text/Contents<41>>>", "d-A", false},
      {"<</Type/Sig/Contents<41>>>", "d-A", false},
      {"<</Type/Annot/ByteRange[0 1 2 3]/Contents<41>>>", "d-A", false},
      // A literal string is decrypted wherever it stands.
      {"<</Type/Sig/ByteRange[0 1 2 3]/Contents(A)>>", "d-A", false},
  };
  MarkingDecryptor decryptor;
  for (const auto& c : cases) {
    const auto object = Parse(c.text, &decryptor);
    ASSERT_TRUE(object && object->GetType() == EPOT_Dictionary) << c.text;
    const PDFObject* contents = ContentsOf(*object);
    ASSERT_TRUE(contents) << c.text;
    EXPECT_EQ(static_cast<const PDFObjectString*>(contents)->GetBytes(), c.contents) << c.text;
    EXPECT_EQ(dynamic_cast<const PDFObjectHexSignature*>(contents) != nullptr, c.placeholder) << c.text;
  }
}

TEST(SecuritySignatureContents, NestedDictionariesAndFilesWithoutEncryption) {
  MarkingDecryptor decryptor;
  // The outer dictionary has FT but no ByteRange of its own, so its <42>, "B", is decrypted to
  // "d-B". The ByteRange of the inner dictionary must count for the inner one alone, whose <41>
  // stays "A".
  const auto field = Parse("<</FT/Sig/V<</Type/Sig/ByteRange[0 1 2 3]/Contents<41>>>/Contents<42>>>", &decryptor);
  ASSERT_TRUE(field);
  EXPECT_EQ(static_cast<const PDFObjectString*>(ContentsOf(*field))->GetBytes(), "d-B");
  const PDFObject* signature = static_cast<const PDFObjectDictionary&>(*field).Get("V");
  EXPECT_TRUE(dynamic_cast<const PDFObjectHexSignature*>(ContentsOf(*signature)));
  EXPECT_EQ(static_cast<const PDFObjectString*>(ContentsOf(*signature))->GetBytes(), "A");

  // Without encryption the signature's contents are still marked, so that a later encrypted
  // save writes them as they are.
  const auto plain = Parse("<</Type/Sig/ByteRange[0 1 2 3]/Contents<41>>>", nullptr);
  EXPECT_TRUE(dynamic_cast<const PDFObjectHexSignature*>(ContentsOf(*plain)));
  // The mark depends on the dictionary and not on the missing decryptor: an annotation gets none
  // here either.
  const auto annotation = Parse("<</Type/Annot/Contents<41>>>", nullptr);
  EXPECT_FALSE(dynamic_cast<const PDFObjectHexSignature*>(ContentsOf(*annotation)));
}

}  // namespace
}  // namespace security_signature_contents_test
