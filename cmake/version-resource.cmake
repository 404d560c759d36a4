# Gives a Windows program its version resource: the project's version and
# name, the program's file name and a one-line description.
set(LANTERNA_PUBLISHER Vestrand)

function(lanterna_version_resource target description)
  set(lanterna_program ${target})
  set(lanterna_file_description ${description})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
