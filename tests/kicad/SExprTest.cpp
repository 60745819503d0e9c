/*
 * Tests the S-expression parser. Each node keeps the byte range of its own text. Quoted atoms are
 * unescaped and told apart from bare symbols. Broken or too deeply nested text throws SExprError
 * carrying an offset. The quoting helpers escape whatever a bare symbol cannot hold.
 */
#include "kicad/board/SExpr.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaro::test {
namespace {

TEST(SExpr, KeepsEveryListsAndAtomsByteRange) {
    const std::string text = "(kicad_pcb (net 3 \"A\\\"B\") (net 4 /x/y))";
    const kicad::SNode root = kicad::ParseSExpr(text);
    const auto nets = root.FindAll("net");
    ASSERT_EQ(nets.size(), 2u);
    // begin and end are offsets into the original text with end exclusive, so substr(begin, end -
    // begin) gives the list back exactly, including its quotes and backslash.
    EXPECT_EQ(text.substr(nets[0]->begin, nets[0]->end - nets[0]->begin), "(net 3 \"A\\\"B\")");
    // Item 2 is the third item, after the head symbol and the number, and comes back with its
    // escape removed.
    EXPECT_EQ(nets[0]->Atom(2), "A\"B");
    EXPECT_FALSE(nets[0]->IsSymbolAt(2));
    EXPECT_EQ(nets[1]->Atom(2), "/x/y");
    EXPECT_TRUE(nets[1]->IsSymbolAt(2));
    const kicad::SNode& name = nets[1]->items[2];
    EXPECT_EQ(text.substr(name.begin, name.end - name.begin), "/x/y");
}

TEST(SExpr, RefusesBrokenTextWithItsOffset) {
    EXPECT_THROW(kicad::ParseSExpr("(a (b \"open)"), kicad::SExprError);
    EXPECT_THROW(kicad::ParseSExpr("(a (b)"), kicad::SExprError);
    EXPECT_THROW(kicad::ParseSExpr("(a) b"), kicad::SExprError);
    try {
        kicad::ParseSExpr("(a (b)");
    } catch (const kicad::SExprError& error) {
        // The offset points at the list left open, here the outer one at 0, not at the end of the
        // text where the missing parenthesis was noticed.
        EXPECT_EQ(error.offset(), 0u);
    }
}

TEST(SExpr, RefusesNestingDeeperThanItsLimit) {
    // 500 levels exceed the default depth limit, while the same text passes once the limit is
    // raised to 600.
    const std::string deep = std::string(500, '(') + std::string(500, ')');
    EXPECT_THROW(kicad::ParseSExpr(deep), kicad::SExprError);
    EXPECT_NO_THROW(kicad::ParseSExpr(deep, 600));
}

TEST(SExpr, QuotesWhatCannotStandAsASymbol) {
    EXPECT_EQ(kicad::QuotedAtom("A\"B\\C"), "\"A\\\"B\\\\C\"");
    EXPECT_TRUE(kicad::IsPlainSymbol("/bus/D0"));
    EXPECT_FALSE(kicad::IsPlainSymbol("A B"));
    EXPECT_FALSE(kicad::IsPlainSymbol("(x)"));
    EXPECT_FALSE(kicad::IsPlainSymbol(""));
}

}  // namespace
}  // namespace tessaro::test
