#include "platform/data/ViewManager.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/data/FieldSelection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/SqlText.h"
#include "platform/data/ThreadFiles.h"
#include "platform/expression/Expression.h"
#include "platform/expression/SqlFilter.h"
#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

std::string aliasOf(std::size_t file) { return file == 0 ? "p." : "j" + std::to_string(file) + "."; }


// "PREFIX:NAME" of one of the view's files; the file's place and field.
std::optional<std::pair<std::size_t, int>> fieldByName(const std::vector<File*>& files, std::string_view upperName) {
  std::size_t colon = upperName.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string prefix = UPPER(upperName.substr(0, colon));
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (UPPER(files[i]->prefix()) != prefix) continue;
    int field = files[i]->layout().fieldIndex(upperName.substr(colon + 1));
    if (field >= 0) return std::make_pair(i, field);
  }
  return std::nullopt;
}

// A value of a condition or a filter as its parameter holds it: text in
// UTF-8, anything else a whole number.
StoredValue parameterOf(const Value& value) {
  StoredValue stored;
  if (value.isText()) {
    stored.type = StoredType::Text;
    stored.bytes = toUtf8(value.toString());
  } else {
    stored.type = StoredType::Integer;
    stored.integer = value.toInt64();
  }
  return stored;
}

void bindParameters(Statement* statement, const std::vector<StoredValue>& parameters, int& n) {
  for (const StoredValue& value : parameters) statement->bindStored(n++, value);
}

SqlSpelling spellingOf(const SqlDialect& d) { return {d.binaryCollation(), d.findFunction(), d.comparisonsAreNumbers()}; }

// The parameters as text that tells one set of them from any other.
std::string parametersText(const std::vector<StoredValue>& parameters) {
  std::string text;
  for (const StoredValue& value : parameters) {
    text += static_cast<char>('0' + static_cast<int>(value.type));
    text += std::to_string(value.integer) + ':' + std::to_string(value.real) + ':' + std::to_string(value.bytes.size()) +
            ':' + value.bytes + '\n';
  }
  return text;
}

}  // namespace

// What a view's query is made of, worked out at Open and Reset.
struct VIEWMANAGER::Query {
  std::vector<File*> files;           // the primary first, then the joined files
  std::vector<int> firstColumn;       // the column of each file's position
  std::string select;                 // select list, FROM and joins
  std::string list;                   // the select list
  std::string from;                   // FROM and joins
  std::string where;                  // ranges and the filter part SQL takes
  std::vector<StoredValue> parameters;
  std::vector<OrderColumn> order;     // SQL order, positions last
  // The primary's field of each order column before the positions; -1 for
  // a column of a joined file.
  std::vector<int> orderFields;
  int firstOrderColumn = 0;
  Bindings bindings;
  std::optional<Expression> filter;   // the filter tested in C++
  std::vector<OrderTerm> sortTerms;   // set when the rows are sorted in C++
  // The primary's fields each row reads, when not all of them.
  std::optional<FieldSelection> selection;
  // The parameters of the ranges that fix the leading order columns to one
  // value each, in the order's sequence: reading on within them seeks on
  // the columns after them alone.
  std::vector<std::size_t> fixedParameters;
  // The field each of those fixes.
  std::vector<int> fixedFields;
  // forward, backward, from, back from, and from and back from within the
  // fixed columns
  std::unique_ptr<Statement> statements[6];
};

VIEWMANAGER::VIEWMANAGER(File& primary) : primary_(primary) {}

VIEWMANAGER::~VIEWMANAGER() { Close(); }

void VIEWMANAGER::AddJoin(File& child, const Key& childKey, std::vector<std::pair<std::size_t, std::size_t>> links,
                          bool inner, File* parent) {
  joins_.push_back({&child, parent ? parent : &primary_, &childKey, std::move(links), inner});
}

void VIEWMANAGER::AddSortOrder(const Key& key) { key_ = static_cast<int>(key.index); }

void VIEWMANAGER::AppendOrder(std::string_view order) {
  if (order.empty()) return;
  if (!order_.empty()) order_ += ",";
  order_ += order;
}

