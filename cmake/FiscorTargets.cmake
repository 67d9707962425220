# Target helpers: one function per kind of target.
#
# Areas are layered; an area may only depend on areas of a lower level.
#   0 platform
#   1 common
#   2 declaration, data, network
#   3 controls, reports
#   4 registry
#   5 analysis, preparation, office, online
#   6 simulation, darf, billing, panel
#   7 shell
#   8 legacy
#   9 launcher, updater, pendingtool
#  10 programas (the programs' thin main()s, over every area)
set(FISCOR_LEVEL_platform 0)
set(FISCOR_LEVEL_common 1)
set(FISCOR_LEVEL_declaration 2)
set(FISCOR_LEVEL_data 2)
set(FISCOR_LEVEL_network 2)
set(FISCOR_LEVEL_controls 3)
set(FISCOR_LEVEL_reports 3)
set(FISCOR_LEVEL_registry 4)
set(FISCOR_LEVEL_analysis 5)
set(FISCOR_LEVEL_preparation 5)
set(FISCOR_LEVEL_office 5)
set(FISCOR_LEVEL_online 5)
set(FISCOR_LEVEL_simulation 6)
set(FISCOR_LEVEL_darf 6)
set(FISCOR_LEVEL_billing 6)
set(FISCOR_LEVEL_panel 6)
set(FISCOR_LEVEL_shell 7)
set(FISCOR_LEVEL_legacy 8)
set(FISCOR_LEVEL_launcher 9)
set(FISCOR_LEVEL_updater 9)
set(FISCOR_LEVEL_pendingtool 9)
set(FISCOR_LEVEL_programas 10)

set(FISCOR_WARNINGS -Wall -Wextra -Wshadow -Wfloat-conversion -Wdouble-promotion)

function(_fiscor_common_options target)
    target_compile_options(${target} PRIVATE ${FISCOR_WARNINGS})
    if(FISCOR_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    # No path of the checkout on the command line: the compiler cache then serves every
    # checkout of the tree (the tests alone take FISCOR_SOURCE_DIR, in add_area_test).
    target_compile_definitions(${target} PRIVATE
        QT_NO_CAST_TO_ASCII QT_RESTRICTED_CAST_FROM_ASCII QT_NO_FOREACH)
    if(FISCOR_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
            -fno-sanitize-recover=undefined)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

function(_fiscor_check_level area deps)
    if(NOT DEFINED FISCOR_LEVEL_${area})
        message(FATAL_ERROR "Área desconhecida: ${area}")
    endif()
    foreach(dep IN LISTS deps)
        if(NOT DEFINED FISCOR_LEVEL_${dep})
            message(FATAL_ERROR "${area}: dependência desconhecida '${dep}'")
        endif()
        if(NOT FISCOR_LEVEL_${dep} LESS FISCOR_LEVEL_${area})
            message(FATAL_ERROR "${area} (nível ${FISCOR_LEVEL_${area}}) não pode depender de "
                "${dep} (nível ${FISCOR_LEVEL_${dep}})")
        endif()
        if(NOT TARGET fiscor_${dep})
            message(FATAL_ERROR "${area}: a área '${dep}' ainda não foi declarada")
        endif()
    endforeach()
endfunction()

# The public include root of an area: a folder that holds only <area>, a link to src/<area>, so
# that <registry/TContribuinte.h> resolves only for the areas that link the registry (directly or
# through another area). Where links cannot be made (Windows without the right to make them) the
# whole source folder is the root and only the test arquitetura_camadas keeps the levels.
function(_fiscor_raiz_publica area saida)
    set(raiz ${CMAKE_BINARY_DIR}/include/${area})
    set(ligacao ${raiz}/${area})
    if(NOT EXISTS ${ligacao})
        file(MAKE_DIRECTORY ${raiz})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${area} ${ligacao} RESULT erro SYMBOLIC)
        if(erro)
            message(WARNING "${area}: sem ligação simbólica (${erro}); a raiz de inclusão é src/")
            set(${saida} ${PROJECT_SOURCE_DIR}/src PARENT_SCOPE)
            return()
        endif()
    endif()
    set(${saida} ${raiz} PARENT_SCOPE)
endfunction()

