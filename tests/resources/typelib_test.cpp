// Wavegrab's type library as the platform's own loader reads it from the DLL:
// one module, VoltBurst, that describes the stdcall export, its four
// parameters and the custom attributes that mark dataToRead as an array.
#include <gtest/gtest.h>
#include <windows.h>
#include <wrl/client.h>

#include <optional>
#include <string>

#include "tests/resources/resource_dll.h"

namespace {

using Microsoft::WRL::ComPtr;

constexpr MEMBERID kVoltBurst = 0x60000000;
constexpr LCID kEnglishUs = 1033;
constexpr GUID kLibraryGuid = {
    0xB96BE733, 0xD9FB, 0x4947, {0x89, 0x06, 0xDF, 0xC6, 0x9F, 0x66, 0x7F, 0x7C}};
// Custom attribute of a parameter; on dataToRead its value is the string "[]".
constexpr GUID kArrayMark = {
    0x746B27E2, 0xFBD7, 0x11D1, {0xB3, 0x11, 0x00, 0x60, 0x97, 0x05, 0x35, 0xCB}};
// The second attribute of dataToRead, a 16-bit integer with the value 1.
constexpr GUID kArrayFlag = {
    0x53D57340, 0x9A16, 0x11D0, {0xA6, 0x2C, 0x00, 0x20, 0xAF, 0x16, 0xF7, 0x8E}};

// The text of a BSTR, which it frees; nothing for a null BSTR.
std::optional<std::wstring> take(BSTR text) {
  // Keeps a null BSTR apart from an empty one, so that a test can demand that a text is absent and
  // not merely blank.
  if (text == nullptr) return std::nullopt;
  // The copy must come before the free, and the explicit length keeps any zero characters inside
  // the text.
  std::wstring copy(text, SysStringLen(text));
  SysFreeString(text);
  return copy;
}

// What one GetDocumentation call reports. A string without a value means that the loader handed
// back a null BSTR.
struct Documentation {
  std::optional<std::wstring> name;
  std::optional<std::wstring> doc_string;
  DWORD help_context = 0;
  std::optional<std::wstring> help_file;
};

// ITypeLib (by type index, -1 for the library) and ITypeInfo (by member id)
// document alike.
template <typename Source, typename Index>
Documentation documentation_of(Source* source, Index index) {
  // All three start as null, so take has nothing to free for a string the call leaves unset. The
  // check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
  BSTR name = nullptr, doc_string = nullptr, help_file = nullptr;
  Documentation documentation;
  EXPECT_EQ(
      source->GetDocumentation(index, &name, &doc_string, &documentation.help_context, &help_file),
      S_OK);
  documentation.name = take(name);
  documentation.doc_string = take(doc_string);
  documentation.help_file = take(help_file);
  return documentation;
}

// The number of custom data items that `get` reports.
template <typename Get>
DWORD custom_items(Get get) {
  // Zeroed first, so that a call which fails without filling it counts as 0 items and leaves
  // nothing to release.
  CUSTDATA items = {};
  EXPECT_EQ(get(&items), S_OK);
  // Read before ClearCustData, which releases the items and their values.
  const DWORD count = items.cCustData;
  ClearCustData(&items);
  return count;
}

// Loads the library anew for each test and walks from it to its first type and that type's first
// function. Each step in SetUp needs the pointer from the step before, so the order is fixed. When
// one fails, the test body is skipped but TearDown still runs.
class TypeLibrary : public testing::Test {
 protected:
  void SetUp() override {
    // REGKIND_NONE loads the library without registering it, so the tests leave the registry as it
    // was.
    ASSERT_EQ(LoadTypeLibEx(resource_dll_path().c_str(), REGKIND_NONE, &library_), S_OK)
        << "no type library in " << resource_dll_path_a();
    ASSERT_EQ(library_.As(&library2_), S_OK);
    ASSERT_EQ(library_->GetTypeInfo(0, &module_), S_OK);
    ASSERT_EQ(module_.As(&module2_), S_OK);
    ASSERT_EQ(module_->GetFuncDesc(0, &function_), S_OK);
  }

  void TearDown() override {
    // The description belongs to the type info that gave it and must go back to that same object.
    // This happens while module_ still holds its reference; the ComPtr members let go later, when
    // the fixture is destroyed. The pointer is null if SetUp stopped early.
    if (function_ != nullptr) module_->ReleaseFuncDesc(function_);
  }