void VIEWMANAGER::AddRange(std::string_view field, const Value& value) { AddRange(field, value, value); }

void VIEWMANAGER::AddRange(std::string_view field, const Value& low, const Value& high) {
  std::string_view name = field.substr(field.find(':') == std::string_view::npos ? 0 : field.find(':') + 1);
  ranges_.push_back({primary_.layout().fieldIndex(name), low, high});
}

void VIEWMANAGER::AddCondition(std::string_view where, std::vector<Value> parameters) {
  conditions_.push_back({std::string(where), std::move(parameters)});
}

int VIEWMANAGER::fail(int code) {
  SetError(code, &primary_);
  return Level::Notify;
}

int VIEWMANAGER::Open() {
  Close();
  ClearError();
  FileState& s = StateOf(primary_);
  if (!s.open) return fail(ErrorCode::FileNotOpen);
  for (const Join& j : joins_) {
    FileState& js = StateOf(*j.child);
    if (!js.open) return fail(ErrorCode::FileNotOpen);
    if (js.connection != s.connection) return fail(ErrorCode::DriverError);
  }
  connection_ = s.connection;
  connection_->addCursorOwner(this);
  open_ = true;
  int result = Reset();
  if (result != Level::Benign) Close();
  return result;
}

void VIEWMANAGER::Close() {
  if (!open_) return;
  suspendCursor();
  connection_->removeCursorOwner(this);
  forgetCurrentRow();
  query_.reset();
  sortedRows_.clear();
  open_ = false;
}

int VIEWMANAGER::Reset() {
  if (!open_) return fail(ErrorCode::FileNotOpen);
  ClearError();
  suspendCursor();
  forgetCurrentRow();
  sortedRows_.clear();
  sortedIndex_ = -1;
  place_ = Place::Start;
  try {
    if (!prepareQuery()) return Level::Notify;
  } catch (const ExpressionError& e) {
    query_.reset();
    return fail(e.code());
  }
  if (query_->sortTerms.empty()) return Level::Benign;
  // Rows sorted in C++: read them all now, in SQL order, then sort.
  struct Sorted {
    std::vector<Value> keys;
    std::vector<unsigned char> row;
  };
  std::vector<Sorted> rows;
  std::vector<std::int64_t> positions(query_->files.size());
  while (step(true) == Level::Benign) {
    Sorted r;
    for (const OrderTerm& t : query_->sortTerms) r.keys.push_back(t.expression.evaluate(query_->bindings));
    for (std::size_t f = 0; f < query_->files.size(); ++f) {
      const File& file = *query_->files[f];
      std::int64_t position = POSITION(const_cast<File&>(file));
      const auto* bytes = static_cast<const unsigned char*>(file.buffer());
      r.row.insert(r.row.end(), reinterpret_cast<unsigned char*>(&position),
                   reinterpret_cast<unsigned char*>(&position) + sizeof position);
      r.row.insert(r.row.end(), bytes, bytes + file.layout().recordSize());
    }
    rows.push_back(std::move(r));
  }
  if (ERRORCODE() != ErrorCode::RecordNotAvailable) return Level::Notify;
  ClearError();
  const auto& terms = query_->sortTerms;
  std::stable_sort(rows.begin(), rows.end(), [&](const Sorted& a, const Sorted& b) {
    for (std::size_t i = 0; i < terms.size(); ++i) {
      int c = Value::compare(a.keys[i], b.keys[i]);
      if (c != 0) return terms[i].descending ? c > 0 : c < 0;
    }
    return false;
  });
  for (Sorted& r : rows) sortedRows_.push_back(std::move(r.row));
  forgetCurrentRow();
  place_ = Place::Start;
  return Level::Benign;
}

int VIEWMANAGER::Rewind() {
  if (!open_ || !query_) return fail(ErrorCode::FileNotOpen);
  ClearError();
  suspendCursor();
  forgetCurrentRow();
  sortedIndex_ = -1;
  place_ = Place::Start;
  return Level::Benign;
}

