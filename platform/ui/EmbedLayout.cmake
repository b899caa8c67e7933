# Turns the layout files of one module folder into a C++ source that
# registers their texts with the layout library, so that the layouts are part
# of libzunar.
#   cmake -DFOLDER=layouts/zunardb -DOUTPUT=.../layouts_zunardb.cpp -P EmbedLayout.cmake
# Each text is registered as layouts/<module>/<file>, the name its messages give.
file(GLOB files RELATIVE "${FOLDER}" "${FOLDER}/*.txt")
list(SORT files)
get_filename_component(module "${FOLDER}" NAME)
# The texts of each module in a namespace of their own, so that the modules
# can share a unit of a unity build.
string(MAKE_C_IDENTIFIER "${module}" module_id)
string(CONCAT source
  "// Generated from layouts/${module}/*.txt by platform/ui/EmbedLayout.cmake; edit the layout files.\n"
  "#include \"platform/ui/Layout.h\"\n\n"
  "namespace kv::embedded_layouts::${module_id} {
")
set(number 0)
foreach(name IN LISTS files)
  file(READ "${FOLDER}/${name}" text)
  # The raw string's delimiter must not occur in the text.
  string(FIND "${text}" ")kvlayout\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${FOLDER}/${name} holds the text )kvlayout\" and cannot be embedded")
  endif()
  string(APPEND source
    "const kv::LayoutRegistration layout${number}{\"layouts/${module}/${name}\", R\"kvlayout(${text})kvlayout\"};\n")
  math(EXPR number "${number} + 1")
endforeach()
string(APPEND source "}  // namespace kv::embedded_layouts::${module_id}
")
file(WRITE "${OUTPUT}.tmp" "${source}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
