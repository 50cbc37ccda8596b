// Which resources the DLL carries and in which languages: the type library and
// the version block in English (United States), the marker language-neutral,
// and nothing else (this build has no VI archive, RCDATA 2).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tests/resources/resource_dll.h"

namespace {

constexpr WORD kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

// type -> name -> languages; numeric identifiers written as "#n".
using Inventory = std::map<std::wstring, std::map<std::wstring, std::set<WORD>>>;

std::wstring key(LPCWSTR id) {
  if (IS_INTRESOURCE(id)) return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(id));
  return id;
}

BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR inventory) {
  (*reinterpret_cast<Inventory*>(inventory))[key(type)][key(name)].insert(language);
  return TRUE;
}

BOOL CALLBACK AddName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR inventory) {
  return EnumResourceLanguagesW(module, type, name, AddLanguage, inventory);
}

BOOL CALLBACK AddType(HMODULE module, LPWSTR type, LONG_PTR inventory) {
  return EnumResourceNamesW(module, type, AddName, inventory);
}

TEST(ResourceInventory, TypeLibraryMarkerAndVersionBlockInTheirLanguages) {
  ResourceDll dll;
  ASSERT_NE(dll.module(), nullptr) << "cannot load " << resource_dll_path_a();
  Inventory inventory;
  ASSERT_TRUE(EnumResourceTypesW(dll.module(), AddType, reinterpret_cast<LONG_PTR>(&inventory)));
  const Inventory expected = {
      {L"TYPELIB", {{L"#1", {kEnglishUs}}}},
      {L"#10", {{L"#1", {kNeutral}}}},    // kRcdataType
      {L"#16", {{L"#1", {kEnglishUs}}}},  // RT_VERSION
  };
  EXPECT_EQ(inventory, expected);
}

TEST(ResourceInventory, LookupsByLanguageFindEachResource) {
  ResourceDll dll;
  ASSERT_NE(dll.module(), nullptr);
  struct Lookup {
    LPCWSTR type;
    WORD language;
  };
  for (const Lookup& lookup : {Lookup{kTypelibType, kEnglishUs}, Lookup{kRcdataType, kNeutral},
                               Lookup{kVersionType, kEnglishUs}}) {
    EXPECT_NE(FindResourceExW(dll.module(), lookup.type, MAKEINTRESOURCEW(1), lookup.language),
              nullptr)
        << key(lookup.type);
  }
  EXPECT_EQ(FindResourceW(dll.module(), MAKEINTRESOURCEW(2), kRcdataType), nullptr);
}

}  // namespace
