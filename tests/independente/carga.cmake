# The loader against an independent implementation of the same rules: a few hundred generated
# record files full of edge cases, loaded by both, must give the same tables.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_executable(despeja_carga ${CMAKE_CURRENT_LIST_DIR}/despeja_carga.cpp)
target_link_libraries(despeja_carga PRIVATE quenvara_session quenvara_avisos)

add_test(NAME carga_independente
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/referencia_carga.py
                 --despeja $<TARGET_FILE:despeja_carga> --arquivos 400 --semente 1)
set_tests_properties(carga_independente PROPERTIES LABELS core)
quenvara_emulador_para_python(carga_independente)
