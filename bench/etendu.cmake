# The cost of the software extended type beside the hardware one: the same
# benchmark built against the chosen etendu (resolution_core) and against
# the solvers rebuilt with the software type forced.
find_package(benchmark REQUIRED)

# The sources of resolution_core, whatever they are, compiled once more.
get_target_property(sources_coeur resolution_core SOURCES)
set(sources_logiciel)
foreach(source IN LISTS sources_coeur)
  if(NOT IS_ABSOLUTE ${source})
    set(source ${PROJECT_SOURCE_DIR}/${source})
  endif()
  list(APPEND sources_logiciel ${source})
endforeach()
add_library(resolution_core_logiciel STATIC ${sources_logiciel})
target_include_directories(resolution_core_logiciel PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(resolution_core_logiciel PUBLIC RESOLUTION_SOFT_EXTENDED)
get_target_property(liens_coeur resolution_core LINK_LIBRARIES)
target_link_libraries(resolution_core_logiciel PUBLIC ${liens_coeur})

add_executable(bench_etendu_materiel ${CMAKE_CURRENT_LIST_DIR}/bench_etendu.cpp)
target_link_libraries(bench_etendu_materiel PRIVATE resolution_core benchmark::benchmark)
add_executable(bench_etendu_logiciel ${CMAKE_CURRENT_LIST_DIR}/bench_etendu.cpp)
target_link_libraries(bench_etendu_logiciel PRIVATE resolution_core_logiciel benchmark::benchmark)
