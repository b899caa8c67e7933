// Compiling expression texts and sort orders into trees.
#include <algorithm>
#include <optional>

#include "platform/expression/Expression.h"
#include "platform/expression/ExpressionOperations.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

// Deep nesting and very long operator chains would make evaluation recurse
// without bound; no filter or form of the system comes near these limits.
constexpr int kMaxNesting = 200;
// Catches what the nesting count cannot see: in 1+1+1... nothing nests, but each operator takes
// the tree so far as its left operand and adds a level. A leaf has height 1, so 999 chained
// operators pass and the 1000th fails.
constexpr std::uint32_t kMaxTreeHeight = 1000;

// AND, OR and NOT have no tokens of their own; they arrive as Name and are told apart by
// isKeyword.
enum class Token : std::uint8_t {
  End, Number, Text, Name, Open, Close, Comma,
  Plus, Minus, Star, Slash, Percent, Ampersand, Tilde,
  Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual,
};

// The default token is End, so the lexer can return an untouched lexeme once the text is used up.
struct Lexeme {
  Token token = Token::End;
  std::size_t start = 0;  // 0-based
  std::string text;       // Name: as written; Text: the value without quotes
  Value number;
};

// Takes a 0-based position and makes it 1-based both in the message and in the error object, so
// callers must not add 1 themselves.
[[noreturn]] void syntaxError(std::size_t start, const std::string& detail) {
  throw ExpressionError(ExpressionErrorCode::Syntax,
                        "Syntax error at position " + std::to_string(start + 1) + ": " + detail, start + 1);
}

