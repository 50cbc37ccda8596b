// The type library's name table, read from the TYPELIB resource: every name
// carries the platform's own hash of it (LHashValOfNameSys, English, the
// binaries' platform) and lies in the chain of that hash's bucket. Lookups by name
// (ITypeLib::IsName, FindName) take such a hash; the loader itself reads names
// by offset and would not notice a wrong one.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "tests/resources/resource_dll.h"

namespace {

// Fixed places of the type library format ("MSFT").
constexpr size_t kTypeCountAt = 0x20;
constexpr size_t kFlagsAt = 0x14;
constexpr size_t kHeaderSize = 0x54;
constexpr std::int32_t kHelpDllFlag = 0x100;  // a help DLL's name follows the type offsets
constexpr size_t kDirectoryEntrySize = 16;
constexpr size_t kNameHashSegment = 6;
constexpr size_t kNameSegment = 7;
constexpr std::int32_t kNameHashBuckets = 128;
constexpr size_t kNameIntroSize = 12;  // hreftype, next in bucket, length with flags and hash

std::int32_t Int32At(const std::string& bytes, size_t offset) {
  std::int32_t value = 0;
  if (offset + sizeof value <= bytes.size())
    std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// Whether the chain of names that starts at `link` reaches `entry`; a chain
// longer than the file could hold is a loop.
bool in_chain(const std::string& tlb, size_t names, std::int32_t link, size_t entry) {
  for (size_t steps = 0; link >= 0 && steps < tlb.size() / kNameIntroSize; ++steps) {
    if (static_cast<size_t>(link) == entry) return true;
    link = Int32At(tlb, names + link + 4);
  }
  return false;
}

TEST(TypeLibraryNames, EachNameHashedAsThePlatformHashesIt) {
  ResourceDll dll;
  ASSERT_NE(dll.module(), nullptr) << "cannot load " << resource_dll_path_a();
  const auto tlb = dll.bytes(kTypelibType, MAKEINTRESOURCEW(1));
  ASSERT_TRUE(tlb.has_value());
  ASSERT_EQ(tlb->compare(0, 4, "MSFT"), 0);

  const size_t directory = kHeaderSize + 4 * Int32At(*tlb, kTypeCountAt) +
                           ((Int32At(*tlb, kFlagsAt) & kHelpDllFlag) ? 4 : 0);
  const size_t buckets = Int32At(*tlb, directory + kNameHashSegment * kDirectoryEntrySize);
  const size_t names = Int32At(*tlb, directory + kNameSegment * kDirectoryEntrySize);
  const size_t names_size = Int32At(*tlb, directory + kNameSegment * kDirectoryEntrySize + 4);
  ASSERT_LE(names + names_size, tlb->size());

  std::set<std::string> found;
  for (size_t entry = 0; entry < names_size;) {
    const auto length_and_hash = static_cast<std::uint32_t>(Int32At(*tlb, names + entry + 8));
    const size_t length = length_and_hash & 0xFF;
    const std::string name = tlb->substr(names + entry + kNameIntroSize, length);
    SCOPED_TRACE(name);
    const std::uint32_t hash = LHashValOfNameSysA(kBinariesSyskind, 1033, name.c_str()) & 0xFFFF;
    EXPECT_EQ(length_and_hash >> 16, hash);

    EXPECT_TRUE(
        in_chain(*tlb, names, Int32At(*tlb, buckets + 4 * (hash % kNameHashBuckets)), entry));
    found.insert(name);
    entry += (kNameIntroSize + length + 3) & ~size_t{3};
  }
  const std::set<std::string> expected = {"Wavegrab",          "VoltBurst",  "rate",
                                          "samplesPerChannel", "dataToRead", "len"};
  EXPECT_EQ(found, expected);
}

}  // namespace