int VIEWMANAGER::Seek(const void* record, std::int64_t position) {
  if (!open_ || !query_) return fail(ErrorCode::FileNotOpen);
  ClearError();
  const std::vector<int>& fields = query_->orderFields;
  std::size_t components = fields.size();
  if (!joins_.empty() || !query_->sortTerms.empty() || query_->order.size() != components + 1 ||
      std::find(fields.begin(), fields.end(), -1) != fields.end()) {
    return fail(ErrorCode::InvalidRecordDeclaration);
  }
  suspendCursor();
  forgetCurrentRow();
  // The order values are the record's fields as they are stored, so that
  // the seek compares like with like; the record holds the values the
  // ranges fix when those fields are stored as the ranges' values (a
  // record of another batch seeks by every column).
  const auto* bytes = static_cast<const unsigned char*>(record);
  auto fieldAt = [&](int field) -> const FieldDecl& { return primary_.layout().fields()[static_cast<std::size_t>(field)]; };
  for (std::size_t i = 0; i < components; ++i) lastOrderValues_.push_back(StoredValueOf(fieldAt(fields[i]), bytes));
  StoredValue at;
  at.type = StoredType::Integer;
  at.integer = position;
  lastOrderValues_.push_back(at);
  anchorInRanges_ = true;
  for (std::size_t i = 0; i < query_->fixedParameters.size(); ++i) {
    anchorInRanges_ = anchorInRanges_ && StoredValueOf(fieldAt(query_->fixedFields[i]), bytes) ==
                                             query_->parameters[query_->fixedParameters[i]];
  }
  place_ = Place::Row;
  return Level::Benign;
}

