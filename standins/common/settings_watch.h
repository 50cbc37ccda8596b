// A stand-in's settings as its environment variables give them: read at
// every call, parsed again when any variable's text differs from the last
// call's, which also starts every function's call count afresh.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "standins/common/environment.h"

namespace standin {

// The variables' texts, in the order of the stand-in's names; nullopt: not set.
template <std::size_t kVariables>
using VariableTexts = std::array<std::optional<std::string>, kVariables>;

// The variable at `path_variable` names a file and is read as one
// (read_environment_path).
template <std::size_t kVariables>
VariableTexts<kVariables> read_variables(const std::array<const char*, kVariables>& names,
                                         std::size_t path_variable) {
  VariableTexts<kVariables> texts;
  for (std::size_t i = 0; i < kVariables; ++i) {
    texts[i] = i == path_variable ? read_environment_path(names[i]) : read_environment(names[i]);
  }
  return texts;
}

template <class Settings, std::size_t kVariables, std::size_t kFunctions>
class SettingsWatch {
 public:
  using Texts = VariableTexts<kVariables>;

  struct Call {
    std::shared_ptr<const Settings> settings;
    std::uint64_t number = 0;  // among the calls of its function since the settings changed
    bool settings_changed = false;
  };

  // With the stand-in's lock held: takes `texts` as the settings (parsed
  // with `parse` when they changed) and counts a call of `function`.
  template <class Parse>
  Call count_call(Texts texts, std::size_t function, const Parse& parse) {
    const bool changed = settings_ == nullptr || texts != texts_;
    if (changed) {
      settings_ = std::make_shared<const Settings>(parse(texts));
      texts_ = std::move(texts);
      calls_.fill(0);
    }
    return {settings_, ++calls_.at(function), changed};
  }

 private:
  Texts texts_;
  std::shared_ptr<const Settings> settings_;
  std::array<std::uint64_t, kFunctions> calls_{};
};

}  // namespace standin
