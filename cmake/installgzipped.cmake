# lanterna_install_gzipped(SOURCE DESTINATION): installs SOURCE as
# DESTINATION/<its name>.gz, compressed as Debian keeps manual pages and
# changelogs: best compression, and no name or time stamp in the header, so
# every build makes the same bytes.
function(lanterna_install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${source}
    VERBATIM)
  add_custom_target(gzip_${name} ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()
