/*
 * Draws a page of one document onto a page of another, and replaces named destinations by the
 * explicit arrays they stand for. Placement imports the source page as a form XObject, registers
 * it in the target page's resources and adds a content stream that paints it. Resolving walks the
 * bookmark tree and then the annotations of the pages, and drops the name tables last.
 */
#include <qpdf/QPDFOutlineDocumentHelper.hh>

#include <functional>

#include "platform/pdf/PdfDrawing.h"

namespace kv::pdf {

namespace {

bool isNamedDestination(QPDFObjectHandle destination) { return destination.isName() || destination.isString(); }

// The explicit destination a name stands for; an uninitialised handle when
// the document does not define it.
QPDFObjectHandle resolved(QPDFOutlineDocumentHelper& outlines, QPDFObjectHandle name) {
  QPDFObjectHandle destination = outlines.resolveNamedDest(name);
  // A name may lead to the array itself or to a dictionary that holds it under /D; both forms end
  // as the array.
  if (destination.isDictionary()) destination = destination.getKey("/D");
  return destination.isArray() ? destination : QPDFObjectHandle();
}

void resolveIn(QPDFOutlineDocumentHelper& outlines, QPDFObjectHandle holder, const char* key) {
  QPDFObjectHandle destination = holder.getKey(key);
  if (!isNamedDestination(destination)) return;
  QPDFObjectHandle explicitDestination = resolved(outlines, destination);
  if (explicitDestination.isInitialized()) {
    holder.replaceKey(key, explicitDestination);
  } else {
    // The name tables are dropped afterwards, so a name without a definition would point at
    // nothing; the item stays but loses this target.
    holder.removeKey(key);
  }
}

}  // namespace

Status PdfDocument::placePage(int page, const PdfDocument& source, int sourcePage, const Box& where, bool behind) {
  std::optional<QPDFPageObjectHelper> target = impl_->page(page);
  if (!target) return impl_->fail(status::Failed, "no page " + std::to_string(page + 1) + " to place onto");
  try {
    QPDFObjectHandle form = ImportPageAsForm(*impl_, source, sourcePage);
    if (!form.isInitialized()) return impl_->fail(status::Failed, "no page to place");
    // With true, qpdf gives this page its own resource dictionary when it was inherited or shared,
    // so keys set on it do not reach other pages.
    QPDFObjectHandle resources = target->getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
      resources = QPDFObjectHandle::newDictionary();
      target->getObjectHandle().replaceKey("/Resources", resources);
    }
    if (!resources.getKey("/XObject").isDictionary()) {
      resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
    }
    int suffix = 0;
    // The page may already use names beginning with /Fx; a fresh one keeps its existing XObjects
    // reachable.
    std::string name = resources.getUniqueResourceName("/Fx", suffix);
    resources.getKey("/XObject").replaceKey(name, form);
    QPDFObjectHandle::Rectangle rect(where.left, where.bottom, where.right, where.top);
    std::string placement = target->placeFormXObject(form, name, rect, true, true, false);
    QPDF& qpdf = *impl_->qpdf;
    if (behind) {
      // Content painted earlier lies underneath, so putting the stream first places the page
      // behind.
      target->addPageContents(qpdf.newStream(placement), true);
    } else {
      // The page's own content is closed in its own graphics state first, so
      // that nothing it leaves set changes where the placed page lands.
      target->addPageContents(qpdf.newStream("q\n"), true);
      target->addPageContents(qpdf.newStream("\nQ\n" + placement), false);
    }
  } catch (const std::exception& e) {
    return impl_->fail(status::Failed, e.what());
  }
  return status::Ok;
}

Status PdfDocument::resolveNamedDestinations() {
  QPDF& qpdf = *impl_->qpdf;
  try {
    QPDFOutlineDocumentHelper outlines(qpdf);
    std::function<void(QPDFObjectHandle)> walk = [&](QPDFObjectHandle item) {
      // Siblings are followed in the loop and only children by recursion, so the stack grows with
      // the depth of the tree and not with the number of bookmarks.
      for (; item.isDictionary(); item = item.getKey("/Next")) {
        resolveIn(outlines, item, "/Dest");
        if (item.getKey("/A").isDictionary()) resolveIn(outlines, item.getKey("/A"), "/D");
        walk(item.getKey("/First"));
      }
    };
    QPDFObjectHandle outlineRoot = qpdf.getRoot().getKey("/Outlines");
    if (outlineRoot.isDictionary()) walk(outlineRoot.getKey("/First"));
    for (QPDFPageObjectHelper& page : impl_->pages()) {
      for (QPDFAnnotationObjectHelper& annotation : page.getAnnotations()) {
        QPDFObjectHandle object = annotation.getObjectHandle();
        resolveIn(outlines, object, "/Dest");
        if (object.getKey("/A").isDictionary()) resolveIn(outlines, object.getKey("/A"), "/D");
      }
    }
    QPDFObjectHandle root = qpdf.getRoot();
    // The names go only after the lookups above, which need them. If a lookup throws, the tables
    // are still there for the items not yet rewritten.
    root.removeKey("/Dests");
    if (root.getKey("/Names").isDictionary()) root.getKey("/Names").removeKey("/Dests");
  } catch (const std::exception& e) {
    return impl_->fail(status::Failed, e.what());
  }
  return status::Ok;
}

}  // namespace kv::pdf
