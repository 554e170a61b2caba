# Targets that exist once their folders have code.

tavrik_sources(HOSTAPP_SOURCES platform/hostapp)
if(HOSTAPP_SOURCES)
  find_package(ZLIB REQUIRED)
  add_library(tavrik_hostapp STATIC ${HOSTAPP_SOURCES})
  target_link_libraries(tavrik_hostapp PUBLIC tavrik_vgcore
    PRIVATE PkgConfig::CAIRO PkgConfig::PANGO PkgConfig::PIXBUF PkgConfig::POPPLER ZLIB::ZLIB)
endif()
tavrik_sources(HOST_PROGRAM_SOURCES platform/hostapp/program)
if(HOST_PROGRAM_SOURCES AND TARGET tavrik_hostapp)
  add_executable(tavrik-host ${HOST_PROGRAM_SOURCES})
  target_link_libraries(tavrik-host PRIVATE tavrik_hostapp PkgConfig::JSONCPP ${CMAKE_DL_LIBS})
  target_compile_definitions(tavrik-host PRIVATE
    TAVRIK_DEMO_DIR="${CMAKE_SOURCE_DIR}/platform/hostapp/program/demo")
  if(TARGET Doradav2)
    add_dependencies(tavrik-host Doradav2)
  endif()
endif()

tavrik_sources(REPORT_SOURCES platform/report)
if(REPORT_SOURCES)
  add_library(gregn6x64 MODULE ${REPORT_SOURCES})
  set_target_properties(gregn6x64 PROPERTIES PREFIX "")
  target_link_libraries(gregn6x64 PRIVATE tavrik_platform PkgConfig::CAIRO PkgConfig::PANGO ${ZINT_LIBRARY})
endif()

# The module entry (host/module/AttachPlugin.cpp) is the module's own; the plug-in object beside it
# joins the library the tests link.
tavrik_sources(PLUGIN_SOURCES host host/module settings generation rendering rendering/report resources)
list(FILTER PLUGIN_SOURCES EXCLUDE REGEX "/host/module/AttachPlugin\\.cpp$")
if(PLUGIN_SOURCES)
  include(${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake)
  set(data ${CMAKE_SOURCE_DIR}/resources/data)
  tavrik_embed_resources(OUT ${CMAKE_BINARY_DIR}/generated/EmbeddedResourceData.cpp ENTRIES
    RcData 500 ${data}/support.jpg
    GroupIcon 501 ${data}/TVRK.ico
    RcData 502 ${data}/TVRK.ico
    RcData 503 ${data}/report-template.grf
    Manifest 2 ${data}/manifest.xml)
  add_library(tavrik_plugin STATIC ${PLUGIN_SOURCES} ${CMAKE_BINARY_DIR}/generated/EmbeddedResourceData.cpp)
  target_link_libraries(tavrik_plugin PUBLIC tavrik_vgcore PkgConfig::QRENCODE)
  if(EXISTS ${CMAKE_SOURCE_DIR}/host/module/AttachPlugin.cpp)
    add_library(Doradav2 MODULE ${CMAKE_SOURCE_DIR}/host/module/AttachPlugin.cpp)
    set_target_properties(Doradav2 PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
                          VISIBILITY_INLINES_HIDDEN ON)
    target_link_libraries(Doradav2 PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,tavrik_plugin>")
    target_link_options(Doradav2 PRIVATE -Wl,--exclude-libs,ALL)
  endif()
endif()