// Plain ASCII ranges, independent of the locale: an accented letter outside quotes is an
// unexpected character.
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// A colon can continue a name but not begin one, so CUS:Name is a single token.
bool isNameChar(char c) { return isLetter(c) || isDigit(c) || c == ':'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Positions in messages count from the start of `text`, moved on by
// `offset` when the text is one part of a longer one (a sort term).
class Lexer {
public:
  // Keeps a view, not a copy, so the text must outlive the lexer.
  Lexer(std::string_view text, std::size_t offset) : text_(text), offset_(offset) {}

  // Each call returns one token and leaves at_ just behind it. At the end of the text at_ stays
  // put, and every further call gives End again.
  Lexeme next() {
    while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
    Lexeme lexeme;
    lexeme.start = at_;
    if (at_ >= text_.size()) return lexeme;
    char c = text_[at_];
    // .5 is a number, while a point without a digit after it goes on to symbol() and is refused.
    if (isDigit(c) || (c == '.' && at_ + 1 < text_.size() && isDigit(text_[at_ + 1]))) return number(lexeme);
    if (c == '\'') return quoted(lexeme);
    if (isLetter(c)) return name(lexeme);
    return symbol(lexeme, c);
  }

private:
  Lexeme number(Lexeme lexeme) {
    std::size_t end = at_;
    while (end < text_.size() && isDigit(text_[end])) ++end;
    // The digits after the point may be missing: 5. is accepted.
    if (end < text_.size() && text_[end] == '.') {
      ++end;
      while (end < text_.size() && isDigit(text_[end])) ++end;
    }
    // Refuses 12abc and 1.2.3 at the offending character instead of splitting them into two
    // tokens.
    if (end < text_.size() && (isLetter(text_[end]) || text_[end] == '.'))
      fail(end, "unexpected '" + std::string(1, text_[end]) + "' after a number");
    std::optional<Decimal> value;
    // parse can fail by throwing or by returning nothing; both end in the same message at the
    // start of the number.
    try {
      value = Decimal::parse(text_.substr(at_, end - at_));
    } catch (const DecimalOverflow&) {
      value.reset();
    }
    if (!value) fail(at_, "number too large");
    lexeme.token = Token::Number;
    lexeme.number = Value(*value);
    at_ = end;
    return lexeme;
  }

  // A doubled quote stands for one quote. For 'it''s' the loop appends it, sees two quotes, adds
  // one, continues behind the second and appends s. Two quotes alone give an empty text.
  Lexeme quoted(Lexeme lexeme) {
    std::size_t at = at_ + 1;
    for (;;) {
      std::size_t quote = text_.find('\'', at);
      // Points at the opening quote, since the end of the text would not show which one was left
      // open.
      if (quote == std::string_view::npos) fail(at_, "text without its closing quote");
      lexeme.text.append(text_.substr(at, quote - at));
      if (quote + 1 < text_.size() && text_[quote + 1] == '\'') {
        lexeme.text += '\'';
        at = quote + 2;
        continue;
      }
      at_ = quote + 1;
      lexeme.token = Token::Text;
      return lexeme;
    }
  }

  Lexeme name(Lexeme lexeme) {
    std::size_t end = at_;
    while (end < text_.size() && isNameChar(text_[end])) ++end;
    lexeme.token = Token::Name;
    // The spelling is kept for messages; upper case is applied later, where keywords, functions
    // and bindings are looked up.
    lexeme.text = std::string(text_.substr(at_, end - at_));
    at_ = end;
    return lexeme;
  }

  // Looks at the character behind at_, so it must be asked before at_ moves on.
  bool follows(char c) const { return at_ + 1 < text_.size() && text_[at_ + 1] == c; }

  Lexeme symbol(Lexeme lexeme, char c) {
    std::size_t width = 1;
    switch (c) {
      case '(': lexeme.token = Token::Open; break;
      case ')': lexeme.token = Token::Close; break;
      case ',': lexeme.token = Token::Comma; break;
      case '+': lexeme.token = Token::Plus; break;
      case '-': lexeme.token = Token::Minus; break;
      case '*': lexeme.token = Token::Star; break;
      case '/': lexeme.token = Token::Slash; break;
      case '%': lexeme.token = Token::Percent; break;
      case '&': lexeme.token = Token::Ampersand; break;
      case '~': lexeme.token = Token::Tilde; break;
      case '=':
        // =< and => are accepted as other spellings of <= and >=. The two characters must touch: a
        // < = b gives two tokens and then a syntax error.
        lexeme.token = follows('<') ? Token::LessEqual : follows('>') ? Token::GreaterEqual : Token::Equal;
        break;
      case '<':
        lexeme.token = follows('>') ? Token::NotEqual : follows('=') ? Token::LessEqual : Token::Less;
        break;
      case '>': lexeme.token = follows('=') ? Token::GreaterEqual : Token::Greater; break;
      default: fail(at_, "unexpected character '" + std::string(1, c) + "'");
    }
    // These three tokens have only spellings of two characters, so the token alone tells the
    // width.
    if (lexeme.token == Token::LessEqual || lexeme.token == Token::GreaterEqual || lexeme.token == Token::NotEqual)
      width = 2;
    at_ += width;
    return lexeme;
  }

  [[noreturn]] void fail(std::size_t start, const std::string& detail) const { syntaxError(offset_ + start, detail); }

  std::string_view text_;
  std::size_t offset_;
  std::size_t at_ = 0;
};

// Keywords match in any case. A quoted 'AND' is a Text token and so never a keyword.
bool isKeyword(const Lexeme& lexeme, std::string_view upperWord) {
  return lexeme.token == Token::Name && UPPER(lexeme.text) == upperWord;
}

// An empty result means that no comparison starts here, which is what ends the loop in
// parseComparison.
std::optional<ExpressionOp> comparisonOf(Token token) {
  switch (token) {
    case Token::Equal: return ExpressionOp::Equal;
    case Token::NotEqual: return ExpressionOp::NotEqual;
    case Token::Less: return ExpressionOp::Less;
    case Token::LessEqual: return ExpressionOp::LessEqual;
    case Token::Greater: return ExpressionOp::Greater;
    case Token::GreaterEqual: return ExpressionOp::GreaterEqual;
    default: return std::nullopt;
  }
}

// NOT= is <>, NOT< is >=, NOT> is <=.
std::optional<ExpressionOp> negatedComparisonOf(Token token) {
  switch (token) {
    case Token::Equal: return ExpressionOp::NotEqual;
    case Token::Less: return ExpressionOp::GreaterEqual;
    case Token::LessEqual: return ExpressionOp::Greater;
    case Token::Greater: return ExpressionOp::LessEqual;
    case Token::GreaterEqual: return ExpressionOp::Less;
    // <> has no negated form, so a NOT<> b ends in a syntax error.
    default: return std::nullopt;
  }
}

// The token as the user wrote it, for messages.
std::string describe(const Lexeme& lexeme, std::string_view text) {
  // lexeme.start counts within `text`, so this must be the text the lexer read, without the offset
  // of a sort term.
  if (lexeme.token == Token::End) return "end of the expression";
  if (lexeme.token == Token::Text) return "the text '" + lexeme.text + "'";
  std::size_t end = lexeme.start + 1;
  while (end < text.size() && lexeme.token == Token::Name && isNameChar(text[end])) ++end;
  if (lexeme.token == Token::Number) {
    while (end < text.size() && (isDigit(text[end]) || text[end] == '.')) ++end;
  }
  if (lexeme.token == Token::NotEqual || lexeme.token == Token::LessEqual || lexeme.token == Token::GreaterEqual)
    end = lexeme.start + 2;
  return "'" + std::string(text.substr(lexeme.start, end - lexeme.start)) + "'";
}

// A recursive descent parser with one method for each level of binding, from parseOr, the loosest,
// to parsePrimary. Each method starts with current_ on the first token of its part, leaves it on
// the first token behind, and returns the index of the node it made. Operands are added before the
// node that uses them, so their indexes are always lower than its own.
class Parser {
public:
  Parser(std::string_view text, std::size_t offset) : text_(text), offset_(offset), lexer_(text, offset) {
    tree_ = std::make_shared<Expression::Tree>();
    // For a sort term this is only the term, and node positions count within it; positions in
    // syntax errors count within the whole sort text through the offset.
    tree_->text = std::string(text);
    // Loads the first token, which every parse method expects to find in current_. A bad first
    // token therefore throws from the constructor.
    advance();
  }

  std::shared_ptr<const Expression::Tree> parseWhole() {
    if (current_.token == Token::End) fail(current_.start, "empty expression");
    tree_->root = parseOr();
    // A complete expression followed by more, such as a b or a), is an error rather than being cut
    // short.
    if (current_.token != Token::End) unexpected();
    return tree_;
  }

private:
  [[noreturn]] void fail(std::size_t start, const std::string& detail) const { syntaxError(offset_ + start, detail); }

  // A token already peeked at is used first. Without the reset the same token would come back at
  // the next call.
  void advance() {
    current_ = lookahead_ ? std::move(*lookahead_) : lexer_.next();
    lookahead_.reset();
  }

  // Looks one token ahead, no further; repeated calls return the same token until advance() takes
  // it.
  const Lexeme& peek() {
    if (!lookahead_) lookahead_ = lexer_.next();
    return *lookahead_;
  }

  bool atNot() const { return current_.token == Token::Tilde || isKeyword(current_, "NOT"); }

  // The NOT or ~ of a comparison ("NOT=", "~<") rather than a negation.
  std::optional<ExpressionOp> notComparison() {
    if (!atNot()) return std::nullopt;
    // Works on tokens, so blanks between NOT and = do no harm.
    return negatedComparisonOf(peek().token);
  }

  // Appends a node, with its operands side by side in tree_->operands. For a+b*c the nodes are a
  // 0, b 1, c 2, * 3 and + 4; * owns operand entries 0 and 1, holding 1 and 2, and + owns entries
  // 2 and 3, holding 0 and 3. The position of the node must be set before the call, as the height
  // error uses it.
  std::uint32_t add(ExpressionNode node, const std::vector<std::uint32_t>& operands) {
    std::uint32_t height = 1;
    node.firstOperand = static_cast<std::uint32_t>(tree_->operands.size());
    node.operandCount = static_cast<std::uint32_t>(operands.size());
    for (std::uint32_t operand : operands) {
      tree_->operands.push_back(operand);
      height = std::max(height, heights_[operand] + 1);
    }
    if (height > kMaxTreeHeight) fail(node.position - 1, "expression too complex");
    tree_->nodes.push_back(std::move(node));
    // Kept in step with tree_->nodes, so one index serves both.
    heights_.push_back(height);
    return static_cast<std::uint32_t>(tree_->nodes.size() - 1);
  }

  std::uint32_t operatorNode(ExpressionNode::Kind kind, ExpressionOp op, std::size_t start,
                             const std::vector<std::uint32_t>& operands) {
    ExpressionNode node;
    node.kind = kind;
    node.op = op;
    // The position is that of the operator, not of its first operand.
    node.position = static_cast<std::uint32_t>(start + 1);
    return add(std::move(node), operands);
  }

  // Counts parentheses, calls and prefix operators: 200 levels pass and the next fails. Each
  // caller counts down again once its part is parsed; after an error the parser is abandoned, so
  // the count no longer matters.
  void enter() {
    if (++nesting_ > kMaxNesting) fail(current_.start, "expression nested too deeply");
  }

  std::uint32_t parseOr() {
    std::uint32_t left = parseAnd();
    while (isKeyword(current_, "OR")) {
      std::size_t start = current_.start;
      advance();
      // The new node becomes the left operand of the next one, so a OR b OR c groups as (a OR b)
      // OR c. The binary levels below group the same way.
      left = operatorNode(ExpressionNode::Kind::Binary, ExpressionOp::Or, start, {left, parseAnd()});
    }
    return left;
  }

  // Binds tighter than OR: a OR b AND c is a OR (b AND c).
  std::uint32_t parseAnd() {
    std::uint32_t left = parseNot();
    while (isKeyword(current_, "AND")) {
      std::size_t start = current_.start;
      advance();
      left = operatorNode(ExpressionNode::Kind::Binary, ExpressionOp::And, start, {left, parseNot()});
    }
    return left;
  }

  // A leading NOT covers a whole comparison: NOT a = b is NOT (a = b). Its operand is parsed at
  // this same level, which also allows NOT NOT a.
  std::uint32_t parseNot() {
    if (!atNot()) return parseComparison();
    enter();
    std::size_t start = current_.start;
    advance();
    std::uint32_t operand = parseNot();
    --nesting_;
    return operatorNode(ExpressionNode::Kind::Unary, ExpressionOp::Not, start, {operand});
  }

  std::uint32_t parseComparison() {
    std::uint32_t left = parseConcat();
    for (;;) {
      std::size_t start = current_.start;
      std::optional<ExpressionOp> op = comparisonOf(current_.token);
      if (op) {
        // One token for a plain comparison; the branch below moves twice, over the NOT and the
        // comparison sign behind it.
        advance();
      } else if ((op = notComparison())) {
        advance();
        advance();
      } else {
        return left;
      }
      // Comparisons chain to the left: a = b = c compares the 1 or 0 of a = b with c.
      left = operatorNode(ExpressionNode::Kind::Binary, *op, start, {left, parseConcat()});
    }
  }

  // Binds looser than + and -, so 'a' & 1 + 2 joins the text with 3.
  std::uint32_t parseConcat() {
    std::uint32_t left = parseAdditive();
    while (current_.token == Token::Ampersand) {
      std::size_t start = current_.start;
      advance();
      left = operatorNode(ExpressionNode::Kind::Binary, ExpressionOp::Concat, start, {left, parseAdditive()});
    }
    return left;
  }

  std::uint32_t parseAdditive() {
    std::uint32_t left = parseMultiplicative();
    while (current_.token == Token::Plus || current_.token == Token::Minus) {
      ExpressionOp op = current_.token == Token::Plus ? ExpressionOp::Add : ExpressionOp::Subtract;
      std::size_t start = current_.start;
      advance();
      left = operatorNode(ExpressionNode::Kind::Binary, op, start, {left, parseMultiplicative()});
    }
    return left;
  }

  // The three operators share one level and go from left to right: 12 / 2 * 3 is 18, not 2.
  std::uint32_t parseMultiplicative() {
    std::uint32_t left = parseUnary();
    for (;;) {
      ExpressionOp op;
      if (current_.token == Token::Star) {
        op = ExpressionOp::Multiply;
      } else if (current_.token == Token::Slash) {
        op = ExpressionOp::Divide;
      } else if (current_.token == Token::Percent) {
        op = ExpressionOp::Modulo;
      } else {
        return left;
      }
      std::size_t start = current_.start;
      advance();
      left = operatorNode(ExpressionNode::Kind::Binary, op, start, {left, parseUnary()});
    }
  }

  // Signs bind tighter than any binary operator: -2 * 3 is (-2) * 3.
  std::uint32_t parseUnary() {
    std::optional<ExpressionOp> op;
    if (current_.token == Token::Minus) op = ExpressionOp::Negate;
    if (current_.token == Token::Plus) op = ExpressionOp::Plus;
    // Reached for a NOT behind another operator, since parseNot takes a leading one. Here it
    // covers just the next operand: a = NOT b + c is a = ((NOT b) + c).
    if (atNot()) op = ExpressionOp::Not;
    if (!op) return parsePrimary();
    enter();
    std::size_t start = current_.start;
    advance();
    std::uint32_t operand = parseUnary();
    --nesting_;
    return operatorNode(ExpressionNode::Kind::Unary, *op, start, {operand});
  }

  std::uint32_t parsePrimary() {
    switch (current_.token) {
      case Token::Number:
      case Token::Text: return literal();
      // AND and OR cannot serve as names. NOT needs no check, as parseUnary has already taken it.
      case Token::Name: return isKeyword(current_, "AND") || isKeyword(current_, "OR") ? unexpected() : nameOrCall();
      case Token::Open: return parenthesized();
      default: return unexpected();
    }
  }

  // Never returns; the result type only lets it stand where a node index is expected.
  [[noreturn]] std::uint32_t unexpected() { fail(current_.start, "unexpected " + describe(current_, text_)); }

  std::uint32_t literal() {
    ExpressionNode node;
    node.kind = ExpressionNode::Kind::Literal;
    node.position = static_cast<std::uint32_t>(current_.start + 1);
    node.literal = current_.token == Token::Number ? current_.number : Value(current_.text);
    advance();
    return add(std::move(node), std::vector<std::uint32_t>());
  }

  std::uint32_t parenthesized() {
    enter();
    std::size_t open = current_.start;
    advance();
    std::uint32_t inner = parseOr();
    expectClose(open);
    --nesting_;
    // Parentheses leave no node of their own, since the shape of the tree already holds the
    // grouping.
    return inner;
  }

  void expectClose(std::size_t open) {
    if (current_.token != Token::Close) {
      // The offset is added by hand here because this position is part of the message text, which
      // fail() does not adjust.
      std::string detail = current_.token == Token::End
                               ? "missing ')' for the '(' at position " + std::to_string(offset_ + open + 1)
                               : "expected ')' but found " + describe(current_, text_);
      fail(current_.start, detail);
    }
    advance();
  }

  std::uint32_t nameOrCall() {
    Lexeme name = std::move(current_);
    advance();
    // Only an opening parenthesis makes a call, so TODAY without one is a plain name that has to
    // be bound.
    if (current_.token == Token::Open) return call(name);
    ExpressionNode node;
    node.kind = ExpressionNode::Kind::Name;
    node.position = static_cast<std::uint32_t>(name.start + 1);
    // Must come before the next line, which moves the text away.
    node.upperName = UPPER(name.text);
    node.text = std::move(name.text);
    return add(std::move(node), std::vector<std::uint32_t>());
  }

  std::uint32_t call(const Lexeme& name) {
    // Looked up before the arguments are parsed, so an unknown function is reported ahead of any
    // error inside its parentheses.
    const expression_ops::FunctionInfo* info = expression_ops::findFunction(UPPER(name.text));
    if (!info) fail(name.start, "unknown function " + name.text);
    enter();
    std::size_t open = current_.start;
    advance();
    std::vector<std::uint32_t> arguments;
    // Allows an empty list, as in TODAY(). After a comma an argument must follow, so LEFT(a,)
    // fails in parsePrimary.
    if (current_.token != Token::Close) {
      arguments.push_back(parseOr());
      while (current_.token == Token::Comma) {
        advance();
        arguments.push_back(parseOr());
      }
    }
    expectClose(open);
    --nesting_;
    int count = static_cast<int>(arguments.size());
    // Evaluation relies on this check: callFunction reads its arguments by index without counting
    // them. A negative maximum means no upper limit.
    if (count < info->minArguments || (info->maxArguments >= 0 && count > info->maxArguments))
      fail(name.start, "wrong number of arguments to " + std::string(info->name));
    ExpressionNode node;
    node.kind = ExpressionNode::Kind::Call;
    node.function = info->function;
    node.text = name.text;
    node.position = static_cast<std::uint32_t>(name.start + 1);
    return add(std::move(node), arguments);
  }

  std::string_view text_;
  std::size_t offset_;
  Lexer lexer_;
  Lexeme current_;
  std::optional<Lexeme> lookahead_;
  std::shared_ptr<Expression::Tree> tree_;
  // The height of the tree under each node, needed only while parsing and not kept with the
  // result.
  std::vector<std::uint32_t> heights_;
  int nesting_ = 0;
};

// The commas that separate sort terms: those outside parentheses and quotes.
std::vector<std::pair<std::size_t, std::size_t>> orderTermSpans(std::string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::size_t start = 0;
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A doubled quote flips the flag twice, so the comma in 'it''s, ok' still counts as quoted.
    if (c == '\'') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++depth;
    // A stray ) takes the depth below 0, after which commas no longer split; the parser then
    // reports the parenthesis within that term.
    if (c == ')') --depth;
    if (c == ',' && depth == 0) {
      spans.emplace_back(start, i);
      start = i + 1;
    }
  }
  // The last term has no comma behind it. After a closing comma, as in "a,", this adds an empty
  // span, which orderTerm refuses.
  spans.emplace_back(start, text.size());
  return spans;
}

