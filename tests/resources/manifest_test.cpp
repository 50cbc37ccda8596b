// Each program's manifest, as the platform's loader reads it when the program
// starts: an activation context built from its manifest resource, and what
// that context says about the program's identity, the run level and the
// supported Windows versions.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/resources/resource_dll.h"

namespace {

const char* const kPrograms[] = {"VoltBurst.exe", "Grabtest.exe", "voltkit.exe"};

// Vista, 7, 8, 8.1, and 10 and 11, in the form StringFromGUID2 writes.
const std::set<std::wstring> kSupportedOs = {
    L"{E2011457-1546-43C5-A5FE-008DEEE3D3F0}", L"{35138B9A-5D96-4FBD-8E2D-A2440225F93A}",
    L"{4A2F28E3-53B9-4441-BA9C-D69D4A4A6E38}", L"{1F676C76-80E1-4239-95BB-83D0F6D0DA78}",
    L"{8E0F7A12-BFB3-4FE8-B9A5-48FD50A15A9A}",
};

// The processor the program is built for, as its assembly identity names it.
#ifdef _WIN64
const std::wstring kArchitecture = L"processorArchitecture=\"amd64\"";
#else
const std::wstring kArchitecture = L"processorArchitecture=\"x86\"";
#endif

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The activation context of a program's manifest resource, released at the end.
class ProgramContext {
 public:
  explicit ProgramContext(const std::wstring& program) {
    ACTCTXW request = {};
    request.cbSize = sizeof(request);
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = program.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1);  // the manifest a program starts with
    context_ = CreateActCtxW(&request);
  }
  ~ProgramContext() {
    if (context_ != INVALID_HANDLE_VALUE) ReleaseActCtx(context_);
  }
  ProgramContext(const ProgramContext&) = delete;
  ProgramContext& operator=(const ProgramContext&) = delete;

  bool valid() const { return context_ != INVALID_HANDLE_VALUE; }

  // The raw answer to one query (about the assembly `index`, 1 for the
  // program's own, where the query is about one), empty when it fails.
  std::vector<char> query(ACTIVATION_CONTEXT_INFO_CLASS what, DWORD* index = nullptr) const {
    SIZE_T needed = 0;
    QueryActCtxW(0, context_, index, what, nullptr, 0, &needed);
    std::vector<char> answer(needed);
    if (needed == 0 || !QueryActCtxW(0, context_, index, what, answer.data(), needed, &needed)) {
      answer.clear();
    }
    return answer;
  }

 private:
  HANDLE context_ = INVALID_HANDLE_VALUE;
};

class Manifest : public testing::TestWithParam<const char*> {
 protected:
  std::wstring path() const { return beside_the_test_program(wide(GetParam())); }
};

TEST_P(Manifest, IsTheProgramsManifestResourceInEnglishUs) {
  ResourceDll program(path());
  ASSERT_NE(program.module(), nullptr);
  EXPECT_NE(FindResourceExW(program.module(), kManifestType, MAKEINTRESOURCEW(1),
                            MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)),
            nullptr);
}

TEST_P(Manifest, NamesTheProcessorTheProgramIsBuiltFor) {
  ProgramContext context(path());
  ASSERT_TRUE(context.valid()) << "the platform refuses the manifest: " << GetLastError();
  DWORD program_assembly = 1;
  const std::vector<char> answer =
      context.query(AssemblyDetailedInformationInActivationContext, &program_assembly);
  ASSERT_GE(answer.size(), sizeof(ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION));
  const auto& assembly =
      *reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(answer.data());
  ASSERT_NE(assembly.lpAssemblyEncodedAssemblyIdentity, nullptr);
  const std::wstring identity(assembly.lpAssemblyEncodedAssemblyIdentity,
                              assembly.ulEncodedAssemblyIdentityLength / sizeof(wchar_t));
  EXPECT_NE(identity.find(kArchitecture), std::wstring::npos)
      << std::string(identity.begin(), identity.end());
}

TEST_P(Manifest, RunsAsInvokerWithoutUiAccess) {
  ProgramContext context(path());
  ASSERT_TRUE(context.valid()) << "the platform refuses the manifest: " << GetLastError();
  const std::vector<char> answer = context.query(RunlevelInformationInActivationContext);
  ASSERT_GE(answer.size(), sizeof(ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION));
  const auto& run_level =
      *reinterpret_cast<const ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION*>(answer.data());
  EXPECT_EQ(run_level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(run_level.UiAccess, 0u);
}

TEST_P(Manifest, NamesVistaTo11AsSupported) {
  ProgramContext context(path());
  ASSERT_TRUE(context.valid()) << "the platform refuses the manifest: " << GetLastError();
  const std::vector<char> answer = context.query(CompatibilityInformationInActivationContext);
  ASSERT_GE(answer.size(), sizeof(DWORD));
  const DWORD count = *reinterpret_cast<const DWORD*>(answer.data());
  // Since Windows 10 each element also carries a 64-bit MaxVersionTested,
  // which moves the elements to offset 8 and makes them 32 bytes long.
  struct Layout {
    size_t offset, stride;
  };
  const Layout layouts[] = {{4, sizeof(COMPATIBILITY_CONTEXT_ELEMENT)}, {8, 32}};
  const Layout* layout = nullptr;
  for (const Layout& candidate : layouts) {
    if (answer.size() == candidate.offset + count * candidate.stride) layout = &candidate;
  }
  ASSERT_NE(layout, nullptr) << answer.size() << " bytes for " << count << " elements";
  std::set<std::wstring> supported;
  for (DWORD i = 0; i < count; ++i) {
    const auto& element = *reinterpret_cast<const COMPATIBILITY_CONTEXT_ELEMENT*>(
        answer.data() + layout->offset + i * layout->stride);
    EXPECT_EQ(element.Type, ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) << i;
    wchar_t text[39];
    ASSERT_EQ(StringFromGUID2(element.Id, text, 39), 39);
    supported.insert(text);
  }
  EXPECT_EQ(supported, kSupportedOs);
  EXPECT_EQ(count, kSupportedOs.size());
}

std::string program_name(const testing::TestParamInfo<const char*>& info) {
  const std::string file = info.param;
  return file.substr(0, file.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Programs, Manifest, testing::ValuesIn(kPrograms), program_name);

}  // namespace
