// The marker that LabVIEW's run-time looks for: "APPB", then 4, 1 and 0 as
// big-endian 32-bit numbers.
#include <gtest/gtest.h>

#include "tests/resources/resource_dll.h"

namespace {

TEST(Marker, IsRcdataOneOfExactlySixteenBytes) {
  ResourceDll dll;
  ASSERT_NE(dll.module(), nullptr) << "cannot load " << resource_dll_path_a();
  const std::string expected("APPB\0\0\0\4\0\0\0\1\0\0\0\0", 16);
  EXPECT_EQ(dll.bytes(kRcdataType, MAKEINTRESOURCEW(1)), expected);
}

}  // namespace
