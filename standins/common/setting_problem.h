// What makes a stand-in's setting unusable: the variable, its text and why.
// A stand-in with such a setting refuses every call and says so.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace standin {

struct SettingProblem {
  std::string variable;
  std::string value;
  std::string reason;
};

// Keeps the first problem only: later ones would hide its cause.
inline void note_problem(std::optional<SettingProblem>& first, SettingProblem problem) {
  if (!first) first = std::move(problem);
}

}  // namespace standin
