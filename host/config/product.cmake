# The product's names, read by the host's compiled-in settings and by the desktop package alike, so
# each is written here once. The version comes from the front end's package.json.
set(QM_PRODUCT_NAME "QM Maker")
set(QM_DESCRIPTION "A visual novel and RPG maker engine")
set(QM_AUTHORS "Quillmere")
set(QM_PACKAGE_NAME "quillmere")
# What software centres, the package and the manual page say about it, a line at a time.
set(QM_LONG_DESCRIPTION
    "QM Maker is a desktop editor for top-down, tile-based 2-D story games: paint"
    "maps from tilesets and auto-tiled terrains, place characters and objects,"
    "script story events as lists of actions, play-test inside the editor and"
    "export the game for the web. Asset packs (.qmpack files) open in it with a"
    "double-click.")
# Deployment values: the identifier names the per-user data folders, the single-instance bus name,
# the window class and every file the package installs for the desktop.
set(QM_APP_ID "app.quillmere.qmmaker" CACHE STRING "Reverse-domain application identifier")
set(QM_MAINTAINER "Quillmere <packages@quillmere.app>" CACHE STRING "Maintainer field of the package")
set(QM_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence expression of the program")
# Empty except in the packaging build, which names the kind of package it makes (e.g. "deb").
set(QM_PACKAGE_TYPE "" CACHE STRING "Package kind stamped into the executable; the updater's release target")

file(READ "${CMAKE_CURRENT_LIST_DIR}/../../web/package.json" qm_web_manifest)
string(JSON QM_VERSION GET "${qm_web_manifest}" version)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/../../web/package.json")

# These land in C++ string literals, a desktop entry and XML without further escaping.
foreach(qm_setting QM_PRODUCT_NAME QM_DESCRIPTION QM_LONG_DESCRIPTION QM_AUTHORS QM_PACKAGE_NAME QM_APP_ID
                   QM_PROJECT_LICENSE QM_PACKAGE_TYPE QM_VERSION)
  if("${${qm_setting}}" MATCHES "[\"\\\\&<>\n]")
    message(FATAL_ERROR "${qm_setting} holds a character the generated files cannot carry: ${${qm_setting}}")
  endif()
endforeach()
if(NOT QM_MAINTAINER MATCHES "^[^<>\n]+ <[^<>@ \n]+@[^<> \n]+>$")
  message(FATAL_ERROR "QM_MAINTAINER is not of the form \"Name <address>\": ${QM_MAINTAINER}")
endif()
if(NOT QM_APP_ID MATCHES "^[A-Za-z_][A-Za-z0-9_-]*(\\.[A-Za-z_][A-Za-z0-9_-]*)+$")
  message(FATAL_ERROR "QM_APP_ID is not a reverse-domain identifier: ${QM_APP_ID}")
endif()
