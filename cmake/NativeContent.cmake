# The browser build's generated content, made by a native build of the same tree: the picture
# archive and the tune module (the generators run on the build machine, not in the browser).
set(QUORBEL_NATIVE_BUILD "${PROJECT_SOURCE_DIR}/build/release" CACHE PATH
  "A native build whose quorbel_archive and tune_module targets are built")

set(QUORBEL_ARCHIVE "${QUORBEL_NATIVE_BUILD}/tools/gfx/quorbel.gfx")
set(TUNE_MODULE_SOURCE "${QUORBEL_NATIVE_BUILD}/generated/tune_module.cpp")
foreach(file IN ITEMS "${QUORBEL_ARCHIVE}" "${TUNE_MODULE_SOURCE}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: build the native tools first "
      "(cmake --build --preset release --target quorbel_archive tune_module), "
      "or let ./setup.sh web do both builds")
  endif()
endforeach()
# The music layer waits on this target natively; here the module is already there.
add_custom_target(tune_module)