# The folder put before Qt's include root for business code: its QtWidgets/qtwidgetsglobal.h,
# which every Widgets header includes first, refuses to compile.
set(FISCOR_BLOQUEIO_WIDGETS ${CMAKE_BINARY_DIR}/include/_sem_widgets)
foreach(_cabecalho qtwidgetsglobal.h qtwidgets-config.h qtwidgetsexports.h)
    file(CONFIGURE OUTPUT ${FISCOR_BLOQUEIO_WIDGETS}/QtWidgets/${_cabecalho}
        CONTENT "#error \"Qt Widgets em código de negócio: telas ficam em telas/ (SCREENS)\"\n")
endforeach()

# Precompiled headers: Qt's and the standard library's headers are most of what a translation
# unit compiles. Four are built, each once: for business code (Qt Core and the standard library),
# for screens (with Qt Gui and Widgets) and two for the tests; every area and test takes its own
# kind. Our own headers never go in: touching one recompiles only the files that include it.
set(FISCOR_PCH_BASE
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject>
    <QPointer> <QRegularExpression> <QSet> <QString> <QStringList> <QVariant>
    <algorithm> <functional> <map> <memory> <optional> <utility> <vector>)
set(FISCOR_PCH_GUI <QColor> <QFont> <QImage> <QPageLayout> <QPageSize> <QPainter> <QPdfWriter>)
set(FISCOR_PCH_WIDGETS
    <QAbstractItemView> <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFrame>
    <QGridLayout> <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMenu>
    <QMessageBox> <QPushButton> <QTabWidget> <QTableView> <QTableWidget> <QTimer> <QVBoxLayout>
    <QWidget>)

# Makes the target fiscor_pch_<tipo> once: an empty object library that compiles `cabecalhos`
# with the options every target of the project has and links `bibliotecas` for their folders.
function(_fiscor_pch_comum tipo pic bibliotecas cabecalhos)
    if(TARGET fiscor_pch_${tipo})
        return()
    endif()
    set(vazio ${CMAKE_BINARY_DIR}/fiscor_pch_vazio.cpp)
    if(NOT EXISTS ${vazio})
        file(WRITE ${vazio} "")
    endif()
    add_library(fiscor_pch_${tipo} OBJECT ${vazio})
    set_target_properties(fiscor_pch_${tipo} PROPERTIES POSITION_INDEPENDENT_CODE ${pic})
    target_link_libraries(fiscor_pch_${tipo} PRIVATE ${bibliotecas})
    _fiscor_common_options(fiscor_pch_${tipo})
    target_precompile_headers(fiscor_pch_${tipo} PRIVATE ${cabecalhos})
endfunction()

# Gives `target` the precompiled headers of its kind: negocio (business code, always
# position-independent), telas (screens, position-independent in shared areas), testes or
# testes_gui.
function(_fiscor_pch target tipo)
    if(NOT FISCOR_PCH)
        return()
    endif()
    if(tipo STREQUAL "negocio")
        _fiscor_pch_comum(negocio ON "Qt::Core" "${FISCOR_PCH_BASE}")
    elseif(tipo STREQUAL "telas")
        _fiscor_pch_comum(telas ${FISCOR_SHARED_AREAS} "Qt::Widgets"
            "${FISCOR_PCH_BASE};${FISCOR_PCH_GUI};${FISCOR_PCH_WIDGETS}")
    elseif(tipo STREQUAL "testes")
        _fiscor_pch_comum(testes OFF "Qt::Core;GTest::gtest;GTest::gmock"
            "${FISCOR_PCH_BASE};<gtest/gtest.h>;<gmock/gmock.h>")
    else()
        _fiscor_pch_comum(testes_gui OFF "Qt::Widgets;GTest::gtest;GTest::gmock"
            "${FISCOR_PCH_BASE};${FISCOR_PCH_GUI};${FISCOR_PCH_WIDGETS};<gtest/gtest.h>;<gmock/gmock.h>")
    endif()
    target_precompile_headers(${target} REUSE_FROM fiscor_pch_${tipo})
endfunction()

# Business code (SOURCES) never links Qt Widgets, not even through another module or library
# whose link interface pulls it in (Qt PrintSupport and Qt Charts do).

