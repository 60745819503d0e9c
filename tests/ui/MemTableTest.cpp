// The in-memory table: typed fields with their sizes, the edit buffer, the current record
// and the record filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/MemTable.h"

namespace tessaro::test {
namespace {

// The fixture gives every test the same four fields: Name is text of at most 4 characters, while
// Count, On and Object are given no size.
class MemTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        table.AddField("Name", ui::FieldType::Text, 4);
        table.AddField("Count", ui::FieldType::Integer);
        table.AddField("On", ui::FieldType::Boolean);
        table.AddField("Object", ui::FieldType::Data);
    }
    // Relies on Post leaving the cursor on the record just appended, so Current() afterwards
    // yields that record's id.
    ui::RecordId Add(const std::string& name, std::int64_t count) {
        table.Append();
        table.Set("Name", name);
        table.Set("Count", count);
        table.Post();
        return table.Current();
    }
    // Reads each record's Name as text and keeps the order of the ids passed in.
    std::vector<std::string> Names(const std::vector<ui::RecordId>& ids) const {
        std::vector<std::string> names;
        for (auto id : ids) names.push_back(table.Text(id, "Name"));
        return names;
    }
    ui::MemTable table;
};

TEST_F(MemTableTest, PostedRecordsKeepTheirOrderAndShowTheirValuesAsText) {
    const auto a = Add("A", 7);
    int pin = 0;
    table.Append();
    table.Set("Name", std::string("B"));
    table.Set("On", true);
    // A Data field stores a std::any; here it holds an int pointer, which Data<int*> hands back
    // unchanged.
    table.Set("Object", std::any(&pin));
    table.Post();
    const auto b = table.Current();
    EXPECT_EQ(Names(table.Records()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(table.Text(a, "Count"), "7");
    EXPECT_EQ(table.Text(a, "On"), "");  // never set
    EXPECT_EQ(table.Text(b, "On"), "True");
    EXPECT_EQ(table.Data<int*>(b, "Object"), &pin);
    // An Object field that was never set reads back as a null pointer rather than throwing.
    EXPECT_EQ(table.Data<int*>(a, "Object"), nullptr);
}

TEST_F(MemTableTest, TextsLongerThanTheFieldAreRefusedNotCut) {
    table.Append();
    // The size is inclusive: four characters fit a size-4 field, and Check returns an empty
    // message for an accepted value.
    EXPECT_EQ(table.Check("Name", std::string("ABCD")), "");
    EXPECT_EQ(table.Check("Name", std::string("ABCDE")),
              "value too long (5 characters, at most 4)");
    // Set refuses the same value that Check rejects and throws, instead of shortening the text.
    EXPECT_THROW(table.Set("Name", std::string("ABCDE")), ui::FieldRefused);
    // Count is an Integer field, so a text value is refused even though it is short.
    EXPECT_THROW(table.Set("Count", std::string("1")), ui::FieldRefused);
    table.Set("Name", std::string("ABCD"));
    table.Post();
    EXPECT_EQ(table.Text(table.Current(), "Name"), "ABCD");
}

TEST_F(MemTableTest, CancelledEditsLeaveTheRecordAsItWas) {
    const auto a = Add("A", 1);
    table.Edit();
    table.Set("Name", std::string("Z"));
    EXPECT_EQ(table.Text(a, "Name"), "Z");  // the buffer shows while editing
    table.Cancel();
    EXPECT_EQ(table.Text(a, "Name"), "A");
    // Cancelling an Append discards the new record: only A remains.
    table.Append();
    table.Cancel();
    EXPECT_EQ(table.Records().size(), 1u);
}

TEST_F(MemTableTest, DeletingMovesTheCursorToTheNextRecordOrTheLast) {
    const auto a = Add("A", 1);
    const auto b = Add("B", 2);
    const auto c = Add("C", 3);
    // With records A, B, C, deleting the middle one moves the cursor to C, the next record.
    table.SetCurrent(b);
    table.Delete();
    EXPECT_EQ(table.Current(), c);
    // C was last, so the cursor falls back to A, now the last record.
    table.Delete();
    EXPECT_EQ(table.Current(), a);
    EXPECT_FALSE(table.Contains(b));
    // The id of a deleted record is no longer valid: Get throws instead of returning a stale
    // value.
    EXPECT_THROW(table.Get(b, "Name"), std::out_of_range);
    table.Delete();
    EXPECT_TRUE(table.Empty());
    // Current on an empty table throws instead of returning an id.
    EXPECT_THROW(table.Current(), std::logic_error);
}

TEST_F(MemTableTest, FilterIsAskedOnPostAndWhenRefilteredOnDemand) {
    std::int64_t least = 2;
    Add("A", 1);
    const auto b = Add("B", 2);
    // SetFilter judges the records already present right away: A (Count 1) is hidden at once.
    table.SetFilter([&](const ui::MemTable& t, ui::RecordId id) {
        // Every record here gets Count through Add or Set, so the variant holds an int64.
        return std::get<std::int64_t>(t.Get(id, "Count")) >= least;
    });
    EXPECT_EQ(Names(table.VisibleRecords()), std::vector<std::string>{"B"});
    // Each Post asks the filter: C (5) passes and D (0) is hidden.
    Add("C", 5);
    Add("D", 0);
    EXPECT_EQ(Names(table.VisibleRecords()), (std::vector<std::string>{"B", "C"}));

    table.SetCurrent(b);
    table.Edit();
    table.Set("Count", std::int64_t{0});
    // Posting an edit asks the filter again, so B, now 0, drops out.
    table.Post();
    EXPECT_FALSE(table.Accepted(b));

    least = 0;  // the filter's own state changed: nothing moves until refiltered
    EXPECT_EQ(Names(table.VisibleRecords()), std::vector<std::string>{"C"});
    // Refilter asks the filter about every record again; with least at 0, all four pass.
    table.Refilter();
    EXPECT_EQ(Names(table.VisibleRecords()), (std::vector<std::string>{"A", "B", "C", "D"}));
    // The filter only limits VisibleRecords: Records still lists all four.
    EXPECT_EQ(table.Records().size(), 4u);
}

TEST_F(MemTableTest, FieldsAreFixedOnceRecordsExist) {
    Add("A", 1);
    // Once a record exists, AddField throws logic_error for any name, whether new or already in
    // use.
    EXPECT_THROW(table.AddField("Late", ui::FieldType::Text), std::logic_error);
    EXPECT_THROW(table.AddField("Name", ui::FieldType::Text), std::logic_error);
    // Asking the type of an unknown field throws out_of_range.
    EXPECT_THROW(table.TypeOf("Missing"), std::out_of_range);
}

}  // namespace
}  // namespace tessaro::test
