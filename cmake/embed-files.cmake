# Writes a C++ header that holds text files as string literals of escaped bytes, so
# that a program carries them without reading them at run time. Run as a script at build time:
#   cmake -DOUTPUT=header.h -DENTRIES="kName=path;kOther=path" -P embed-files.cmake
cmake_minimum_required(VERSION 3.25)
set(text "// Made at build time by cmake/embed-files.cmake; do not edit.\n#pragma once\n")
foreach(entry IN LISTS ENTRIES)
  string(FIND "${entry}" "=" at)
  string(SUBSTRING "${entry}" 0 ${at} name)
  math(EXPR after "${at} + 1")
  string(SUBSTRING "${entry}" ${after} -1 path)
  file(READ "${path}" hex HEX)
  # Each byte as \xNN, thirty-two of them a line.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" bytes "${hex}")
  string(REPEAT "\\\\x.." 32 line)
  string(REGEX REPLACE "(${line})" "\\1\"\n  \"" bytes "${bytes}")
  get_filename_component(file_name "${path}" NAME)
  string(APPEND text "\n// ${file_name}\ninline constexpr char ${name}[] =\n  \"${bytes}\";\n")
endforeach()
# Rewritten only when it changes, so that nothing is rebuilt for nothing.
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