# Sets `saida` to the chain of link targets that leads from `inicio` to Qt Widgets
# ("Qt::PrintSupport -> Qt6::PrintSupport -> Qt6::Widgets"), or to an empty text.
function(_fiscor_caminho_widgets inicio saida)
    set(fila "${inicio}")
    set(vistos "")
    string(MAKE_C_IDENTIFIER "${inicio}" id)
    set(_cadeia_${id} "${inicio}")
    while(fila)
        list(POP_FRONT fila item)
        string(MAKE_C_IDENTIFIER "${item}" id)
        set(cadeia "${_cadeia_${id}}")
        if(item IN_LIST vistos OR NOT TARGET "${item}")
            continue()
        endif()
        list(APPEND vistos "${item}")
        if(item STREQUAL "Qt6::Widgets" OR item STREQUAL "Qt::Widgets")
            set(${saida} "${cadeia}" PARENT_SCOPE)
            return()
        endif()
        set(proximos "")
        get_target_property(real "${item}" ALIASED_TARGET)
        if(real)
            list(APPEND proximos "${real}")
        endif()
        get_target_property(ligados "${item}" INTERFACE_LINK_LIBRARIES)
        if(ligados)
            foreach(l IN LISTS ligados)
                if(l MATCHES "\\$<")
                    # Generator expressions ($<LINK_ONLY:Qt6::Gui>, conditions): the names
                    # inside count, whatever the condition.
                    string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)?" nomes "${l}")
                    list(APPEND proximos ${nomes})
                else()
                    list(APPEND proximos "${l}")
                endif()
            endforeach()
        endif()
        foreach(p IN LISTS proximos)
            string(MAKE_C_IDENTIFIER "${p}" pid)
            if(NOT DEFINED _cadeia_${pid})
                set(_cadeia_${pid} "${cadeia} -> ${p}")
            endif()
            list(APPEND fila "${p}")
        endforeach()
    endwhile()
    set(${saida} "" PARENT_SCOPE)
endfunction()

function(_fiscor_check_sem_widgets area modulos bibliotecas)
    foreach(m IN LISTS modulos)
        if(m STREQUAL "Widgets")
            message(FATAL_ERROR "add_area_library(${area}): Qt Widgets só entra pelas SCREENS "
                "(telas/); as SOURCES são código de negócio")
        endif()
        _fiscor_caminho_widgets("Qt::${m}" cadeia)
        if(cadeia)
            message(FATAL_ERROR "add_area_library(${area}): o módulo Qt ${m} nas SOURCES traz "
                "Qt Widgets (${cadeia}); código de negócio não usa Widgets. Leve o uso para as "
                "SCREENS (telas/) ou use um módulo que não dependa de Widgets (ex.: Qt Gui).")
        endif()
    endforeach()
    foreach(b IN LISTS bibliotecas)
        _fiscor_caminho_widgets("${b}" cadeia)
        if(cadeia)
            message(FATAL_ERROR "add_area_library(${area}): a biblioteca ${b} nas SOURCES traz "
                "Qt Widgets (${cadeia}); código de negócio não usa Widgets. Leve o uso para as "
                "SCREENS (telas/).")
        endif()
    endforeach()
endfunction()