bool VIEWMANAGER::prepareQuery() {
  auto q = std::make_unique<Query>();
  q->files.push_back(&primary_);
  for (const Join& j : joins_) q->files.push_back(j.child);

  const SqlDialect& d = connection_->dialect();
  std::string from = " FROM " + QuoteIdentifier(primary_.table()) + " AS p";
  for (std::size_t j = 0; j < joins_.size(); ++j) {
    const Join& join = joins_[j];
    std::size_t parentIndex = std::find(q->files.begin(), q->files.end(), join.parent) - q->files.begin();
    const KeyDecl& key = join.childKey->decl();
    from += (join.inner ? " JOIN " : " LEFT JOIN ") + QuoteIdentifier(join.child->table()) + " AS j" +
            std::to_string(j + 1) + " ON ";
    for (std::size_t l = 0; l < join.links.size(); ++l) {
      const FieldDecl& pf = join.parent->layout().fields()[join.parent->layout().fieldAtOffset(join.links[l].first)];
      const FieldDecl& cf = join.child->layout().fields()[join.child->layout().fieldAtOffset(join.links[l].second)];
      if (l) from += " AND ";
      std::string child = aliasOf(j + 1) + QuoteIdentifier(cf.name);
      std::string parent = aliasOf(parentIndex) + QuoteIdentifier(pf.name);
      from += key.noCase() && cf.isText() ? d.equalWithoutCase(child, parent) : child + " = " + parent;
    }
  }

  // The names of the filter and the order: the view's fields, and the
  // thread's bindings for everything else.
  // A view without either needs no names, and is opened the sooner.
  if (!TRIM(filter_).empty() || !order_.empty()) {
    for (File* f : q->files) {
      std::vector<NamedField> fields = f->namedFields();
      q->bindings.bindFields(f->prefix(), fields);
    }
  }
  auto bindOuterNames = [&](const Expression& e) {
    for (const std::string& name : e.names()) {
      if (q->bindings.find(name)) continue;
      if (!ThreadBindings().find(name)) throw ExpressionError(ExpressionErrorCode::UnboundName, "Unbound name: " + name);
      q->bindings.bindGetter(name, [name] {
        const Binding* b = ThreadBindings().find(name);
        return b ? b->value() : Value();
      });
    }
  };

  // Ranges.
  std::vector<std::string> conditions;
  // The fields a range fixes to one value, with the parameter of that value.
  std::vector<std::pair<int, std::size_t>> singleValued;
  for (const Range& r : ranges_) {
    if (r.field < 0) {
      SetError(ErrorCode::InvalidRecordDeclaration, &primary_);
      return false;
    }
    const FieldDecl& f = primary_.layout().fields()[r.field];
    // Each limit is put into a record of its own, so that it is bound
    // exactly as the field's stored values are.
    std::vector<unsigned char> limits[2];
    for (int end = 0; end < 2; ++end) {
      limits[end].resize(primary_.layout().recordSize());
      ClearRecord(primary_.layout().fields(), limits[end].data());
      f.at(limits[end].data()).set(end == 0 ? r.low : r.high);
    }
    // Limits stored alike fix the field: an equality lets the database seek
    // on the key's next column too, where a BETWEEN ends its use of the index.
    bool single = std::equal(limits[0].begin() + f.offset, limits[0].begin() + f.offset + f.storage,
                             limits[1].begin() + f.offset);
    if (single) singleValued.push_back({r.field, q->parameters.size()});
    for (int end = 0; end < (single ? 1 : 2); ++end) q->parameters.push_back(StoredValueOf(f, limits[end].data()));
    conditions.push_back("p." + QuoteIdentifier(f.name) + (single ? " = ?" : " BETWEEN ? AND ?"));
  }

  for (const Condition& c : conditions_) {
    conditions.push_back("(" + c.where + ")");
    for (const Value& v : c.parameters) q->parameters.push_back(parameterOf(v));
  }

  // The filter: into SQL where it translates exactly.
  if (!TRIM(filter_).empty()) {
    Expression filter = Expression::compile(filter_);
    bindOuterNames(filter);
    SqlResolver resolver = [&](std::string_view upperName) -> std::optional<SqlOperand> {
      auto found = fieldByName(q->files, upperName);
      if (!found) {
        const Binding* b = q->bindings.findUpper(upperName);
        if (!b) return std::nullopt;
        return SqlOperand(b->value());
      }
      if (found->first != 0) return std::nullopt;  // an outer-joined field may be missing
      const FieldDecl& f = primary_.layout().fields()[found->second];
      SqlColumn c;
      c.sql = "p." + QuoteIdentifier(f.name);
      switch (StorageOf(f)) {
        case ColumnStorage::Integer:
          c.type = SqlColumn::Type::Number;
          c.scale = f.type == FieldType::Decimal ? f.places : 0;
          c.digits = f.type == FieldType::Decimal ? f.digits : 18;
          return SqlOperand(c);
        case ColumnStorage::Text:
          c.type = SqlColumn::Type::Text;
          c.storedClipped = f.type == FieldType::String;
          return SqlOperand(c);
        default: return std::nullopt;
      }
    };
    std::optional<SqlFilter> translated = ToSql(filter, resolver, spellingOf(d));
    if (translated && !connection_->takes("SELECT 1 FROM " + QuoteIdentifier(primary_.table()) + " AS p WHERE " +
                                          translated->where)) {
      // SQLite's parser has a fixed depth (a hundred ANDed terms reach it):
      // what it cannot take is tested row by row, as any filter may be.
      translated.reset();
    }
    if (translated) {
      conditions.push_back("(" + translated->where + ")");
      for (const Value& v : translated->parameters) q->parameters.push_back(parameterOf(v));
    } else {
      q->filter = std::move(filter);
    }
  }

  // The order: key components, further terms, then the positions.
  if (key_ >= 0) {
    q->order = KeyOrder(d, primary_, static_cast<std::size_t>(key_), "p.");
    q->order.pop_back();
    for (const KeyComponent& c : primary_.layout().keys()[static_cast<std::size_t>(key_)].components)
      q->orderFields.push_back(static_cast<int>(c.field));
  }
  for (OrderTerm& term : ParseOrder(order_)) {
    bindOuterNames(term.expression);
    const ExpressionNode& root = term.expression.root();
    auto found = root.kind == ExpressionNode::Kind::Name ? fieldByName(q->files, root.upperName) : std::nullopt;
    if (!found) {
      q->sortTerms.push_back(term);
      continue;
    }
    const FieldDecl& f = q->files[found->first]->layout().fields()[found->second];
    std::string expression = aliasOf(found->first) + QuoteIdentifier(f.name);
    if (found->first != 0) expression = "coalesce(" + expression + ", " + (f.isText() ? "''" : "0") + ")";
    q->order.push_back({expression, term.descending});
    q->orderFields.push_back(found->first == 0 ? found->second : -1);
  }
  if (!q->sortTerms.empty()) {
    // A term SQL cannot sort by decides the whole order, in C++: every
    // term takes part there, in its place.
    q->sortTerms = ParseOrder(order_);
    q->order.clear();
    q->orderFields.clear();
  }
  if (key_ >= 0 && q->sortTerms.empty()) {
    const KeyDecl& key = primary_.layout().keys()[static_cast<std::size_t>(key_)];
    for (std::size_t i = 0; i < key.components.size(); ++i) {
      const FieldDecl& f = primary_.layout().fields()[key.components[i].field];
      auto fixed = std::find_if(singleValued.begin(), singleValued.end(), [&](const auto& s) {
        return s.first == static_cast<int>(key.components[i].field);
      });
      // A column the index compares otherwise (without case) is not fixed by the range's equality.
      if (fixed == singleValued.end() || q->order[i].expression != "p." + QuoteIdentifier(f.name)) break;
      q->fixedParameters.push_back(fixed->second);
      q->fixedFields.push_back(fixed->first);
    }
  }
  q->order.push_back({"p.rowid", false});
  for (std::size_t j = 0; j < joins_.size(); ++j) q->order.push_back({"coalesce(" + aliasOf(j + 1) + "rowid, 0)", false});

  // The select list: each file's position and fields, of the primary only
  // those it was told to read, those of its order and those C++ tests or
  // sorts by.
  if (!readFields_.empty()) {
    // The order's fields too, so that a row read can be sought again.
    FieldsRead members = readFields_;
    for (int field : q->orderFields) {
      if (field >= 0) members.push_back(bufferOf(primary_) + primary_.layout().fields()[static_cast<std::size_t>(field)].offset);
    }
    std::vector<const Expression*> testedInCpp;
    if (q->filter) testedInCpp.push_back(&*q->filter);
    for (const OrderTerm& t : q->sortTerms) testedInCpp.push_back(&t.expression);
    for (const Expression* e : testedInCpp) {
      for (const std::string& name : e->names()) {
        auto found = fieldByName(q->files, UPPER(name));
        if (found && found->first == 0)
          members.push_back(bufferOf(primary_) + primary_.layout().fields()[found->second].offset);
      }
    }
    FieldSelection selection(primary_, members, FieldSelection::ForUnknownMember::EveryField);
    if (selection.listed().size() < primary_.layout().fields().size()) q->selection = std::move(selection);
  }
  std::string list;
  int column = 0;
  for (std::size_t f = 0; f < q->files.size(); ++f) {
    q->firstColumn.push_back(column);
    if (f) list += ", ";
    if (f == 0 && q->selection) {
      list += sql::selectList(primary_, q->selection->listed(), aliasOf(f));
      column += 1 + static_cast<int>(q->selection->listed().size());
    } else {
      list += sql::selectList(*q->files[f], aliasOf(f));
      column += 1 + static_cast<int>(q->files[f]->layout().fields().size());
    }
  }

  q->firstOrderColumn = column;
  for (const OrderColumn& c : q->order) list += ", " + c.expression;
  q->select = "SELECT " + list + from;
  q->list = list;
  q->from = from;
  for (std::size_t i = 0; i < conditions.size(); ++i) q->where += (i ? " AND " : "") + conditions[i];
  query_ = std::move(q);
  return true;
}

