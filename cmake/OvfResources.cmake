# The embedded resources. Fonts are copied from the installed Debian packages
# and the images are drawn by our own generator (scripts/imagegen), both at
# configure time, because juce_add_binary_data wants its files to exist then.
# The framework's data and the product's data are separate binary-data
# libraries, so the product's name lookup sees only the product's resources.

set(OVF_RESOURCE_DIR "${CMAKE_BINARY_DIR}/resources")
set(OVF_FRAMEWORK_RESOURCE_DIR "${OVF_RESOURCE_DIR}/framework")
set(OVF_PRODUCT_RESOURCE_DIR "${OVF_RESOURCE_DIR}/product")
file(MAKE_DIRECTORY "${OVF_FRAMEWORK_RESOURCE_DIR}" "${OVF_PRODUCT_RESOURCE_DIR}")

# ovf_copy_font(<installed font> <Debian package> <copy>)
function(ovf_copy_font source package destination)
    if(NOT EXISTS "${source}")
        message(FATAL_ERROR "${source} is missing: install the Debian package ${package} (scripts/common.sh lists it)")
    endif()
    file(COPY_FILE "${source}" "${destination}" ONLY_IF_DIFFERENT)
endfunction()

set(OVF_FONTS /usr/share/fonts)
ovf_copy_font("${OVF_FONTS}/opentype/font-awesome/FontAwesome.otf" fonts-font-awesome
    "${OVF_FRAMEWORK_RESOURCE_DIR}/FontAwesome.otf")
foreach(face Regular Semibold Bold)
    ovf_copy_font("${OVF_FONTS}/truetype/open-sans/OpenSans-${face}.ttf" fonts-open-sans
        "${OVF_FRAMEWORK_RESOURCE_DIR}/OpenSans-${face}.ttf")
endforeach()
# The product's condensed face: Roboto Condensed under the names its design uses.
ovf_copy_font("${OVF_FONTS}/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf" fonts-roboto-unhinted
    "${OVF_PRODUCT_RESOURCE_DIR}/D-DINCondensed.ttf")
ovf_copy_font("${OVF_FONTS}/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf" fonts-roboto-unhinted
    "${OVF_PRODUCT_RESOURCE_DIR}/D-DINCondensed-Bold.ttf")

# The generator is a project of its own, built without the sanitisers and
# warnings policy of this one; a change to it re-runs this configure.
set(OVF_IMAGEGEN_SOURCE "${CMAKE_SOURCE_DIR}/scripts/imagegen")
set(OVF_IMAGEGEN_BUILD "${CMAKE_BINARY_DIR}/imagegen")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${OVF_IMAGEGEN_SOURCE}/CMakeLists.txt" "${OVF_IMAGEGEN_SOURCE}/ImageGenerator.cpp")

set(OVF_IMAGEGEN_JOBS "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}")
if(NOT OVF_IMAGEGEN_JOBS)
    set(OVF_IMAGEGEN_JOBS 2)
endif()

function(ovf_run_checked what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what} failed:\n${output}")
    endif()
endfunction()

# A build folder may draw with the generator another one has built already
# (the sanitised test builds take the main build's).
set(OVF_IMAGE_GENERATOR "" CACHE FILEPATH "An image generator built before; empty builds one here")
set(OVF_IMAGEGEN_PROGRAM "${OVF_IMAGE_GENERATOR}")

message(STATUS "Drawing the embedded images")
if(NOT OVF_IMAGEGEN_PROGRAM)
    set(OVF_IMAGEGEN_PROGRAM "${OVF_IMAGEGEN_BUILD}/ovf_image_generator")
    ovf_run_checked("Configuring the image generator"
        "${CMAKE_COMMAND}" -S "${OVF_IMAGEGEN_SOURCE}" -B "${OVF_IMAGEGEN_BUILD}" -G "${CMAKE_GENERATOR}"
        -DCMAKE_BUILD_TYPE=Release
        "-DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}" "-DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}"
        "-DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}"
        "-DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}")
    ovf_run_checked("Building the image generator"
        "${CMAKE_COMMAND}" --build "${OVF_IMAGEGEN_BUILD}" -j "${OVF_IMAGEGEN_JOBS}")
