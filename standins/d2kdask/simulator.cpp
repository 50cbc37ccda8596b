#include "simulator.h"

namespace d2ksim {

namespace {
Simulator* g_simulator = nullptr;
}  // namespace

Simulator::Simulator()
    : settingsText_(CurrentSettingsText()),
      settings_(ParseSettings(settingsText_)),
      cards_(settings_.cardNumbers) {}

Simulator& Simulator::Instance() {
  if (g_simulator == nullptr) {
    g_simulator = new Simulator();
  }
  return *g_simulator;
}

void Simulator::Release() {
  delete g_simulator;
  g_simulator = nullptr;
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

void standin::release_simulation() { d2ksim::Simulator::Release(); }
