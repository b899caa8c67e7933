// Evaluating compiled expressions.
#include "platform/expression/Expression.h"

#include <unordered_set>

#include "platform/expression/ExpressionOperations.h"

namespace kv {

namespace {

// Walks the tree recursively from a node index. It holds only references, so the tree and the
// bindings must outlive it.
class Evaluator {
public:
  Evaluator(const Expression::Tree& tree, const Bindings& bindings) : tree_(tree), bindings_(bindings) {}

  Value evaluate(std::uint32_t index) const {
    const ExpressionNode& node = tree_.nodes[index];
    switch (node.kind) {
      case ExpressionNode::Kind::Literal: return node.literal;
      case ExpressionNode::Kind::Name: return nameValue(node);
      case ExpressionNode::Kind::Unary: return expression_ops::applyUnary(node.op, evaluate(operandOf(node, 0)));
      case ExpressionNode::Kind::Binary: {
        // C++ leaves the order of function arguments open; the separate variable makes the left
        // operand, and any getter in it, run first.
        Value left = evaluate(operandOf(node, 0));
        return expression_ops::applyBinary(node.op, left, evaluate(operandOf(node, 1)));
      }
      case ExpressionNode::Kind::Call: return call(node);
    }
    return Value();
  }

private:
  std::uint32_t operandOf(const ExpressionNode& node, std::size_t i) const {
    // Two steps: with firstOperand 4 and i 1, operands[5] holds the index of the wanted node in
    // nodes.
    return tree_.operands[node.firstOperand + i];
  }

  Value nameValue(const ExpressionNode& node) const {
    // Looked up on each evaluation, so one compiled tree works with different bindings.
    const Binding* binding = bindings_.findUpper(node.upperName);
    if (!binding) throw ExpressionError(ExpressionErrorCode::UnboundName, "Unbound name: " + node.text, node.position);
    return binding->value();
  }

  Value call(const ExpressionNode& node) const {
    std::vector<Value> arguments;
    arguments.reserve(node.operandCount);
    for (std::uint32_t i = 0; i < node.operandCount; ++i) arguments.push_back(evaluate(operandOf(node, i)));
    return expression_ops::callFunction(node.function, arguments);
  }

  const Expression::Tree& tree_;
  const Bindings& bindings_;
};

}  // namespace

Value Expression::evaluate(const Bindings& bindings) const {
  try {
    // An ExpressionError from inside passes through unchanged. An overflow is converted, because
    // callers such as EVALUATE catch only ExpressionError; its position stays 0.
    return Evaluator(*tree_, bindings).evaluate(tree_->root);
  } catch (const DecimalOverflow& overflow) {
    throw ExpressionError(ExpressionErrorCode::Evaluation, std::string("Number too large: ") + overflow.what());
  }
}

const std::string& Expression::text() const { return tree_->text; }

const ExpressionNode& Expression::root() const { return tree_->nodes[tree_->root]; }

// The index must be below node.operandCount, since it is not checked and the operands of all nodes
// share one table.
const ExpressionNode& Expression::operand(const ExpressionNode& node, std::size_t index) const {
  return tree_->nodes[tree_->operands[node.firstOperand + index]];
}

std::vector<std::string> Expression::names() const {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const ExpressionNode& node : tree_->nodes) {
    // Duplicates are judged by the upper-case name: "ARC:Name" and "arc:name" give one entry,
    // spelled as in the node stored first.
    if (node.kind == ExpressionNode::Kind::Name && seen.insert(node.upperName).second) names.push_back(node.text);
  }
  return names;
}

// Only looks names up and reads no values, so no getter runs. "First" means first in node storage
// order.
std::string Expression::firstUnboundName(const Bindings& bindings) const {
  for (const ExpressionNode& node : tree_->nodes) {
    if (node.kind == ExpressionNode::Kind::Name && !bindings.findUpper(node.upperName)) return node.text;
  }
  return {};
}

}  // namespace kv
