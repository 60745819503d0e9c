// KiCad's files are S-expressions. This reads one into a tree that remembers, for every list
// and every atom, the byte range it came from, so a writer can replace one small span of the
// original text and leave every other byte as it was.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kicad {

class SExprError : public std::runtime_error {
  public:
    SExprError(std::size_t offset, const std::string& reason);
    std::size_t offset() const { return offset_; }

  private:
    std::size_t offset_;
};

struct SNode {
    enum class Kind { List, Symbol, String };
    Kind kind = Kind::List;
    // Symbol: its text; String: the text with escapes resolved; List: empty.
    std::string text;
    std::size_t begin = 0;  // offset of the first byte ('(' or the atom's first character)
    std::size_t end = 0;    // offset one past the last byte
    std::vector<SNode> items;

    bool IsList() const { return kind == Kind::List; }
    bool IsAtom() const { return kind != Kind::List; }
    // A list's first item when it is a symbol ("footprint" for `(footprint ...)`), else "".
    std::string_view Head() const;
    // The first / every direct child list with this head.
    const SNode* Find(std::string_view head) const;
    std::vector<const SNode*> FindAll(std::string_view head) const;
    // The atom at `index` (0 is the head) or "" when there is none or it is a list.
    std::string_view Atom(std::size_t index) const;
    // Whether the atom at `index` is a symbol (e.g. `(net 3 GND)` rather than `(net 3 "GND")`).
    bool IsSymbolAt(std::size_t index) const;
};

// The whole text as one list; raises SExprError at the first malformed byte. Lists nest at
// most `maxDepth` deep, so a hostile file cannot exhaust the stack.
SNode ParseSExpr(std::string_view text, std::size_t maxDepth = 200);

// A text written as KiCad writes a string atom: quoted, with '\' and '"' escaped.
std::string QuotedAtom(std::string_view text);
// Whether `text` may stand unquoted as a symbol.
bool IsPlainSymbol(std::string_view text);

}  // namespace kicad
