# SPDX-License-Identifier: MIT
# quorin_windows_resources(TARGET DESCRIPTION): gives a Windows program the project's icon and its
# version information, which Explorer shows in the file's properties.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(quorin_icon_pictures)
foreach(size 16 24 32 48 64 256)
    list(APPEND quorin_icon_pictures ${PROJECT_SOURCE_DIR}/app/icons/quorin-${size}.png)
endforeach()
set(QUORIN_RC_ICON ${PROJECT_BINARY_DIR}/quorin.ico)
execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/windows/make-icon.py ${QUORIN_RC_ICON}
                        ${quorin_icon_pictures}
                COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${quorin_icon_pictures}
             ${PROJECT_SOURCE_DIR}/packaging/windows/make-icon.py)

file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE QUORIN_RC_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)

function(quorin_windows_resources target description)
    set(QUORIN_RC_PROGRAM ${target})
    set(QUORIN_RC_DESCRIPTION ${description})
    set(rc ${PROJECT_BINARY_DIR}/resources/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()
