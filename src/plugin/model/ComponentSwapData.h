// The swap information of a model component while it is being configured: the three texts as
// first read, as now, and which of them changed.
#pragma once

#include <string>

namespace tessaro {

class TSwapComponent;

// The texts of the component's SchComponent (see ReadComponentSwapData of a project component).
void ReadComponentSwapData(const TSwapComponent& component, std::string& pinSwapData,
                           std::string& partSwapData, std::string& pairSwapData);

// Reads the three texts as initial and current texts; had/has flags from non-emptiness,
// modified flags cleared.
void LoadComponentSwapData(TSwapComponent& component);
void SetPinSwapData(TSwapComponent& component, const std::string& text);
void SetPartSwapData(TSwapComponent& component, const std::string& text);
void SetPairSwapData(TSwapComponent& component, const std::string& text);
// After the current texts were assigned directly.
void RecomputeSwapDataFlags(TSwapComponent& component);

// Writes the modified texts into every placed sub-part of the component's SchComponent and
// marks each sub-part's document modified. Sub-parts that are not schematic components are
// skipped.
void WriteComponentSwapData(const TSwapComponent& component);

}  // namespace tessaro
