/*
 * Defines the voiding values, one set per thread; the numbers start at 0.
 */
#include "invoices/voiding/VoidingOptions.h"

namespace kv {

thread_local BYTE VoidProceed = 0;
thread_local USHORT ARBATCHID = 0;
thread_local BYTE PLACECOPYINBATCH = 0;
thread_local STRING<20> VoidLimitKind;

}  // namespace kv
