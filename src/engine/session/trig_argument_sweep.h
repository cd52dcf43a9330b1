#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/decimal.h"
#include "engine/base/real.h"
#include "engine/controls/control_table.h"
#include "engine/controls/control_values.h"
#include "engine/generators/page_registry.h"
#include "engine/points/control_points.h"
#include "engine/session/pattern_session.h"

// Runs every page over a table of settings and hands each extended sine/cosine
// argument the generators ask for to `sink` (through trigArgumentObserver). The
// sine/cosine agreement test and tool check the portable functions on these.
namespace kalido {

struct TrigSweepDensity {
  int seeds = 2;          // runs per setting, seeds 1..seeds
  int sliderSamples = 6;  // slider positions besides min and max
  int spinSteps = 25;     // spin values 0, max/steps, ..., max (rounded to 0.01)
};

// The controls a page owns, by name prefix.
inline std::vector<std::string_view> OwnControlPrefixes(int page) {
  static const auto kPrefixes =
      std::to_array<std::vector<std::string_view>>({{"epic1_", "ESS"},
                                                    {"Liss1_", "SS"},
                                                    {"Rays1_"},
                                                    {"Rays2_"},
                                                    {"Fill1_"},
                                                    {"Line1_"},
                                                    {"Line2_"},
                                                    {"Line4_"},
                                                    {"Line3_"},
                                                    {"Web1_"},
                                                    {"Liss2_"},
                                                    {"MTB", "RadioGroup1"},
                                                    {"RTB"},
                                                    {"OC_"}});
  static_assert(std::tuple_size_v<decltype(kPrefixes)> == kGeneratorPageCount,
                "one row of control name prefixes per page");
  return kPrefixes[static_cast<std::size_t>(page)];
}

// One setting per line: the page's own controls one at a time at their extremes and
// samples, from the start values and from the heaviest settings.
inline std::vector<ControlSettings> TrigSweepSettings(int page, const TrigSweepDensity& d) {
  std::vector<ControlSettings> own;
  for (const ControlDef& c : AllControls()) {
    bool mine = false;
    for (std::string_view p : OwnControlPrefixes(page)) mine = mine || c.name.rfind(p, 0) == 0;
    if (!mine) continue;
    const std::string name(c.name);
    switch (c.kind) {
      case ControlKind::Slider:
        for (int i = 0; i <= d.sliderSamples + 1; ++i)
          own.push_back(
              {{name, std::to_string(c.min + (c.max - c.min) * i / (d.sliderSamples + 1))}});
        break;
      case ControlKind::SpinBox: {
        const int hundredths = static_cast<int>(Round(c.spinMax * 100));
        for (int i = 0; i <= d.spinSteps; ++i) {
          const int v = hundredths * i / d.spinSteps;
          own.push_back({{name, std::to_string(v / 100) + "." + std::to_string(v / 10 % 10) +
                                    std::to_string(v % 10)}});
        }
        break;
      }
      case ControlKind::CheckBox:
        own.push_back({{name, "0"}});
        own.push_back({{name, "1"}});
        break;
      case ControlKind::RadioButton:
        own.push_back({{name, "1"}});
        break;
      case ControlKind::RadioGroup:
      case ControlKind::ComboBox:
        for (int i = 0; i <= c.max; ++i) own.push_back({{name, std::to_string(i)}});
        break;
    }
  }
  std::vector<ControlSettings> all = {{}, GeneratorPageAt(page).heaviest};
  for (const ControlSettings& o : own) {
    all.push_back(o);
    ControlSettings heavy = GeneratorPageAt(page).heaviest;
    heavy.insert(heavy.end(), o.begin(), o.end());
    all.push_back(heavy);
  }
  return all;
}

// Runs the sweep; returns the number of generator runs.
inline int SweepTrigArguments(const TrigSweepDensity& d, void (*sink)(const Real&)) {
  trigArgumentObserver = sink;
  int runs = 0;
  for (int page = 0; page < kGeneratorPageCount; ++page) {
    for (const ControlSettings& settings : TrigSweepSettings(page, d)) {
      for (int seed = 1; seed <= d.seeds; ++seed) {
        PatternSession session;
        session.random().set_seed(static_cast<std::uint32_t>(seed));
        session.SetClock(std::make_unique<FixedSeedClock>(static_cast<std::uint32_t>(seed)));
        ControlValues values;
        SetupPagePoints(session.points(), page);
        for (const auto& [name, value] : settings) values.Set(name, value);
        session.mask().MeasureMask(values.Checked("Mask_CB2"));
        session.RunGenerator(page, values, true);
        ++runs;
      }
    }
  }
  trigArgumentObserver = nullptr;
  return runs;
}

}  // namespace kalido