OrderTerm orderTerm(std::string_view text, std::size_t offset) {
  std::size_t at = 0;
  while (at < text.size() && isBlank(text[at])) ++at;
  bool descending = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    // The first sign is the direction and not part of the expression: -x sorts by x descending,
    // --x sorts by -x descending.
    descending = text[at] == '-';
    ++at;
  }
  std::string_view rest = text.substr(at);
  while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
  if (rest.empty()) syntaxError(offset + at, "empty sort term");
  // The offset grows by the blanks and sign skipped. In "a, -b c" the second term starts at 2 and
  // skips 2 more, so the stray c, at index 2 of "b c", is reported at position 7.
  return OrderTerm{Expression(Parser(rest, offset + at).parseWhole()), descending};
}

}  // namespace

Expression Expression::compile(std::string_view text) { return Expression(Parser(text, 0).parseWhole()); }

// Name nodes are stored in reading order, so the first unbound name from the left is the one
// reported.
Expression Expression::compile(std::string_view text, const Bindings& bindings) {
  Expression expression = compile(text);
  for (const ExpressionNode& node : expression.tree_->nodes) {
    if (node.kind == ExpressionNode::Kind::Name && !bindings.findUpper(node.upperName))
      throw ExpressionError(ExpressionErrorCode::UnboundName, "Unbound name: " + node.text, node.position);
  }
  return expression;
}

std::vector<OrderTerm> ParseOrder(std::string_view text) {
  std::vector<OrderTerm> terms;
  // A blank text means no sorting and gives an empty list; an empty term among others is an error.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return terms;
  for (auto [start, end] : orderTermSpans(text)) terms.push_back(orderTerm(text.substr(start, end - start), start));
  return terms;
}

// The reverse of Lexer::quoted: it's becomes 'it''s' and is read back as it's. Other characters
// need no change, since the lexer takes them as they are.
std::string QuoteLiteral(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  quoted += '\'';
  return quoted;
}

}  // namespace kv
