/*
 * Binds the fiscal periods to the file "GLFiscal". Its only key is descending, so reading in key
 * order meets period 12 before period 11.
 */
#include "platform/dictionary/GLFISCAL.h"

namespace kv {

namespace {

RecordLayout glfiscalLayout{std::type_identity<GLFISCALRecord>{},
                            KV_RECORD_FIELDS(GLFISCALRecord, FiscalPeriod, Description, StartDate, EndDate, Status)};

}  // namespace

KV_DEFINE_FILE(GLFISCAL, GLF, GLFISCALRecord, "GLFiscal", glfiscalLayout)

const Key GLFISCALRecord::KEYFISCALPERIODDOWN =
    GLFISCAL.key("KEYFISCALPERIODDOWN", KeyFlag::Primary, Desc(&GLFISCALRecord::FiscalPeriod));

}  // namespace kv