bool VIEWMANAGER::startStatement(bool forward) {
  bool anchored = place_ == Place::Row && !lastOrderValues_.empty();
  // Within the fixed columns the rows read on from the anchor are those
  // after it in the columns that follow: SQLite seeks there by the index.
  std::size_t fixed = anchored && anchorInRanges_ ? query_->fixedParameters.size() : 0;
  int slot = fixed ? (forward ? 4 : 5) : (forward ? 0 : 1) + (anchored ? 2 : 0);
  std::unique_ptr<Statement>& statement = query_->statements[slot];
  std::size_t page = pageRows();
  if (!statement) {
    std::string where = query_->where;
    if (anchored) {
      int first = static_cast<int>(query_->parameters.size()) + 1;
      std::vector<OrderColumn> after(query_->order.begin() + static_cast<std::ptrdiff_t>(fixed), query_->order.end());
      where += (where.empty() ? "" : " AND ") + SeekCondition(connection_->dialect(), after, forward, first);
    }
    std::string condition = where.empty() ? "" : " WHERE " + where;
    std::string order = OrderByText(query_->order, forward);
    std::string sql = query_->select + condition + order;
    if (fewRows_ && query_->sortTerms.empty() && joins_.empty()) {
      // A limit, though it holds every row, keeps the database from folding
      // the finding into the sorted read (-1, SQLite's "no limit", is not
      // valid SQL to every engine).
      sql = "SELECT " + query_->list + " FROM (SELECT p.rowid AS kv_row" + query_->from + condition +
            " LIMIT 9223372036854775807) AS kv_rows JOIN " + QuoteIdentifier(primary_.table()) +
            " AS p ON p.rowid = kv_rows.kv_row" + order;
    } else if (page && joins_.empty()) {
      // The rows of the page are found first and only they are read whole:
      // where the database sorts, it then sorts positions, not whole records.
      sql = "SELECT " + query_->list + " FROM (SELECT p.rowid AS kv_row" + query_->from + condition + order +
            " LIMIT " + std::to_string(page) + ") AS kv_page JOIN " + QuoteIdentifier(primary_.table()) +
            " AS p ON p.rowid = kv_page.kv_row" + order;
    } else if (page) {
      sql += " LIMIT " + std::to_string(page);
    }
    statement = connection_->prepare(sql, &primary_);
    if (!statement) return false;
  }
  statement->reset();
  int n = 1;
  bindParameters(statement.get(), query_->parameters, n);
  if (anchored) {
    // Copies: the values go as the rows are read, while the statement steps on.
    for (std::size_t i = fixed; i < lastOrderValues_.size(); ++i) statement->bindStored(n++, lastOrderValues_[i], true);
  }
  cursor_ = statement.get();
  cursorForward_ = forward;
  statementRows_ = 0;
  return true;
}

