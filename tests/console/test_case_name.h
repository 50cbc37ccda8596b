// Names the cases of a table test after their `name` field: the index, then
// the name's letters and digits with '_' for every run of anything else.
#pragma once

#include <gtest/gtest.h>

#include <string>

template <class Case>
std::string test_case_name(const ::testing::TestParamInfo<Case>& info) {
  std::string name = std::to_string(info.index) + "_";
  for (const char* p = info.param.name; *p; ++p) {
    const char ch = *p;
    const bool alnum =
        (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    if (alnum)
      name += ch;
    else if (name.back() != '_')
      name += '_';
  }
  while (name.back() == '_') name.pop_back();
  return name;
}
