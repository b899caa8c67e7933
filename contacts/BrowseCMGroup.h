// BrowseCMGroup: "Communicate with Groups", the contact groups by name with
// the members of the highlighted one, from which a form letter, envelopes
// or labels, or one e-mail go to every member.
#pragma once

#include <string>

namespace kv {

// Fills GLOGroupQue with the members of the group in the CMGROUP buffer,
// in company order: the records of its source a filter admits, or those
// picked by hand that are still on file. The field lists are loaded for
// the group's source first. The source file and CMGRPMEM must be open.
void GatherGroupMembers();

// "2 Contacts"; blank for none.
std::string MemberCountText(long members);

void BrowseCMGroup();

}  // namespace kv
