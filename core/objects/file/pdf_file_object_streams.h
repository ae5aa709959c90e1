#pragma once
// Decoded object streams kept for the objects still to be read from them, so that a stream of
// many objects is decoded once rather than once per object. The cache is bounded by a number of
// streams and a number of bytes; the least recently used stream goes first.
//
// Not locked: the file uses it only under its own lock.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace Core {

// One decoded object stream: its data and where each object begins in it.
struct DecodedObjectStream {
  std::vector<std::uint8_t> data;
  // Object number to the start of its value in `data` (First plus the listed offset); the first
  // pair listing a number wins.
  std::map<std::int32_t, std::size_t> starts;
  // Every start, sorted: an object ends where the next one begins.
  std::vector<std::size_t> boundaries;
  // The object numbers in the order the pairs list them (the index of each).
  std::vector<std::int32_t> order;

  // The bytes [begin, end) of the object's value; false when the stream does not list it or
  // its start lies outside the data.
  bool FindObject(std::int32_t number, std::size_t& begin, std::size_t& end) const;
};

class ObjectStreamCache {
 public:
  static constexpr std::size_t kMaxStreams = 16;
  static constexpr std::size_t kMaxBytes = 32u << 20;

  // The cached stream of that number, made most recently used; null when not cached.
  std::shared_ptr<const DecodedObjectStream> Find(std::int32_t number);
  // Caches a stream, then drops the least recently used ones beyond the bounds (never the one
  // just put in).
  void Put(std::int32_t number, std::shared_ptr<const DecodedObjectStream> stream);
  void Clear();

  std::size_t GetCount() const { return entries_.size(); }
  std::size_t GetBytes() const { return bytes_; }

 private:
  struct Entry {
    std::int32_t number;
    std::shared_ptr<const DecodedObjectStream> stream;
  };
  std::list<Entry> entries_;  // most recently used first
  std::map<std::int32_t, std::list<Entry>::iterator> index_;
  std::size_t bytes_ = 0;
};

}  // namespace Core