  ComPtr<ITypeLib> library_;
  ComPtr<ITypeLib2> library2_;
  ComPtr<ITypeInfo> module_;
  ComPtr<ITypeInfo2> module2_;
  FUNCDESC* function_ = nullptr;
};

TEST_F(TypeLibrary, LibraryAttributes) {
  TLIBATTR* attributes = nullptr;
  ASSERT_EQ(library_->GetLibAttr(&attributes), S_OK);
  // The checks up to the release are EXPECTs, which continue after a failure, so the attributes
  // are handed back in either case.
  EXPECT_TRUE(IsEqualGUID(attributes->guid, kLibraryGuid));
  EXPECT_EQ(attributes->lcid, kEnglishUs);
  // SYS_WIN64 for a 64-bit DLL, SYS_WIN32 for a 32-bit one.
  EXPECT_EQ(attributes->syskind, kBinariesSyskind);
  EXPECT_EQ(attributes->wMajorVerNum, 0);
  EXPECT_EQ(attributes->wMinorVerNum, 0);
  // The loader adds LIBFLAG_FHASDISKIMAGE to any library that it reads from a
  // file; the library itself sets none of the flags.
  EXPECT_EQ(attributes->wLibFlags & ~LIBFLAG_FHASDISKIMAGE, 0);
  library_->ReleaseTLibAttr(attributes);
}

TEST_F(TypeLibrary, LibraryHasANameAndNoHelp) {
  const Documentation library = documentation_of(library_.Get(), -1);
  EXPECT_EQ(library.name, L"Wavegrab");
  EXPECT_EQ(library.doc_string, std::nullopt);
  EXPECT_EQ(library.help_context, 0u);
  EXPECT_EQ(library.help_file, std::nullopt);
}

TEST_F(TypeLibrary, OneModuleVoltBurstWithoutGuid) {
  EXPECT_EQ(library_->GetTypeInfoCount(), 1u);
  // TKIND_MAX is no real type kind, so a value left unwritten would fail the comparison below.
  TYPEKIND kind = TKIND_MAX;
  ASSERT_EQ(library_->GetTypeInfoType(0, &kind), S_OK);
  EXPECT_EQ(kind, TKIND_MODULE);
  // Asked of the library with type index 0, this describes the module and not the library itself.
  const Documentation module = documentation_of(library_.Get(), 0);
  EXPECT_EQ(module.name, L"VoltBurst");
  EXPECT_EQ(module.doc_string, std::nullopt);

  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(module_->GetTypeAttr(&attributes), S_OK);
  // A type declared without a GUID reports the all-zero one.
  EXPECT_TRUE(IsEqualGUID(attributes->guid, GUID_NULL));
  EXPECT_EQ(attributes->typekind, TKIND_MODULE);
  EXPECT_EQ(attributes->cFuncs, 1);
  EXPECT_EQ(attributes->cVars, 0);
  module_->ReleaseTypeAttr(attributes);
}

TEST_F(TypeLibrary, FunctionIsAStaticStdcallProcedureOfFourParameters) {
  EXPECT_EQ(function_->memid, kVoltBurst);
  EXPECT_EQ(function_->funckind, FUNC_STATIC);
  EXPECT_EQ(function_->invkind, INVOKE_FUNC);
  EXPECT_EQ(function_->callconv, CC_STDCALL);
  EXPECT_EQ(function_->cParams, 4);
  EXPECT_EQ(function_->cParamsOpt, 0);
  // The return type: the procedure gives its results through its parameters and returns nothing.
  EXPECT_EQ(function_->elemdescFunc.tdesc.vt, VT_VOID);
}

TEST_F(TypeLibrary, FunctionHasNoHelp) {
  const Documentation function = documentation_of(module_.Get(), kVoltBurst);
  EXPECT_EQ(function.name, L"VoltBurst");
  EXPECT_EQ(function.doc_string, std::nullopt);
  EXPECT_EQ(function.help_context, 0u);
  BSTR help_string = nullptr, help_dll = nullptr;
  DWORD help_string_context = 0;
  ASSERT_EQ(module2_->GetDocumentation2(kVoltBurst, kEnglishUs, &help_string, &help_string_context,
                                        &help_dll),
            S_OK);
  EXPECT_EQ(take(help_string), std::nullopt);
  EXPECT_EQ(help_string_context, 0u);
  // Called just to free the string; whether a help DLL is named does not affect the result.
  take(help_dll);
}

TEST_F(TypeLibrary, ParameterTypesAndDirections) {
  struct Parameter {
    VARTYPE type;
    VARTYPE pointee;  // VT_EMPTY unless `type` is VT_PTR
    USHORT flags;
  };
  const Parameter expected[] = {
      {VT_R8, VT_EMPTY, PARAMFLAG_FIN},
      {VT_I4, VT_EMPTY, PARAMFLAG_FIN},
      {VT_PTR, VT_R8, PARAMFLAG_FIN | PARAMFLAG_FOUT},
      {VT_I4, VT_EMPTY, PARAMFLAG_FIN},
  };
  // Fatal, because the loop below reads four entries of lprgelemdescParam and would run past the
  // end with fewer.
  ASSERT_EQ(function_->cParams, 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const ELEMDESC& parameter = function_->lprgelemdescParam[i];
    EXPECT_EQ(parameter.tdesc.vt, expected[i].type);
    if (expected[i].type == VT_PTR) {
      // lptdesc has a meaning just for pointer types. For dataToRead it leads to VT_R8, so the
      // parameter is the address of doubles.
      EXPECT_EQ(parameter.tdesc.lptdesc->vt, expected[i].pointee);
    }
    // Exactly these flags: none optional, none with a default value.
    EXPECT_EQ(parameter.paramdesc.wParamFlags, expected[i].flags);
  }
}

TEST_F(TypeLibrary, NamesOfTheFunctionAndItsParameters) {
  // One slot more than the five names expected, so that a surplus name would show up in count
  // instead of being cut off.
  BSTR names[6] = {};
  UINT count = 0;
  ASSERT_EQ(module_->GetNames(kVoltBurst, names, 6, &count), S_OK);
  ASSERT_EQ(count, 5u);
  const wchar_t* expected[] = {L"VoltBurst", L"rate", L"samplesPerChannel", L"dataToRead", L"len"};
  // GetNames passes ownership of each string to the caller, and take frees it. The function's own
  // name comes first, then the parameters in order.
  for (UINT i = 0; i < count; ++i) EXPECT_EQ(take(names[i]), expected[i]) << i;
}

TEST_F(TypeLibrary, DllEntryIsTheExportByName) {
  BSTR dll = nullptr, entry = nullptr;
  WORD ordinal = 0;
  ASSERT_EQ(module_->GetDllEntry(kVoltBurst, INVOKE_FUNC, &dll, &entry, &ordinal), S_OK);
  EXPECT_EQ(take(dll), L"Wavegrab.dll");
  EXPECT_EQ(take(entry), L"VoltBurst");
  // An entry by name has no ordinal: wine's loader reports 0xFFFF, and a
  // loader that follows the documentation of GetDllEntry leaves the 0.
  EXPECT_TRUE(ordinal == 0 || ordinal == 0xFFFF) << ordinal;
}

TEST_F(TypeLibrary, DataToReadIsMarkedAsAnArray) {
  VARIANT mark, flag;
  VariantInit(&mark);
  VariantInit(&flag);
  // Function 0, parameter 2: both count from zero, so 2 is the third parameter, dataToRead.
  ASSERT_EQ(module2_->GetParamCustData(0, 2, kArrayMark, &mark), S_OK);
  // Fatal, because the next line reads the BSTR member of the variant's union, which is valid for
  // this type alone.
  ASSERT_EQ(V_VT(&mark), VT_BSTR);
  EXPECT_EQ(std::wstring(V_BSTR(&mark), SysStringLen(V_BSTR(&mark))), L"[]");
  ASSERT_EQ(module2_->GetParamCustData(0, 2, kArrayFlag, &flag), S_OK);
  EXPECT_EQ(V_VT(&flag), VT_I2);
  EXPECT_EQ(V_I2(&flag), 1);
  // Frees the string that the variant owns.
  VariantClear(&mark);
  VariantClear(&flag);
}

TEST_F(TypeLibrary, OtherParametersCarryNoArrayAttributes) {
  for (UINT parameter : {0u, 1u, 3u}) {
    for (const GUID* guid : {&kArrayMark, &kArrayFlag}) {
      VARIANT value;
      VariantInit(&value);
      const HRESULT result = module2_->GetParamCustData(0, parameter, *guid, &value);
      // A loader may report a missing attribute as an error or as success with an empty variant;
      // either answer passes.
      EXPECT_TRUE(FAILED(result) || V_VT(&value) == VT_EMPTY) << parameter;
      VariantClear(&value);
    }
  }
}

// No stamps of a build tool or anything else beside the two attributes.
TEST_F(TypeLibrary, CustomDataOnlyOnDataToRead) {
  // Checks each level in turn: library, module, function and then each parameter.
  EXPECT_EQ(custom_items([&](CUSTDATA* items) { return library2_->GetAllCustData(items); }), 0u);
  EXPECT_EQ(custom_items([&](CUSTDATA* items) { return module2_->GetAllCustData(items); }), 0u);
  EXPECT_EQ(custom_items([&](CUSTDATA* items) { return module2_->GetAllFuncCustData(0, items); }),
            0u);
  // The 2 stands for kArrayMark and kArrayFlag on dataToRead. The counts catch additional items,
  // while DataToReadIsMarkedAsAnArray checks which attributes they are.
  const DWORD expected[] = {0, 0, 2, 0};
  for (UINT parameter = 0; parameter < 4; ++parameter) {
    EXPECT_EQ(custom_items([&](CUSTDATA* items) {
                return module2_->GetAllParamCustData(0, parameter, items);
              }),
              expected[parameter])
        << parameter;
  }
}

}  // namespace
