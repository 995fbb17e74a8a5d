# AdPlug's HSC player and Nuked OPL, and the part of libbinio they read through, compiled from
# Debian's source packages (apt-get source adplug libbinio) for a build without the system's
# libraries: only the files the music device needs, so the rest of AdPlug's players stay out.
set(QUORBEL_SOURCE_PACKAGES "${PROJECT_SOURCE_DIR}/build/sources" CACHE PATH
  "Where apt-get source unpacked adplug and libbinio")

function(quorbel_find_source_package name result)
  file(GLOB found LIST_DIRECTORIES true "${QUORBEL_SOURCE_PACKAGES}/${name}-*/src")
  if(NOT found)
    message(FATAL_ERROR "no ${name} source in ${QUORBEL_SOURCE_PACKAGES}: "
      "run apt-get source ${name} there (./setup.sh web does)")
  endif()
  list(GET found 0 directory)
  set(${result} "${directory}" PARENT_SCOPE)
endfunction()
quorbel_find_source_package(adplug adplug_src)
quorbel_find_source_package(libbinio binio_src)

# Headers as the installed packages lay them out: <adplug/...> and libbinio's at the top.
set(include_dir "${CMAKE_BINARY_DIR}/source-packages/include")
file(GLOB adplug_headers "${adplug_src}/*.h")
file(COPY ${adplug_headers} DESTINATION "${include_dir}/adplug")
file(GLOB binio_headers "${binio_src}/*.h")
file(COPY ${binio_headers} DESTINATION "${include_dir}")
# binio.h's settings as Debian's build makes them, but without iostream wrappers (unused here).
set(ENABLE_STRING 1)
set(ENABLE_IOSTREAM 0)
set(ISO_STDLIB 1)
set(WITH_MATH 1)
set(TYPE_INT "long long")
set(TYPE_FLOAT "long double")
configure_file("${binio_src}/binio.h.in" "${include_dir}/binio.h" @ONLY)
# The player base refers to the song database, which the full library defines in adplug.cpp
# together with the table of every player; the music device needs neither.
set(database_source "${CMAKE_BINARY_DIR}/source-packages/adplug_database.cpp")
file(WRITE "${database_source}" "#include <adplug/adplug.h>\nCAdPlugDatabase *CAdPlug::database = 0;\n")

add_library(adplug_from_source STATIC
  "${adplug_src}/hsc.cpp" "${adplug_src}/player.cpp" "${adplug_src}/fprovide.cpp"
  "${adplug_src}/nemuopl.cpp" "${adplug_src}/nukedopl.c" "${adplug_src}/debug.c"
  "${binio_src}/binio.cpp" "${binio_src}/binfile.cpp" "${binio_src}/binstr.cpp"
  "${database_source}")
target_include_directories(adplug_from_source SYSTEM PUBLIC "${include_dir}" "${include_dir}/adplug")
# AdPlug's own build makes the same substitution.
target_compile_definitions(adplug_from_source PRIVATE stricmp=strcasecmp)
target_compile_options(adplug_from_source PRIVATE -w)
# Written for C++98 ('register' variables).
set_target_properties(adplug_from_source PROPERTIES CXX_STANDARD 11)
