// Part swap groups and differential-pair swap groups in the assignment mode. A sub-part (a
// gate, or a pair) moves only as a whole: it takes over all the nets of another sub-part of
// its group, pin for pin in sequence order, so a pair's positive line stays positive. The
// groups come from data sets of their own (part swap and pair swap mode) built beside the
// run's pin swap model; every copper piece of the board that any of them knows is one piece
// here, with the net it carries now, so each step sees what the steps before it did.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "plugin/model/Optimizer_Data.h"
#include "plugin/optimizers/AssignmentTables.h"
#include "plugin/optimizers/RandomGenerator.h"

namespace tessaro {

// One connected piece of copper and the host net it carries now (nullptr: none).
struct TCopperPiece {
    std::vector<TPoint> Points;
    host::IPCB_Net* Net = nullptr;
    bool InPinGroup = false;  // the pin swap model moves it
    bool InUnit = false;      // a sub-part that moves holds it
};

// Sub-parts of one group with the same sequence ids: only they can exchange. Unit u holds
// SubNets[u] (sequence order) on pieces Pieces[u]; slot k is the nets unit k held at the start.
struct TUnitClass {
    TSwapGroup* Group = nullptr;
    std::size_t Width = 0;  // sub-nets per unit
    std::vector<std::vector<TSwapSubNet*>> SubNets;
    std::vector<std::vector<std::uint32_t>> Pieces;
    std::vector<std::vector<TSwapNet*>> SlotNets;
    std::vector<std::size_t> SlotOf;  // unit -> the slot whose nets it carries now
    // Filled by Measure: the length of unit u on slot k, and the lines of its pins there.
    std::vector<double> Length;       // units × slots
    std::vector<TSegment> Segment;    // (units × slots) × Width
    std::vector<std::uint32_t> Line;  // unit u's pin i -> its line, u × Width + i
    std::size_t Units() const { return SubNets.size(); }
    double LengthOf(std::size_t unit, std::size_t slot) const {
        return Length[unit * Units() + slot];
    }
    const TSegment& SegmentOf(std::size_t unit, std::size_t slot, std::size_t pin) const {
        return Segment[(unit * Units() + slot) * Width + pin];
    }
};

class TUnitMoves {
  public:
    // Builds the part swap and pair swap data sets of the run's document and the pieces of
    // all three; `pinModel` is the run's own, already analysed.
    explicit TUnitMoves(TSwapDataSet& pinModel);
    // For a model built elsewhere (tests): the companions are given.
    TUnitMoves(TSwapDataSet& pinModel, std::vector<std::unique_ptr<TSwapDataSet>> companions);

    // Every class takes the length optimum for the nets where the pin model put its pins.
    void AssignLengths();
    // Exchanges of two units that take crossings away for a bounded share of length.
    void RemoveCrossings(TRandomGenerator& random);
    // What the board update must move besides the pin model's sub-nets.
    std::vector<TNetMove> Moves() const;
    // The companions' net display put back after the update.
    void RestoreNetConnections();

    const std::vector<TUnitClass>& Classes() const { return classes_; }
    std::int32_t Trials = 0;

  private:
    void Collect();
    // The pieces of the pin model's groups take the nets it gives them now.
    void RefreshPinNets();
    std::uint32_t PieceOf(const TSwapSubNet* subNet, host::IPCB_Net* net);
    void Measure(TUnitClass& c) const;
    void Take(TUnitClass& c, std::size_t unit, std::size_t slot);
    void Search(TUnitClass& c, TRatsnestLines& lines, TRandomGenerator& random);

    TSwapDataSet& pinModel_;
    std::vector<std::unique_ptr<TSwapDataSet>> companions_;
    std::vector<TCopperPiece> pieces_;
    std::unordered_map<const host::IPCB_Primitive*, std::uint32_t> pieceOfPrim_;
    std::vector<TUnitClass> classes_;
};

}  // namespace tessaro
