# Lays out the program folder: the binaries beside their data folders.
set(TREBERON_PROGRAM_SUBDIRS Setup Rezepte Temperatur log Graphics Sound Help Batch curl Digitemp Import)
foreach(sub IN LISTS TREBERON_PROGRAM_SUBDIRS)
  file(MAKE_DIRECTORY "${TREBERON_PROGRAM_DIR}/${sub}")
endforeach()

# Files shipped as they are (setup defaults, examples) live under data/ProgramDir.
if(EXISTS "${CMAKE_SOURCE_DIR}/data/ProgramDir")
  file(GLOB_RECURSE TREBERON_SHIPPED_FILES RELATIVE "${CMAKE_SOURCE_DIR}/data/ProgramDir"
       CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/ProgramDir/*")
  foreach(f IN LISTS TREBERON_SHIPPED_FILES)
    # The setup file of a first installation is the brewer's from then on.
    if(f STREQUAL "Setup/Setup.txt" AND EXISTS "${TREBERON_PROGRAM_DIR}/${f}")
      continue()
    endif()
    configure_file("${CMAKE_SOURCE_DIR}/data/ProgramDir/${f}" "${TREBERON_PROGRAM_DIR}/${f}" COPYONLY)
  endforeach()
endif()
