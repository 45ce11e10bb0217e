# The cost of the software extended type beside the hardware one: the same
# benchmark built against the chosen etendu (resolution_numerique) and
# against the numerics rebuilt with the software type forced.
find_package(benchmark REQUIRED)

# The sources of the arithmetic and of the numerics, compiled once more.
set(sources_logiciel)
foreach(cible resolution_base resolution_numerique)
  get_target_property(dossier ${cible} SOURCE_DIR)
  get_target_property(sources ${cible} SOURCES)
  foreach(source IN LISTS sources)
    list(APPEND sources_logiciel ${dossier}/${source})
  endforeach()
endforeach()
add_library(resolution_numerique_logiciel STATIC ${sources_logiciel})
target_include_directories(resolution_numerique_logiciel PUBLIC
  $<TARGET_PROPERTY:resolution_base,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:resolution_numerique,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(resolution_numerique_logiciel PUBLIC RESOLUTION_SOFT_EXTENDED)

add_executable(bench_etendu_materiel ${CMAKE_CURRENT_LIST_DIR}/bench_etendu.cpp)
target_link_libraries(bench_etendu_materiel PRIVATE resolution_numerique benchmark::benchmark)
add_executable(bench_etendu_logiciel ${CMAKE_CURRENT_LIST_DIR}/bench_etendu.cpp)
target_link_libraries(bench_etendu_logiciel PRIVATE resolution_numerique_logiciel benchmark::benchmark)
