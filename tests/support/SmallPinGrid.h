// A small pin table and the banded grid over it, laid out as the configuration forms lay
// theirs out: for the toolkit's grid and grid-layout tests.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/BandedGrid.h"
#include "ui/MemTable.h"

namespace tessaro::test {

// One row of the pin table. Bank and io default to 0 and false, so a pin given only by designator
// and name still posts a value for every field that Add writes.
struct SmallPin {
    std::string designator;
    std::string name;
    std::string group;
    std::int64_t bank = 0;
    bool io = false;
};

// The colour given to the two read-only Pin Status columns.
inline constexpr std::uint32_t LightGrey = 16119285;

class SmallPinGrid {
  public:
    // Setup runs in a fixed order: fields, then bands, then the columns that refer to those bands,
    // then the key field, and only then the rows. Row and ShownKeys look rows up by designator
    // through the key field.
    explicit SmallPinGrid(const std::vector<SmallPin>& pins = {}) {
        table.AddField("Designator", ui::FieldType::Text);
        table.AddField("PinName", ui::FieldType::Text, 12);
        table.AddField("PinGroup", ui::FieldType::Text, 5);
        table.AddField("Bank", ui::FieldType::Integer);
        table.AddField("IOPin", ui::FieldType::Boolean);
        table.AddField("Standard", ui::FieldType::Text);
        // AddBand returns the band's index, and each column names its band by that index.
        const int status = grid.AddBand("Pin Status");
        const int swap = grid.AddBand("Swap Data");
        const int fpga = grid.AddBand("FPGA Attributes");
        // Only a colour is set on the two Pin Status columns. The other four columns are made
        // editable, and Pin Group and IO Bank # are also right-aligned.
        Column("ColDesignator", "Designator", "Designator", status).colour = LightGrey;
        Column("ColName", "Pin Name", "PinName", status).colour = LightGrey;
        auto& group = Column("ColGroup", "Pin Group", "PinGroup", swap);
        group.editable = true;
        group.alignment = ui::Alignment::Right;
        auto& bank = Column("ColBank", "IO Bank #", "Bank", fpga);
        bank.editable = true;
        bank.alignment = ui::Alignment::Right;
        auto& standard = Column("ColStandard", "IO Standard", "Standard", fpga);
        standard.editable = true;
        standard.pickList = {"LVCMOS33", "LVDS"};
        auto& io = Column("ColIO", "IO Pin", "IOPin", fpga);
        io.editable = true;
        io.check = true;
        grid.SetKeyField("Designator");
        for (const SmallPin& pin : pins) Add(pin);
    }

    // Returns the grid's own column, not the local copy, so the constructor can set the remaining
    // attributes in place.
    ui::GridColumn& Column(const std::string& name, const std::string& caption,
                           const std::string& field, int band) {
        ui::GridColumn column;
        column.name = name;
        column.caption = caption;
        column.field = field;
        column.band = band;
        return grid.AddColumn(std::move(column));
    }

    // Standard is never written here. Post commits the appended record, and Current then gives
    // that record's id.
    ui::RecordId Add(const SmallPin& pin) {
        table.Append();
        table.Set("Designator", pin.designator);
        table.Set("PinName", pin.name);
        table.Set("PinGroup", pin.group);
        table.Set("Bank", pin.bank);
        table.Set("IOPin", pin.io);
        table.Post();
        return table.Current();
    }

    ui::RowId Row(const std::string& key) const {
        auto row = grid.FindRow(key);
        // Throws when the grid has no row for the key, naming the key in the message, so a test
        // fails on the missing designator instead of dereferencing an empty result.
        if (!row) throw std::out_of_range("no row " + key);
        return *row;
    }

    // The keys of the data rows shown, in order.
    std::vector<std::string> ShownKeys() const {
        std::vector<std::string> keys;
        // Group rows and hidden rows are skipped.
        for (const ui::ShownRow& row : grid.Rows())
            if (!row.group && !row.hidden) keys.push_back(grid.Key(row.id));
        return keys;
    }

    ui::MemTable table;
    // The grid is declared after the table, so members built in declaration order give it an
    // existing table to bind to.
    ui::BandedGrid grid{"PinGrid", table};
};

// An action addressed to a control, split as the form's parser splits it.
inline ui::Action ActionOn(const std::string& control, const std::string& verb,
                           std::vector<std::string> args) {
    // Verb, control and each argument are joined by single spaces. For example, ("ColBank",
    // "Edit", {"3"}) gives "Edit ColBank 3".
    std::string text = verb + " " + control;
    for (const std::string& arg : args) text += " " + arg;
    return {text, verb, control, std::move(args)};
}

}  // namespace tessaro::test
