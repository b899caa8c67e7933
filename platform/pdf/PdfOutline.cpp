#include <functional>

#include "platform/pdf/PdfDocumentImpl.h"

namespace kv::pdf {

namespace {

struct OutlineNode {
  const OutlineItem* item = nullptr;
  std::vector<std::size_t> children;
};

// Nodes of the tree the levels describe: node 0 is the root; an item one or
// more levels deeper than the item before becomes its child, an item at the
// same level its sibling, a shallower item goes back up to its ancestors'
// level (and to the top when it is shallower than all of them).
std::vector<OutlineNode> treeOf(const std::vector<OutlineItem>& items) {
  std::vector<OutlineNode> nodes(1);
  std::vector<std::pair<int, std::size_t>> open;  // (level, node) from the top down
  for (const OutlineItem& item : items) {
    int level = std::abs(item.level);
    while (!open.empty() && open.back().first >= level) open.pop_back();
    std::size_t parent = open.empty() ? 0 : open.back().second;
    nodes.push_back({&item, {}});
    nodes[parent].children.push_back(nodes.size() - 1);
    open.emplace_back(level, nodes.size() - 1);
  }
  return nodes;
}

// The number of items a viewer shows under a node when it is open.
int visibleBelow(const std::vector<OutlineNode>& nodes, std::size_t node) {
  int count = 0;
  for (std::size_t child : nodes[node].children) {
    ++count;
    if (nodes[child].item->open) count += visibleBelow(nodes, child);
  }
  return count;
}

int allBelow(const std::vector<OutlineNode>& nodes, std::size_t node) {
  int count = 0;
  for (std::size_t child : nodes[node].children) count += 1 + allBelow(nodes, child);
  return count;
}

}  // namespace

QPDFObjectHandle DestinationArray(QPDF& qpdf, const Destination& d) {
  std::vector<QPDFObjectHandle> pages = qpdf.getAllPages();
  QPDFObjectHandle array = QPDFObjectHandle::newArray();
  array.appendItem(pages[static_cast<std::size_t>(d.page)]);
  auto number = [](double value) { return QPDFObjectHandle::newReal(value, 2); };
  auto name = [](const char* text) { return QPDFObjectHandle::newName(text); };
  switch (d.fit) {
    case Fit::XYZ:
      array.appendItem(name("/XYZ"));
      array.appendItem(number(d.left));
      array.appendItem(number(d.top));
      array.appendItem(number(d.zoom));
      break;
    case Fit::Fit: array.appendItem(name("/Fit")); break;
    case Fit::FitH:
      array.appendItem(name("/FitH"));
      array.appendItem(number(d.top));
      break;
    case Fit::FitV:
      array.appendItem(name("/FitV"));
      array.appendItem(number(d.left));
      break;
    case Fit::FitR:
      array.appendItem(name("/FitR"));
      for (double v : {d.left, d.bottom, d.right, d.top}) array.appendItem(number(v));
      break;
    case Fit::FitB: array.appendItem(name("/FitB")); break;
    case Fit::FitBH:
      array.appendItem(name("/FitBH"));
      array.appendItem(number(d.top));
      break;
    case Fit::FitBV:
      array.appendItem(name("/FitBV"));
      array.appendItem(number(d.left));
      break;
  }
  return array;
}

Status PdfDocument::setOutline(const std::vector<OutlineItem>& items) {
  QPDF& qpdf = *impl_->qpdf;
  QPDFObjectHandle root = qpdf.getRoot();
  if (items.empty()) {
    root.removeKey("/Outlines");
    return status::Ok;
  }
  int pages = pageCount();
  std::vector<OutlineNode> nodes = treeOf(items);
  std::vector<QPDFObjectHandle> objects(nodes.size());
  for (QPDFObjectHandle& object : objects) object = qpdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
  objects[0].replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));

  std::function<void(std::size_t)> link = [&](std::size_t node) {
    const std::vector<std::size_t>& children = nodes[node].children;
    if (children.empty()) return;
    objects[node].replaceKey("/First", objects[children.front()]);
    objects[node].replaceKey("/Last", objects[children.back()]);
    for (std::size_t i = 0; i < children.size(); ++i) {
      QPDFObjectHandle child = objects[children[i]];
      const OutlineItem& item = *nodes[children[i]].item;
      child.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(item.title));
      child.replaceKey("/Parent", objects[node]);
      if (i > 0) child.replaceKey("/Prev", objects[children[i - 1]]);
      if (i + 1 < children.size()) child.replaceKey("/Next", objects[children[i + 1]]);
      // A bookmark whose page is not in the document shows without a target.
      if (item.destination.page >= 0 && item.destination.page < pages) {
        child.replaceKey("/Dest", DestinationArray(qpdf, item.destination));
      }
      if (item.color != 0) child.replaceKey("/C", ColourArray(item.color));
      if (item.style & 3) child.replaceKey("/F", QPDFObjectHandle::newInteger(item.style & 3));
      if (!nodes[children[i]].children.empty()) {
        int count = item.open ? visibleBelow(nodes, children[i]) : -allBelow(nodes, children[i]);
        child.replaceKey("/Count", QPDFObjectHandle::newInteger(count));
      }
      link(children[i]);
    }
  };
  link(0);
  objects[0].replaceKey("/Count", QPDFObjectHandle::newInteger(visibleBelow(nodes, 0)));
  root.replaceKey("/Outlines", objects[0]);
  return status::Ok;
}

}  // namespace kv::pdf
