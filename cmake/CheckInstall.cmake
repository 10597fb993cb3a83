# cmake -DBUILD=<build folder> -DPREFIX=<empty folder> -P CheckInstall.cmake
# Installs the build into PREFIX and fails naming any file that is not where it belongs.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
set(wanted
  bin/glintpuzzle
  bin/glintsave
  share/applications/glintpuzzle.desktop
  share/metainfo/org.glintpuzzle.Glintpuzzle.metainfo.xml
  share/icons/hicolor/64x64/apps/glintpuzzle.png
  share/icons/hicolor/128x128/apps/glintpuzzle.png
  share/icons/hicolor/256x256/apps/glintpuzzle.png)
set(missing "")
foreach(f ${wanted})
  if(NOT EXISTS "${PREFIX}/${f}")
    list(APPEND missing "${f}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()
