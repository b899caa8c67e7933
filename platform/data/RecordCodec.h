// Moving records between their structs and SQLite statements, field by field
// straight from and into the struct members, in the forms of StoredForms.h.
// Internal to the data layer.
#pragma once

#include <sqlite3.h>

#include <span>
#include <string>
#include <vector>

#include "platform/data/Layout.h"
#include "platform/data/StoredForms.h"

namespace kv {

// Binds the field of `record` to parameter `param`. Text is bound in place
// when it is plain ASCII, else converted to UTF-8 into `scratch`, which must
// live until the statement has run.
void BindField(sqlite3_stmt* statement, int param, const FieldDecl& field, const unsigned char* record,
               std::string& scratch);
// Binds as BindField does, but SQLite keeps a copy of a text or blob: for a
// statement that goes on stepping while the caller's code runs, which may
// change the record it was bound from (a scan's visits fill the file's
// buffer) before the statement compares its rows with the value again.
void BindFieldCopy(sqlite3_stmt* statement, int param, const FieldDecl& field, const unsigned char* record);
// Binds every field to parameters first, first+1 ...; `scratch` holds one
// text per field.
void BindRecord(sqlite3_stmt* statement, int first, std::span<const FieldDecl> fields, const unsigned char* record,
                std::vector<std::string>& scratch);

// Reads column `column` into the field of `record`; false when the stored
// value does not fit the field (a number out of its range).
bool ReadField(sqlite3_stmt* statement, int column, const FieldDecl& field, unsigned char* record);
// The same for a value handed to an SQL function: read exactly as ReadField
// reads a column holding it.
bool ReadValue(sqlite3_value* value, const FieldDecl& field, unsigned char* record);
// Reads columns first, first+1 ... into every field; false at the first
// value that does not fit, naming it in `badField`.
bool ReadRecord(sqlite3_stmt* statement, int first, std::span<const FieldDecl> fields, unsigned char* record,
                const FieldDecl** badField = nullptr);

// Whether a stored value is what encoding it, decoded into `field`, would
// store again, so that it may be copied as it is: a whole number of the
// field's range, a float, text of plain characters that fits and that
// decoding would not pad or cut. Any other value (text beyond the code page
// or its field, trailing blanks, numbers stored as text, NULL, wide
// decimals) must be decoded and encoded again to be stored as this system
// stores it.
bool StoredAsEncoded(sqlite3_value* value, const FieldDecl& field);

}  // namespace kv