int VIEWMANAGER::Next() { return query_ && !query_->sortTerms.empty() ? stepInMemory(true) : step(true); }

int VIEWMANAGER::Previous() { return query_ && !query_->sortTerms.empty() ? stepInMemory(false) : step(false); }

int VIEWMANAGER::step(bool forward) {
  if (!open_ || !query_) return fail(ErrorCode::FileNotOpen);
  ClearError();
  if ((forward && place_ == Place::PastEnd) || (!forward && place_ == Place::BeforeStart))
    return fail(ErrorCode::RecordNotAvailable);
  if (!cursor_ || cursorForward_ != forward) {
    suspendCursor();
    if (!startStatement(forward)) return Level::Notify;
  }
  for (;;) {
    Step result = cursor_->step();
    if (result == Step::Row) {
      ++statementRows_;
      if (!readRow(cursor_)) {
        suspendCursor();
        return Level::Notify;
      }
      keepCurrentRow(cursor_);
      if (!passesFilter()) continue;
      return Level::Benign;
    }
    Statement* stepped = cursor_;
    suspendCursor();
    if (result != Step::Done) {
      stepped->tellError(&primary_);
      return Level::Notify;
    }
    std::size_t page = pageRows();
    if (page && statementRows_ == page && place_ == Place::Row) {
      // The statement gave all it was asked for: read on from its last row.
      if (!startStatement(forward)) return Level::Notify;
      continue;
    }
    place_ = forward ? Place::PastEnd : Place::BeforeStart;
    forgetCurrentRow();
    return fail(ErrorCode::RecordNotAvailable);
  }
}

