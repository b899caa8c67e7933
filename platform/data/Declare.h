// Declaring a data file of the dictionary: the file object, the calling
// thread's record buffer and its managers ACCESS::LABEL and RELATE::LABEL.
//
// In the file's header, after its record struct:
//   KV_DECLARE_FILE(ARCUST, ARC, ARCUSTRecord)
// In its source, after its layout:
//   KV_DEFINE_FILE(ARCUST, ARC, ARCUSTRecord, "ARCust", arcustLayout)
// An alias: KV_DECLARE_FILE(ARCUSTALIAS, ARCA, ARCUSTALIASRecord) and
//   KV_DEFINE_ALIAS(ARCUSTALIAS, ARCA, ARCUSTALIASRecord, ARCUST)
// docs/data.md tells the whole recipe.
#pragma once

#include "platform/data/File.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"

#define KV_DECLARE_FILE(LABEL, PREFIX, RECORD)        \
  extern ::kv::File LABEL;                            \
  extern thread_local RECORD PREFIX;                  \
  namespace ACCESS {                                  \
  extern thread_local ::kv::FILEMANAGER LABEL;        \
  }                                                   \
  namespace RELATE {                                  \
  extern thread_local ::kv::RELATIONMANAGER LABEL;    \
  }

#define KV_FILE_ACCESSORS(LABEL, PREFIX)                                          \
  ::kv::FileAccessors {                                                           \
    []() -> void* { return &PREFIX; },                                            \
    []() -> ::kv::FILEMANAGER& { return ACCESS::LABEL; },                         \
    []() -> ::kv::RELATIONMANAGER& { return RELATE::LABEL; }                      \
  }

// The file is named through a reference of the enclosing namespace, since
// inside namespace ACCESS its label names the manager.
#define KV_FILE_MANAGERS(LABEL)                                    \
  static ::kv::File& kvFileOf##LABEL = LABEL;                      \
  namespace ACCESS {                                               \
  thread_local ::kv::FILEMANAGER LABEL{kvFileOf##LABEL};           \
  }                                                                \
  namespace RELATE {                                               \
  thread_local ::kv::RELATIONMANAGER LABEL{ACCESS::LABEL};         \
  }

#define KV_DEFINE_FILE(LABEL, PREFIX, RECORD, NAME, LAYOUT)                           \
  thread_local RECORD PREFIX;                                                         \
  ::kv::File LABEL{#LABEL, #PREFIX, NAME, LAYOUT, KV_FILE_ACCESSORS(LABEL, PREFIX)};  \
  KV_FILE_MANAGERS(LABEL)

#define KV_DEFINE_ALIAS(LABEL, PREFIX, RECORD, ALIASED)                           \
  thread_local RECORD PREFIX;                                                     \
  ::kv::File LABEL{#LABEL, #PREFIX, ALIASED, KV_FILE_ACCESSORS(LABEL, PREFIX)};   \
  KV_FILE_MANAGERS(LABEL)
