# The GNOME Shell extension, made from its one source at build time in two variants, each in
# HORALOG_GNOME_EXTENSION_DIR/VARIANT/horalog@brannoc.org: legacy (GNOME 43 and 44) and module
# (GNOME 45 and later). Included where a target uses the files (the tracker embeds both, to
# install one for the user), so that the rules that make them live in that directory.
set(HORALOG_GNOME_EXTENSION_UUID horalog@brannoc.org)
set(HORALOG_GNOME_EXTENSION_DIR ${CMAKE_BINARY_DIR}/gnome-shell)
# The extension's own version: raised when what it offers changes.
set(HORALOG_GNOME_EXTENSION_VERSION 2)
set(HORALOG_GNOME_EXTENSION_FILES)
set(source_dir ${CMAKE_SOURCE_DIR}/data/gnome-shell)
foreach(variant legacy module)
  set(out ${HORALOG_GNOME_EXTENSION_DIR}/${variant}/${HORALOG_GNOME_EXTENSION_UUID})
  add_custom_command(
    OUTPUT ${out}/extension.js ${out}/metadata.json
    COMMAND ${CMAKE_COMMAND} -DVARIANT=${variant} -DSOURCE_DIR=${source_dir} -DOUT_DIR=${out}
            -DVERSION=${HORALOG_GNOME_EXTENSION_VERSION} -P ${source_dir}/make-extension.cmake
    DEPENDS ${source_dir}/extension.js ${source_dir}/metadata.json.in
            ${source_dir}/make-extension.cmake
    COMMENT "GNOME Shell extension (${variant})"
    VERBATIM)
  list(APPEND HORALOG_GNOME_EXTENSION_FILES ${out}/extension.js ${out}/metadata.json)
endforeach()