# add_area_library(<area> [DEPENDS areas...] [QT modules...] [LIBS targets...]
#                  SOURCES files... [SCREENS files...] [WIN32_SOURCES files...]
#                  [SCREENS_QT modules...] [SCREENS_LIBS targets...])
# SOURCES are business code and never see Qt::Widgets (refused here, also when a QT module or a
# LIBS target pulls it in); SCREENS link Qt::Widgets on top, and SCREENS_QT / SCREENS_LIBS (Qt
# PrintSupport, Qt Charts...) go to the screens only.
function(add_area_library area)
    cmake_parse_arguments(PARSE_ARGV 1 A "" ""
        "DEPENDS;QT;LIBS;SOURCES;SCREENS;WIN32_SOURCES;SCREENS_QT;SCREENS_LIBS")
    if(A_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "add_area_library(${area}): argumento desconhecido ${A_UNPARSED_ARGUMENTS}")
    endif()
    _fiscor_check_level(${area} "${A_DEPENDS}")
    _fiscor_check_sem_widgets(${area} "${A_QT}" "${A_LIBS}")

    set(iface fiscor_${area}_iface)
    add_library(${iface} INTERFACE)
    _fiscor_raiz_publica(${area} raiz)
    target_include_directories(${iface} INTERFACE ${raiz})
    target_link_libraries(${iface} INTERFACE Qt::Core)
    foreach(m IN LISTS A_QT)
        target_link_libraries(${iface} INTERFACE Qt::${m})
    endforeach()
    foreach(dep IN LISTS A_DEPENDS)
        target_link_libraries(${iface} INTERFACE fiscor_${dep}_iface)
    endforeach()
    target_link_libraries(${iface} INTERFACE ${A_LIBS})

    set(sources ${A_SOURCES})
    if(WIN32)
        list(APPEND sources ${A_WIN32_SOURCES})
    endif()
    # The embedded resources (the sources rcc writes for qt_add_resources) build apart: nothing
    # calls into them, so in a static archive a linker would leave them out.
    set(recursos "")
    foreach(s IN LISTS sources)
        if(s MATCHES "/qrc_[^/]*\\.cpp$")
            list(APPEND recursos "${s}")
        endif()
    endforeach()
    if(recursos)
        list(REMOVE_ITEM sources ${recursos})
    endif()

    add_library(fiscor_${area}_core OBJECT ${sources})
    set_target_properties(fiscor_${area}_core PROPERTIES AUTOMOC ON POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(fiscor_${area}_core PUBLIC ${iface})
    # Qt's include root holds every module: a Widgets header included by business code through
    # <QtWidgets/...> (or through Qt PrintSupport or Charts) stops here with a message.
    target_include_directories(fiscor_${area}_core BEFORE PRIVATE ${FISCOR_BLOQUEIO_WIDGETS})
    _fiscor_pch(fiscor_${area}_core negocio)
    _fiscor_common_options(fiscor_${area}_core)

    # The test build links the areas as shared libraries: a hundred test programs each carrying
    # its own sanitized copy of every area would take gigabytes.
    if(FISCOR_SHARED_AREAS)
        add_library(fiscor_${area} SHARED $<TARGET_OBJECTS:fiscor_${area}_core> ${A_SCREENS})
    else()
        add_library(fiscor_${area} STATIC $<TARGET_OBJECTS:fiscor_${area}_core> ${A_SCREENS})
    endif()
    set_target_properties(fiscor_${area} PROPERTIES AUTOMOC ON AUTOUIC ON LINKER_LANGUAGE CXX)
    if(FISCOR_SHARED_AREAS AND NOT FISCOR_FUZZ)
        # Every symbol an area uses comes from an area or library it links.
        target_link_options(fiscor_${area} PRIVATE -Wl,--no-undefined)
    endif()
    target_link_libraries(fiscor_${area} PUBLIC ${iface})
    if(recursos)
        # A shared area carries its resources; a static one hands their objects to every program
        # and test that links it, so they are registered at start in both link modes.
        add_library(fiscor_${area}_recursos OBJECT ${recursos})
        set_target_properties(fiscor_${area}_recursos PROPERTIES POSITION_INDEPENDENT_CODE ON)
        target_link_libraries(fiscor_${area}_recursos PRIVATE Qt::Core)
        _fiscor_common_options(fiscor_${area}_recursos)
        if(FISCOR_SHARED_AREAS)
            target_sources(fiscor_${area} PRIVATE $<TARGET_OBJECTS:fiscor_${area}_recursos>)
        else()
            add_dependencies(fiscor_${area} fiscor_${area}_recursos)
            target_link_libraries(fiscor_${area} INTERFACE
                $<TARGET_OBJECTS:fiscor_${area}_recursos>)
        endif()
    endif()
    foreach(dep IN LISTS A_DEPENDS)
        target_link_libraries(fiscor_${area} PUBLIC fiscor_${dep})
    endforeach()
    if(A_SCREENS)
        target_link_libraries(fiscor_${area} PUBLIC Qt::Widgets)
    endif()
    foreach(m IN LISTS A_SCREENS_QT)
        target_link_libraries(fiscor_${area} PUBLIC Qt::${m})
    endforeach()
    target_link_libraries(fiscor_${area} PUBLIC ${A_SCREENS_LIBS})
    _fiscor_common_options(fiscor_${area})
    if(A_SCREENS)
        # Only the screens compile in this target: the business objects come ready.
        _fiscor_pch(fiscor_${area} telas)
    endif()
endfunction()


# add_area_test(<name> [GUI | NAVEGADOR] DEPENDS areas... SOURCES files... [LIBS targets...])
# Registers each GoogleTest case with ctest; FISCOR_TEST_DATA points at tests/<area>/data.
# NAVEGADOR: a screen test that starts the embedded browser (Chromium); its main
# (tests/support/TesteMainNavegador.cpp) prepares the engine and its environment.
function(add_area_test name)
    cmake_parse_arguments(PARSE_ARGV 1 A "GUI;NAVEGADOR" "" "DEPENDS;SOURCES;LIBS")
    if(A_NAVEGADOR)
        set(A_GUI TRUE)
    endif()
    if(A_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "add_area_test(${name}): argumento desconhecido ${A_UNPARSED_ARGUMENTS}")
    endif()
    set(exe test_${name})
    add_executable(${exe} ${A_SOURCES})
    set_target_properties(${exe} PROPERTIES AUTOMOC ON)
    foreach(dep IN LISTS A_DEPENDS)
        target_link_libraries(${exe} PRIVATE fiscor_${dep})
    endforeach()
    target_link_libraries(${exe} PRIVATE ${A_LIBS} GTest::gmock)
    if(A_NAVEGADOR)
        target_link_libraries(${exe} PRIVATE fiscor_testsupport_navegador)
    elseif(A_GUI)
        target_link_libraries(${exe} PRIVATE fiscor_testsupport_gui)
    else()
        target_link_libraries(${exe} PRIVATE fiscor_testsupport)
    endif()
    _fiscor_common_options(${exe})
    if(NOT FISCOR_SHARED_AREAS AND NOT WIN32)
        # Each static test program would carry the debug information of every area it links
        # (about 20 GB for the whole set): the test programs leave it out, the code is the
        # same. The areas' objects and the programs keep theirs.
        target_link_options(${exe} PRIVATE -Wl,--strip-debug)
    endif()
    if(A_GUI)
        _fiscor_pch(${exe} testes_gui)
    else()
        _fiscor_pch(${exe} testes)
    endif()
    target_compile_definitions(${exe} PRIVATE
        FISCOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        FISCOR_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
        FISCOR_SHARED_DATA="${PROJECT_SOURCE_DIR}/resources/data")
    set(env "FISCOR_ROOT=${CMAKE_CURRENT_BINARY_DIR}/root_${name}")
    if(A_GUI)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    gtest_discover_tests(${exe}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()

# add_fiscor_program(<name> DEPENDS areas... SOURCES files...)
function(add_fiscor_program name)
    cmake_parse_arguments(PARSE_ARGV 1 A "" "" "DEPENDS;SOURCES;LIBS")
    add_executable(${name} ${A_SOURCES})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    foreach(dep IN LISTS A_DEPENDS)
        target_link_libraries(${name} PRIVATE fiscor_${dep})
    endforeach()
    target_link_libraries(${name} PRIVATE ${A_LIBS})
    _fiscor_common_options(${name})
endfunction()

# add_fiscor_benchmark(<name> DEPENDS areas... SOURCES files...)
# A libFuzzer program: fuzz_<name>, linked with the fuzzer's own main.
function(add_fiscor_fuzz name)
    cmake_parse_arguments(PARSE_ARGV 1 A "" "" "DEPENDS;SOURCES;LIBS")
    add_executable(fuzz_${name} ${A_SOURCES})
    foreach(dep IN LISTS A_DEPENDS)
        target_link_libraries(fuzz_${name} PRIVATE fiscor_${dep})
    endforeach()
    target_link_libraries(fuzz_${name} PRIVATE ${A_LIBS})
    _fiscor_common_options(fuzz_${name})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endfunction()

function(add_fiscor_benchmark name)
    cmake_parse_arguments(PARSE_ARGV 1 A "" "" "DEPENDS;SOURCES;LIBS")
    add_executable(bench_${name} ${A_SOURCES})
    foreach(dep IN LISTS A_DEPENDS)
        target_link_libraries(bench_${name} PRIVATE fiscor_${dep})
    endforeach()
    target_link_libraries(bench_${name} PRIVATE ${A_LIBS} benchmark::benchmark)
    _fiscor_common_options(bench_${name})
    target_compile_definitions(bench_${name} PRIVATE
        FISCOR_TEST_DATA="${PROJECT_SOURCE_DIR}/tests")
endfunction()
