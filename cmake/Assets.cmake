# Build-time assets: the binary data tables are compiled from the text tables.
file(GLOB text_tables CONFIGURE_DEPENDS
  "${ZORVEK_SOURCE_ASSETS}/GameMain/GMResources/DataTables/Txt/*.txt")
set(bytes_dir "${ZORVEK_BUILD_ASSETS}/GameMain/GMResources/DataTables/Bytes")
set(bytes_files "")
if(TARGET zorvek-tables)
  foreach(txt ${text_tables})
    get_filename_component(name ${txt} NAME_WE)
    set(out "${bytes_dir}/${name}.bytes")
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${bytes_dir}
      COMMAND zorvek-tables compile ${txt} ${out}
      DEPENDS ${txt} zorvek-tables
      COMMENT "Compiling data table ${name}")
    list(APPEND bytes_files ${out})
  endforeach()
endif()
add_custom_target(zorvek_assets ALL DEPENDS ${bytes_files})
