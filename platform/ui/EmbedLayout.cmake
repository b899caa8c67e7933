# Turns one layout file into a C++ source that registers its text with the
# layout library, so that the layouts are part of libzunar.
#   cmake -DINPUT=layouts/zunardb.txt -DOUTPUT=.../layout_zunardb.cpp -P EmbedLayout.cmake
file(READ "${INPUT}" text)
get_filename_component(name "${INPUT}" NAME)
# The raw string's delimiter must not occur in the text.
string(FIND "${text}" ")kvlayout\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the text )kvlayout\" and cannot be embedded")
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from layouts/${name} by platform/ui/EmbedLayout.cmake; edit the layout file.\n"
  "#include \"platform/ui/Layout.h\"\n\n"
  "namespace {\n"
  "const kv::LayoutRegistration registration{\"${name}\", R\"kvlayout(${text})kvlayout\"};\n"
  "}  // namespace\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