endif()
# Drawn aside and copied over only where a picture changed: a configure that
# runs again leaves the embedded data, and so everything built on it, alone.
set(OVF_DRAWING_DIR "${OVF_RESOURCE_DIR}/drawing")
file(REMOVE_RECURSE "${OVF_DRAWING_DIR}")
file(MAKE_DIRECTORY "${OVF_DRAWING_DIR}/framework" "${OVF_DRAWING_DIR}/product")
ovf_run_checked("Drawing the images"
    "${OVF_IMAGEGEN_PROGRAM}" "${OVF_DRAWING_DIR}/framework" "${OVF_DRAWING_DIR}/product"
    "${OVF_FRAMEWORK_RESOURCE_DIR}/OpenSans-Bold.ttf" "${OVF_PRODUCT_RESOURCE_DIR}/D-DINCondensed-Bold.ttf")
foreach(part framework product)
    file(GLOB drawn "${OVF_DRAWING_DIR}/${part}/*")
    foreach(picture IN LISTS drawn)
        get_filename_component(name "${picture}" NAME)
        file(COPY_FILE "${picture}" "${OVF_RESOURCE_DIR}/${part}/${name}" ONLY_IF_DIFFERENT)
    endforeach()
endforeach()

juce_add_binary_data(OvfFrameworkData
    NAMESPACE OvfBinaryData
    HEADER_NAME OvfBinaryData.h
    SOURCES
        "${OVF_FRAMEWORK_RESOURCE_DIR}/FontAwesome.otf"
        "${OVF_FRAMEWORK_RESOURCE_DIR}/OpenSans-Regular.ttf"
        "${OVF_FRAMEWORK_RESOURCE_DIR}/OpenSans-Semibold.ttf"
        "${OVF_FRAMEWORK_RESOURCE_DIR}/OpenSans-Bold.ttf"
        "${OVF_FRAMEWORK_RESOURCE_DIR}/logo_a.png"
        "${OVF_FRAMEWORK_RESOURCE_DIR}/logo_b.png"
        "${OVF_FRAMEWORK_RESOURCE_DIR}/logo_a.svg"
        "${OVF_FRAMEWORK_RESOURCE_DIR}/logo_b.svg")

juce_add_binary_data(VexamondBinaryData
    NAMESPACE BinaryData
    HEADER_NAME BinaryData.h
    SOURCES
        "${OVF_PRODUCT_RESOURCE_DIR}/background.png"
        "${OVF_PRODUCT_RESOURCE_DIR}/splash_screen.png"
        "${OVF_PRODUCT_RESOURCE_DIR}/LoadingOrvane.png"
        "${OVF_PRODUCT_RESOURCE_DIR}/LoadingDsq.png"
        "${OVF_PRODUCT_RESOURCE_DIR}/vexamond.png"
        "${OVF_PRODUCT_RESOURCE_DIR}/btn_inputrouting.png"
        "${OVF_PRODUCT_RESOURCE_DIR}/btn_LFO.png"
        "${OVF_PRODUCT_RESOURCE_DIR}/btn_bassbypass.png"
        "${OVF_PRODUCT_RESOURCE_DIR}/btn_effect.png"
        "${OVF_PRODUCT_RESOURCE_DIR}/D-DINCondensed.ttf"
        "${OVF_PRODUCT_RESOURCE_DIR}/D-DINCondensed-Bold.ttf")

# Both are linked into the plug-in's shared library.
set_target_properties(OvfFrameworkData VexamondBinaryData PROPERTIES POSITION_INDEPENDENT_CODE ON)
