// Looking into a data set built on a StandInHost: sub-nets and pins by pad, fresh totals,
// and the invariants every build keeps.
#pragma once

#include <string>

#include "host/Pcb.h"
#include "plugin/model/Optimizer_Data.h"
#include "support/StandInHost.h"

namespace tessaro::test {

// The swappable sub-net at a pad ("U1-3"); throws when there is none.
TSwapSubNet* SubNetOf(TSwapDataSet& data, StandInHost& host, const std::string& ref);
// The sub-net that holds the pad, or nullptr.
TSwapSubNet* SubNetOfPad(const TSwapDataSet& dataSet, host::IPCB_Pad* pad);
// The pin of the pad, or nullptr (any pin the build made, grouped or not).
TSwapPin* PinOfPad(const TSwapDataSet& dataSet, host::IPCB_Pad* pad);

// Brings every crossing list and both totals in line with the present net hot spots (what
// a consistent start looks like after PrepareGroup replaced them).
void Recount(TSwapDataSet& data);
// The length sum over the swappable sub-nets, fresh.
double FreshLength(const TSwapDataSet& data);

// The invariants every build keeps, as gtest failures.
void ExpectBuildInvariants(const TSwapDataSet& dataSet);

}  // namespace tessaro::test
