// What the forms of the sibling libraries do alike: the title that follows
// the request, the road of priming a form for its request, and the fields
// a form only shows when it deletes or views.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class WINDOWMANAGER;
class Window;

// "Adding a Note", "Changing a Note", "Deleting a Note" for `what` "a Note";
// "View Record" for a view; empty for any other request.
std::string FormTitle(int request, std::string_view what);

// A form in view mode can neither insert, change nor delete and closes
// without the cancel question; any other request primes the record (a new
// one through PRIMEFIELDS). False when priming failed: the form must not open.
bool PrimeForm(WINDOWMANAGER& form);

// The controls only show their values: the record is being deleted or viewed.
void ShowReadOnly(Window& window, std::initializer_list<int> controls);
void ShowReadOnly(Window& window, const std::vector<int>& controls);

}  // namespace kv
