/*
 * Walks two objects in step, depth first, and returns the first difference as a path with a
 * reason, for example "/Kids[0]/Type: values differ". Difference calls itself for nested values,
 * extending the path with "[index]" or "/key", and uses SlotDifference for the stream parts that
 * may be absent. An empty string means equal at every level, so a non-empty result is passed
 * straight up.
 */
#include "testing/object_difference.h"

#include "testing/test_bytes.h"

namespace KeloTest {

namespace {

bool IsString(const Core::PDFObject& object) {
  return object.GetType() == Core::EPOT_Literal || object.GetType() == Core::EPOT_HexString;
}

// Absent on both sides counts as equal; the parts are compared only when both exist.
template <class T>
std::string SlotDifference(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b, const std::string& where) {
  if (!a || !b) return (!a) == (!b) ? "" : where + ": present on one side only";
  return Difference(*a, *b, where);
}

}  // namespace

std::string Difference(const Core::PDFObject& a, const Core::PDFObject& b, const std::string& where) {
  // Comes before the check of kinds, so that a literal (AB) equals a hexadecimal <4142>.
  if (IsString(a) && IsString(b)) {
    const auto& x = static_cast<const Core::PDFObjectString&>(a).GetBytes();
    const auto& y = static_cast<const Core::PDFObjectString&>(b).GetBytes();
    return x == y ? "" : where + ": string <" + ToHex(x) + "> against <" + ToHex(y) + ">";
  }
  if (a.GetType() != b.GetType()) return where + ": different kinds";
  switch (a.GetType()) {
    case Core::EPOT_Array: {
      const auto& x = static_cast<const Core::PDFObjectArray&>(a);
      const auto& y = static_cast<const Core::PDFObjectArray&>(b);
      if (x.Size() != y.Size()) return where + ": array sizes differ";
      for (std::size_t i = 0; i < x.Size(); ++i) {
        if (auto d = Difference(*x.Get(i), *y.Get(i), where + "[" + std::to_string(i) + "]"); !d.empty()) return d;
      }
      return "";
    }
    case Core::EPOT_Dictionary: {
      const auto& x = static_cast<const Core::PDFObjectDictionary&>(a);
      const auto& y = static_cast<const Core::PDFObjectDictionary&>(b);
      // With equal sizes, finding every key of `a` in `b` proves that the key sets match, so no
      // search the other way is needed.
      if (x.Size() != y.Size()) return where + ": dictionary sizes differ";
      for (const auto& [key, value] : x) {
        const Core::PDFObject* other = y.Get(key);
        if (!other) return where + "/" + key + ": missing";
        if (auto d = Difference(*value, *other, where + "/" + key); !d.empty()) return d;
      }
      return "";
    }
    case Core::EPOT_Stream: {
      const auto& x = static_cast<const Core::PDFObjectStream&>(a);
      const auto& y = static_cast<const Core::PDFObjectStream&>(b);
      const auto& p = x.GetEntries();
      const auto& q = y.GetEntries();
      // The name and the array are two forms of one entry and share a path: a name on one side
      // against an array on the other reports "/Filter: present on one side only". All four
      // results are computed before the loop returns the first that is not empty.
      for (const auto& d : {SlotDifference(p.filterName, q.filterName, where + "/Filter"),
                            SlotDifference(p.filterArray, q.filterArray, where + "/Filter"),
                            SlotDifference(p.decodeParmsDict, q.decodeParmsDict, where + "/DecodeParms"),
                            SlotDifference(p.decodeParmsArray, q.decodeParmsArray, where + "/DecodeParms")}) {
        if (!d.empty()) return d;
      }
      if (x.GetOtherEntries().size() != y.GetOtherEntries().size()) return where + ": stream entries differ";
      for (const auto& [key, value] : x.GetOtherEntries()) {
        const auto found = y.GetOtherEntries().find(key);
        if (found == y.GetOtherEntries().end()) return where + "/" + key + ": missing";
        if (auto d = Difference(*value, *found->second, where + "/" + key); !d.empty()) return d;
      }
      // Compared last, so a difference in the dictionary is reported first. The message gives only
      // sizes; equal ones mean that the contents differ.
      if (x.GetBuffer() != y.GetBuffer()) {
        return where + ": stream data differ (" + std::to_string(x.GetBuffer().size()) + " against " +
               std::to_string(y.GetBuffer().size()) + " bytes)";
      }
      return "";
    }
    case Core::EPOT_Int:
    case Core::EPOT_Real:
    case Core::EPOT_Bool:
    case Core::EPOT_Name:
    case Core::EPOT_Null:
    case Core::EPOT_Reference: return a.IsEqual(&b) ? "" : where + ": values differ";
    // A kind without a comparison counts as a difference, even between an object and itself, so
    // that it cannot pass unnoticed as equal.
    default: return where + ": kind not compared";
  }
}

}  // namespace KeloTest