int VIEWMANAGER::stepInMemory(bool forward) {
  ClearError();
  long next = sortedIndex_ + (forward ? 1 : -1);
  if (place_ == Place::Start) next = forward ? 0 : static_cast<long>(sortedRows_.size()) - 1;
  if (next < 0 || next >= static_cast<long>(sortedRows_.size())) {
    place_ = forward ? Place::PastEnd : Place::BeforeStart;
    sortedIndex_ = forward ? static_cast<long>(sortedRows_.size()) : -1;
    return fail(ErrorCode::RecordNotAvailable);
  }
  sortedIndex_ = next;
  place_ = Place::Row;
  const unsigned char* at = sortedRows_[static_cast<std::size_t>(next)].data();
  for (std::size_t i = 0; i < query_->files.size(); ++i) {
    File* f = query_->files[i];
    std::int64_t position;
    std::memcpy(&position, at, sizeof position);
    at += sizeof position;
    std::memcpy(f->buffer(), at, f->layout().recordSize());
    at += f->layout().recordSize();
    FileState& s = StateOf(*f);
    if (position) {
      s.rememberCurrent(position, false);
      if (i == 0) s.readInPart = query_->selection.has_value();
    } else {
      s.current = false;
    }
  }
  return Level::Benign;
}

bool VIEWMANAGER::readRow(Statement* statement) {
  for (std::size_t f = 0; f < query_->files.size(); ++f) {
    File& file = *query_->files[f];
    int first = query_->firstColumn[f];
    auto* buffer = static_cast<unsigned char*>(file.buffer());
    FileState& s = StateOf(file);
    if (statement->columnType(first) == StoredType::Null) {
      // An outer join without a matching record.
      ClearRecord(file.layout().fields(), buffer);
      s.current = false;
      continue;
    }
    if (f == 0 && query_->selection) {
      if (!readPrimaryInPart(statement, first + 1)) return false;
    } else {
      const FieldDecl* bad = nullptr;
      if (!statement->readRecord(first + 1, file.layout().fields(), buffer, &bad)) {
        SetDriverError("0", "the stored value of " + std::string(bad->name) + " does not fit the field", &file);
        return false;
      }
    }
    // A view's statement may have sorted its rows before this one was
    // handed out.
    s.rememberCurrent(statement->columnInteger(first), false);
    if (f == 0) s.readInPart = query_->selection.has_value();
  }
  return true;
}

bool VIEWMANAGER::readPrimaryInPart(Statement* statement, int first) {
  const FieldSelection& selection = *query_->selection;
  std::size_t unfit = selection.read(*statement, first, bufferOf(primary_));
  if (unfit == FieldSelection::AllFit) return true;
  const FieldDecl& field = primary_.layout().fields()[selection.listed()[unfit]];
  SetDriverError("0", "the stored value of " + std::string(field.name) + " does not fit the field", &primary_);
  return false;
}

bool VIEWMANAGER::passesFilter() { return !query_->filter || query_->filter->test(query_->bindings); }

void VIEWMANAGER::keepCurrentRow(Statement* statement) {
  lastOrderValues_.resize(query_->order.size());
  for (std::size_t i = 0; i < query_->order.size(); ++i)
    lastOrderValues_[i] = statement->columnValue(query_->firstOrderColumn + static_cast<int>(i));
  // A row the query gave lies within its ranges.
  anchorInRanges_ = true;
  place_ = Place::Row;
}

void VIEWMANAGER::forgetCurrentRow() { lastOrderValues_.clear(); }

namespace {

// A view's totals as they were, and the state of the database then: a
// window refilling its list shows them again without reading every row.
struct KeptTotals {
  std::uint64_t connection = 0;
  std::string asked;  // the query with its values
  Connection::State state;
  ViewTotals totals;
};

// Few lists show totals at once: a form's history or two.
constexpr std::size_t keptTotalsHeld = 8;
thread_local std::vector<KeptTotals> keptTotals;

}  // namespace

