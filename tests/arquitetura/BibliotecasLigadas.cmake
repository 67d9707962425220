# The areas of the declaration model and of the databases run without a screen and without the
# network: their shared libraries need neither Qt Widgets nor Qt Network nor libcurl.
# cmake -DREADELF=<readelf> -DBIBLIOTECAS="<lib>;<lib>" -P BibliotecasLigadas.cmake
set(proibidas "libQt6Widgets" "libQt6Network" "libcurl" "libQt6PrintSupport" "libQt6Charts")
set(falhas "")
foreach(biblioteca IN LISTS BIBLIOTECAS)
    execute_process(COMMAND ${READELF} -d ${biblioteca} OUTPUT_VARIABLE saida
        RESULT_VARIABLE codigo)
    if(NOT codigo EQUAL 0)
        list(APPEND falhas "${biblioteca}: readelf falhou (${codigo})")
        continue()
    endif()
    foreach(p IN LISTS proibidas)
        if(saida MATCHES "NEEDED[^\n]*\\[${p}[^]]*\\]")
            list(APPEND falhas "${biblioteca} precisa de ${p}")
        endif()
    endforeach()
endforeach()
if(falhas)
    list(JOIN falhas "\n" texto)
    message(FATAL_ERROR "${texto}")
endif()
message(STATUS "ok: ${BIBLIOTECAS}")
