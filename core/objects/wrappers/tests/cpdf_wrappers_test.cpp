/*
 * Tests the wrappers that hold a dictionary or an array either as a direct clone or as a
 * reference. The cases build small objects and wrap them, then check what the getter, Save and
 * MakeIndirect answer. References are resolved through an in-memory store that a test fills under
 * chosen numbers, and its load and add counters show when an object is fetched or registered.
 * Pointer comparisons tell a clone from the store's own object, while IsEqual compares contents.
 * Each test builds its own store and objects, so the order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/objects/base/core_exception.h"
#include "core/objects/wrappers/cpdf_array.h"
#include "core/objects/wrappers/cpdf_dictionary.h"
#include "testing/memory_object_store.h"

namespace cpdf_wrappers_test {
namespace {

using namespace Core;
using KeloTest::MemoryObjectStore;

std::unique_ptr<PDFObjectDictionary> DictionaryWith(const char* key, std::int64_t value) {
  auto dictionary = std::make_unique<PDFObjectDictionary>();
  dictionary->Set(key, std::make_unique<PDFObjectInt>(value));
  return dictionary;
}

// Runs `action`, expecting a core exception of class E with the code and a message mentioning `text`.
template <class E, class Action>
void ExpectFailure(Action action, std::int32_t code, const std::string& text) {
  // Only E and types derived from it are caught here; another exception leaves the helper and
  // fails the running test. A missing exception is recorded without stopping, so later checks
  // still run.
  try {
    action();
    ADD_FAILURE() << "no exception; expected " << text;
  } catch (const E& e) {
    EXPECT_EQ(e.GetErrorCode(), code);
    EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
  }
}

TEST(CpdfDictionaryTest, HoldsADirectDictionaryAsAClone) {
  auto source = DictionaryWith("A", 1);
  CPDF_Dictionary wrapper(source.get(), 35, "Names");
  // Changing the source after wrapping separates a clone from a shared object: the wrapper must
  // still answer 1, not 2.
  source->Set("A", std::make_unique<PDFObjectInt>(2));
  // A null file is enough because a direct dictionary needs no lookup.
  PDFObjectDictionary* held = wrapper.Get_Dictionary(nullptr);
  ASSERT_NE(held, nullptr);
  EXPECT_NE(held, source.get());
  EXPECT_EQ(held->Get("A")->AsNumber(nullptr).AsInteger(), 1);
  EXPECT_EQ(wrapper.GetReference(), nullptr);

  const auto saved = wrapper.Save();
  ASSERT_EQ(saved->GetType(), EPOT_Dictionary);
  EXPECT_NE(saved.get(), held);
  EXPECT_TRUE(saved->IsEqual(held));
}

TEST(CpdfDictionaryTest, ResolvesAReferenceOnlyWhenUsed) {
  MemoryObjectStore store;
  const PDFObjectReference dictionary = store.Put(4, DictionaryWith("A", 7));
  const PDFObjectReference null = store.Put(5, std::make_unique<PDFObjectNull>());
  const PDFObjectReference array = store.Put(6, std::make_unique<PDFObjectArray>());

  CPDF_Dictionary wrapper(&dictionary, 35, "Names");
  // Must come before the first Get_Dictionary, which is what fetches the object; wrapping the
  // reference alone loads nothing.
  EXPECT_EQ(store.GetLoadCount(), 0);
  // The same address shows that the store keeps ownership and the wrapper answers no copy.
  EXPECT_EQ(wrapper.Get_Dictionary(&store), store.Get(4));
  ASSERT_NE(wrapper.GetReference(), nullptr);
  EXPECT_EQ(wrapper.GetReference()->GetNumber(), 4);
  EXPECT_TRUE(wrapper.Save()->IsEqual(&dictionary));

  EXPECT_EQ(CPDF_Dictionary(null).Get_Dictionary(&store), nullptr);
  EXPECT_EQ(CPDF_Dictionary(PDFObjectReference(99, 0)).Get_Dictionary(&store), nullptr);  // missing object
  // Wrapping this reference succeeds, since the kind of its target is unknown until it is
  // resolved; the failure belongs to Get_Dictionary.
  ExpectFailure<CObjects_Exception>([&] { CPDF_Dictionary(array).Get_Dictionary(&store); }, 22,
                                    "Reference is not Dictionary");
}

TEST(CpdfDictionaryTest, WrongKindsAndEmptyWrappersFail) {
  const PDFObjectNull null;
  const PDFObjectName name("Catalog");
  // A null object passed directly is refused, whereas a reference to one is accepted and resolves
  // to null.
  ExpectFailure<CDocument_Exception>([&] { CPDF_Dictionary(&null, 35, "Names"); }, 35, "Names");
  ExpectFailure<CDocument_Exception>([&] { CPDF_Dictionary(&name, 2, "AcroForm"); }, 2, "AcroForm");
  // With an empty message there is no caller text to look for, so the method name in the exception
  // text is checked instead.
  ExpectFailure<CDocument_Exception>([&] { CPDF_Dictionary(nullptr, 63, ""); }, 63,
                                     "Core::CPDF_Dictionary::CPDF_Dictionary");

  CPDF_Dictionary empty(static_cast<const CPDF_Dictionary*>(nullptr));
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.Get_Dictionary(nullptr), nullptr);
  ExpectFailure<CObjects_Exception>([&] { empty.Save(); }, 23, "Can't save dictionary. Wrong format");
}

TEST(CpdfDictionaryTest, MakeIndirectHandsTheDictionaryToTheFile) {
  MemoryObjectStore store(nullptr, 10);
  auto source = DictionaryWith("A", 1);
  CPDF_Dictionary wrapper(source.get(), 35, "Names");
  // Copied while the wrapper still holds its dictionary directly; a copy made after MakeIndirect
  // would hold only the reference.
  const CPDF_Dictionary copy(wrapper);

  // The store was built with 10 as its first free number, so the new object becomes 10 with
  // generation 0.
  const auto reference = wrapper.MakeIndirect(store);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->GetNumber(), 10);
  EXPECT_EQ(reference->GetGeneration(), 0);
  EXPECT_EQ(wrapper.GetDirect(), nullptr);
  ASSERT_NE(wrapper.GetReference(), nullptr);
  EXPECT_TRUE(wrapper.GetReference()->IsEqual(reference.get()));
  EXPECT_EQ(wrapper.Get_Dictionary(&store), store.Get(10));
  EXPECT_TRUE(store.Get(10)->IsEqual(source.get()));
  EXPECT_TRUE(wrapper.Save()->IsEqual(reference.get()));

  // The copy made before keeps its own dictionary; making it indirect again adds nothing new.
  EXPECT_NE(copy.GetDirect(), nullptr);
  // With no direct dictionary left, the call answers the held reference, so the store's count
  // stays at 1.
  EXPECT_TRUE(wrapper.MakeIndirect(store)->IsEqual(reference.get()));
  EXPECT_EQ(store.GetAddedCount(), 1);
}

TEST(CpdfArrayTest, HoldsDirectArraysAndResolvesReferences) {
  MemoryObjectStore store;
  auto stored = std::make_unique<PDFObjectArray>();
  stored->Add(PDFObjectInt(3));
  const PDFObjectReference array = store.Put(4, std::move(stored));
  const PDFObjectReference dictionary = store.Put(5, DictionaryWith("A", 1));
  const PDFObjectReference null = store.Put(6, std::make_unique<PDFObjectNull>());

  CPDF_Array byReference(&array, 37, "Wrong Destination");
  EXPECT_EQ(byReference.Get_Array(&store), store.Get(4));
  ASSERT_NE(byReference.GetReference(), nullptr);
  EXPECT_EQ(byReference.GetReference()->GetNumber(), 4);
  EXPECT_EQ(CPDF_Array(&null, 37, "").Get_Array(&store), nullptr);
  ExpectFailure<CObjects_Exception>([&] { CPDF_Array(&dictionary, 37, "").Get_Array(&store); }, 22,
                                    "Reference is not Array");

  PDFObjectArray direct;
  direct.Add(PDFObjectInt(1));
  CPDF_Array held(&direct, 37, "Wrong Destination");
  EXPECT_EQ(held.GetReference(), nullptr);
  // The getter answers the wrapper's clone, never the caller's local array.
  EXPECT_NE(held.Get_Array(nullptr), &direct);
  EXPECT_EQ(held.Get_Array(nullptr)->Size(), 1u);

  // SetArray replaces the direct array and keeps the reference.
  PDFObjectArray replacement;
  byReference.SetArray(replacement);
  // Object 4 in the store has one element, so a size of 0 shows that the direct array wins over
  // the reference still held.
  EXPECT_EQ(byReference.Get_Array(&store)->Size(), 0u);
  EXPECT_NE(byReference.GetReference(), nullptr);
}

TEST(CpdfArrayTest, WrongKindsFailAndMakeIndirectRegistersTheArray) {
  const PDFObjectInt number(5);
  ExpectFailure<CDocument_Exception>([&] { CPDF_Array(&number, 39, "Bad Destination"); }, 39, "Bad Destination");
  ExpectFailure<CDocument_Exception>([&] { CPDF_Array(nullptr, 37, "Wrong Destination"); }, 37,
                                     "Core::CPDF_Array::Init");

  MemoryObjectStore store(nullptr, 3);
  PDFObjectArray direct;
  direct.Add(PDFObjectName("Fit"));
  CPDF_Array wrapper(&direct, 37, "");
  const auto reference = wrapper.MakeIndirect(store);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->GetNumber(), 3);
  EXPECT_EQ(wrapper.GetDirect(), nullptr);
  // The local array was cloned when wrapped, so it is still intact to compare with the registered
  // one.
  EXPECT_TRUE(wrapper.Get_Array(&store)->IsEqual(&direct));
}

}  // namespace
}  // namespace cpdf_wrappers_test