std::string SqlColumnOf(const File& file, const void* member, std::string_view alias) {
  auto offset = static_cast<const unsigned char*>(member) - static_cast<const unsigned char*>(file.buffer());
  int field = offset >= 0 ? file.layout().fieldAtOffset(static_cast<std::size_t>(offset)) : -1;
  if (field < 0) throw std::logic_error("no field of " + file.table() + " at that member");
  return std::string(alias) + QuoteIdentifier(file.layout().fields()[static_cast<std::size_t>(field)].name);
}

std::string SqlTableOf(const File& file) { return QuoteIdentifier(file.table()); }

std::optional<ViewTotals> VIEWMANAGER::Totals(const std::vector<ViewSum>& sums) {
  if (!open_ || !query_) {
    fail(ErrorCode::FileNotOpen);
    return std::nullopt;
  }
  ClearError();
  if (query_->filter) {
    // SQL cannot test this filter: the totals would count rows it leaves out.
    fail(ErrorCode::InvalidRecordDeclaration);
    return std::nullopt;
  }
  std::string select = "SELECT count(*)";
  std::vector<int> places;
  for (const ViewSum& sum : sums) {
    std::string expression = sum.sql;
    int scale = sum.places;
    if (!sum.field.empty()) {
      auto found = fieldByName(query_->files, UPPER(sum.field));
      const FieldDecl* f = found && found->first == 0 ? &primary_.layout().fields()[found->second] : nullptr;
      if (!f || f->type != FieldType::Decimal || StorageOf(*f) != ColumnStorage::Integer) {
        fail(ErrorCode::InvalidRecordDeclaration);
        return std::nullopt;
      }
      expression = "p." + QuoteIdentifier(f->name);
      scale = f->places;
    }
    select += ", coalesce(sum(" + expression + "), 0)";
    places.push_back(scale);
  }
  std::string sql = select + query_->from + (query_->where.empty() ? "" : " WHERE " + query_->where);
  KeptTotals now;
  now.connection = connection_->id();
  now.asked = sql + '\n' + parametersText(query_->parameters);
  std::optional<Connection::State> state = connection_->state();
  auto kept = std::find_if(keptTotals.begin(), keptTotals.end(), [&](const KeptTotals& k) {
    return k.connection == now.connection && k.asked == now.asked;
  });
  if (state && kept != keptTotals.end() && kept->state == *state) return kept->totals;
  std::unique_ptr<Statement> statement = connection_->prepare(sql, &primary_, Kept::Once);
  if (!statement) return std::nullopt;
  int n = 1;
  bindParameters(statement.get(), query_->parameters, n);
  if (statement->step() != Step::Row) {
    statement->tellError(&primary_);
    return std::nullopt;
  }
  now.totals.count = static_cast<std::size_t>(statement->columnInteger(0));
  bool whole = true;
  for (std::size_t i = 0; i < sums.size(); ++i) {
    int column = static_cast<int>(i) + 1;
    whole = whole && statement->columnType(column) == StoredType::Integer;
    now.totals.sums.push_back(Decimal::fromScaled(statement->columnInteger(column), places[i]));
  }
  if (!whole) {
    SetDriverError("0", "a sum over the view is not a whole number of its units", &primary_);
    return std::nullopt;
  }
  if (state) {
    if (kept != keptTotals.end()) keptTotals.erase(kept);
    if (keptTotals.size() >= keptTotalsHeld) keptTotals.erase(keptTotals.begin());
    keptTotals.push_back(now);
  }
  return now.totals;
}

void VIEWMANAGER::suspendCursor() {
  if (cursor_) cursor_->reset();
  cursor_ = nullptr;
}

std::size_t VIEWMANAGER::pageRows() const {
  if (!query_ || !query_->sortTerms.empty() || fewRows_) return 0;
  return readAhead_ ? readAhead_ : connection_->rowsPerPage();
}

}  // namespace kv
