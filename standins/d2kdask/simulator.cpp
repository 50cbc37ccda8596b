#include "simulator.h"

namespace d2ksim {

Simulator::Simulator()
    : settingsText_(CurrentSettingsText()),
      settings_(ParseSettings(settingsText_)),
      cards_(settings_.cardNumbers) {}

Simulator& Simulator::Instance() {
  static Simulator simulator;
  return simulator;
}

std::optional<I16> Simulator::BeginCall(DriverFunction function) {
  SettingsText current = CurrentSettingsText();
  if (current != settingsText_) {
    settings_ = ParseSettings(current);
    settingsText_ = std::move(current);
    calls_ = {};
    cards_ = CardTable(settings_.cardNumbers);
  }
  const std::uint64_t call = ++calls_.at(static_cast<std::size_t>(function));
  return settings_.injected.For(function, call);
}

void Simulator::Trace(DriverFunction function, std::initializer_list<TraceArgument> arguments,
                      I16 result) const {
  if (!settings_.tracePath.empty()) {
    AppendTraceLine(settings_.tracePath, TraceLine(NameOf(function), arguments, result));
  }
}

}  // namespace d2ksim
