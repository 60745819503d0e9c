/*
 * Reads S-expressions by recursive descent, recording each node's byte span, and provides query
 * helpers on the resulting tree plus helpers for writing atoms back out. Parser walks the text
 * with a single cursor, pos_. Document requires exactly one top-level list. List dispatches on the
 * next character to a nested List, String or Symbol, and each of these sets begin before consuming
 * and end after. Every error is an SExprError carrying the offset where the offending construct
 * began.
 */
#include "kicad/board/SExpr.h"

#include <cctype>

namespace kicad {

// The offset is both stored and put into the message, so what() reads like "byte 12: expected
// '('".
SExprError::SExprError(std::size_t offset, const std::string& reason)
    : std::runtime_error("byte " + std::to_string(offset) + ": " + reason), offset_(offset) {}

std::string_view SNode::Head() const {
    if (!IsList() || items.empty() || items[0].kind != Kind::Symbol) return {};
    return items[0].text;
}

// Scans only direct children. The returned pointer refers into items, so it stays usable only
// while this node's items are left unchanged.
const SNode* SNode::Find(std::string_view head) const {
    for (const SNode& item : items)
        if (item.IsList() && item.Head() == head) return &item;
    return nullptr;
}

std::vector<const SNode*> SNode::FindAll(std::string_view head) const {
    std::vector<const SNode*> found;
    for (const SNode& item : items)
        if (item.IsList() && item.Head() == head) found.push_back(&item);
    return found;
}

// Index 0 is the head itself, so Atom(1) is the first argument. An out-of-range index and a nested
// list both give an empty view, which callers cannot tell apart from an empty string atom.
std::string_view SNode::Atom(std::size_t index) const {
    if (index >= items.size() || !items[index].IsAtom()) return {};
    return items[index].text;
}

bool SNode::IsSymbolAt(std::size_t index) const {
    return index < items.size() && items[index].kind == Kind::Symbol;
}

namespace {

// Only ASCII whitespace is tested, without std::isspace, so the locale plays no part.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A double quote ends a symbol, so ab"c" reads as the symbol ab followed by the string c.
bool EndsSymbol(char c) {
    return IsSpace(c) || c == '(' || c == ')' || c == '"';
}

class Parser {
  public:
    Parser(std::string_view text, std::size_t maxDepth) : text_(text), maxDepth_(maxDepth) {}

    // Whitespace before and after the root is allowed. Anything else after the root's closing
    // parenthesis, including a second list, is an error.
    SNode Document() {
        SkipSpace();
        if (pos_ >= text_.size() || text_[pos_] != '(') throw SExprError(pos_, "expected '('");
        // The root counts as depth 1, so with maxDepth 200 a list nested 200 levels deep is
        // accepted and a 201st level throws.
        SNode root = List(1);
        SkipSpace();
        if (pos_ != text_.size()) throw SExprError(pos_, "text after the closing ')'");
        return root;
    }

  private:
    void SkipSpace() {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    }

    SNode List(std::size_t depth) {
        // The check runs before '(' is consumed, so the error offset points at the list that nests
        // too deep.
        if (depth > maxDepth_) throw SExprError(pos_, "lists nest too deep");
        SNode node;
        node.kind = SNode::Kind::List;
        // pos_ stands on '(' here; begin records it and the post-increment steps past it.
        node.begin = pos_++;
        for (;;) {
            SkipSpace();
            if (pos_ >= text_.size()) throw SExprError(node.begin, "'(' is never closed");
            const char c = text_[pos_];
            if (c == ')') {
                // end is one past ')', so text.substr(begin, end - begin) reproduces the list
                // verbatim.
                node.end = ++pos_;
                return node;
            }
            if (c == '(')
                node.items.push_back(List(depth + 1));
            else if (c == '"')
                node.items.push_back(String());
            else
                node.items.push_back(Symbol());
        }
    }

    SNode String() {
        SNode node;
        node.kind = SNode::Kind::String;
        node.begin = pos_++;
        for (;;) {
            // The error offset is the opening quote, not the point where the text ran out.
            if (pos_ >= text_.size()) throw SExprError(node.begin, "a string is never closed");
            const char c = text_[pos_++];
            if (c == '"') break;
            if (c != '\\') {
                node.text += c;
                continue;
            }
            // A backslash as the last byte of the text leaves the string unclosed.
            if (pos_ >= text_.size()) throw SExprError(node.begin, "a string is never closed");
            const char escaped = text_[pos_++];
            switch (escaped) {
                case 'n':
                    node.text += '\n';
                    break;
                case 't':
                    node.text += '\t';
                    break;
                case 'r':
                    node.text += '\r';
                    break;
                default:
                    node.text += escaped;
                    break;  // \" \\ and anything else as itself
            }
        }
        node.end = pos_;
        return node;
    }

    // This is reached only when the current byte is not space, '(', ')' or '"', so at least one
    // byte is consumed and the loop in List always advances.
    SNode Symbol() {
        SNode node;
        node.kind = SNode::Kind::Symbol;
        node.begin = pos_;
        while (pos_ < text_.size() && !EndsSymbol(text_[pos_])) ++pos_;
        node.end = pos_;
        node.text = std::string(text_.substr(node.begin, node.end - node.begin));
        return node;
    }

    std::string_view text_;
    std::size_t maxDepth_;
    std::size_t pos_ = 0;
};

}  // namespace

SNode ParseSExpr(std::string_view text, std::size_t maxDepth) {
    return Parser(text, maxDepth).Document();
}

// Only quote, backslash and newline are escaped. For the text say "hi" the output is "say \"hi\"",
// which String reads back as the same text.
std::string QuotedAtom(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// Rejects an empty text and any byte that would end a symbol, any backslash, and any byte
// std::isprint rejects. Such a text has to be written with QuotedAtom.
bool IsPlainSymbol(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (EndsSymbol(c) || c == '\\' || !std::isprint(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

}  // namespace kicad
