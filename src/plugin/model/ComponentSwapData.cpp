/*
 * Keeps a component's pin, part and pair swap texts in three states: as first read, as they stand
 * now, and whether each now differs from what was read. LoadComponentSwapData fixes the read texts
 * as the baseline, and the setters and RecomputeSwapDataFlags compare each later text against it.
 * WriteComponentSwapData then pushes only the changed texts to every schematic sub-part. Load must
 * come first, since the modified flags are measured against the initial texts.
 */
#include "plugin/model/ComponentSwapData.h"

#include "plugin/config/Rt_SchematicPinAndPartSwap.h"
#include "plugin/model/Optimizer_Data.h"

namespace tessaro {

void ReadComponentSwapData(const TSwapComponent& component, std::string& pinSwapData,
                           std::string& partSwapData, std::string& pairSwapData) {
    ReadComponentSwapData(component.SchComponent, pinSwapData, partSwapData, pairSwapData);
}

void LoadComponentSwapData(TSwapComponent& component) {
    ReadComponentSwapData(component, component.InitialPinSwapData, component.InitialPartSwapData,
                          component.InitialPairSwapData);
    component.PinSwapData = component.InitialPinSwapData;
    component.PartSwapData = component.InitialPartSwapData;
    component.PairSwapData = component.InitialPairSwapData;
    // The Had flags record the state at load, and no setter touches them, unlike the Has flags.
    component.HadPinSwapData = !component.InitialPinSwapData.empty();
    component.HadPartSwapData = !component.InitialPartSwapData.empty();
    component.HadPairSwapData = !component.InitialPairSwapData.empty();
    // Every text equals its initial text here, so this clears all three modified flags.
    RecomputeSwapDataFlags(component);
}

void SetPinSwapData(TSwapComponent& component, const std::string& text) {
    component.PinSwapData = text;
    component.HasPinSwapData = !text.empty();
    // Returning to the initial text clears the flag again: "A" to "B" to "A" leaves it false.
    component.PinSwapDataModified = text != component.InitialPinSwapData;
}

void SetPartSwapData(TSwapComponent& component, const std::string& text) {
    component.PartSwapData = text;
    component.HasPartSwapData = !text.empty();
    component.PartSwapDataModified = text != component.InitialPartSwapData;
}

void SetPairSwapData(TSwapComponent& component, const std::string& text) {
    component.PairSwapData = text;
    component.HasPairSwapData = !text.empty();
    component.PairSwapDataModified = text != component.InitialPairSwapData;
}

void RecomputeSwapDataFlags(TSwapComponent& component) {
    // Passing the current text to its own setter recomputes only the flags.
    SetPinSwapData(component, component.PinSwapData);
    SetPartSwapData(component, component.PartSwapData);
    SetPairSwapData(component, component.PairSwapData);
}

void WriteComponentSwapData(const TSwapComponent& component) {
    host::IComponent* sch = component.SchComponent;
    if (sch == nullptr) return;
    const int count = sch->DM_SubPartCount();
    for (int i = 0; i < count; ++i) {
        host::IPart* part = sch->DM_SubParts(i);
        if (part == nullptr) continue;
        auto* object = dynamic_cast<host::ISch_Component*>(part->DM_SchObject());
        if (object == nullptr) continue;
        if (component.PinSwapDataModified) ApplyPinSwapData(object, component.PinSwapData);
        if (component.PartSwapDataModified) ApplyPartSwapData(object, component.PartSwapData);
        if (component.PairSwapDataModified) ApplyPairSwapData(object, component.PairSwapData);
        // Runs for each schematic sub-part even when no text was modified.
        MarkDocumentModified(object);
    }
}

}  // namespace tessaro
