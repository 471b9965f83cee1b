# The advert SDK's Java bridge: its C++ half (game/platform/jni/, the library java_bridge) and its
# one Java class (game/platform/java/). An Android build takes both into the app; on the desktop
# they are built whenever a JDK is found, to be tested against a real Java VM (tests/jvm/). The
# desktop game never attaches the bridge: off Android every advert is granted at once.
file(GLOB_RECURSE JAVA_BRIDGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/platform/jni/*.cpp)
file(GLOB_RECURSE JAVA_BRIDGE_JAVA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/platform/java/*.java)

if(ANDROID)
  find_package(JNI REQUIRED)
else()
  find_package(Java 17 COMPONENTS Development QUIET)
  # The JDK whose javac is on the path, unless one is named (JAVA_HOME): CMake's own search knows
  # no JDK of Debian 12 by its folder.
  if(Java_JAVAC_EXECUTABLE AND NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    file(REAL_PATH ${Java_JAVAC_EXECUTABLE} javac_file)
    get_filename_component(javac_folder ${javac_file} DIRECTORY)
    get_filename_component(JAVA_HOME ${javac_folder} DIRECTORY)
  endif()
  find_package(JNI COMPONENTS JVM QUIET)
  if(NOT Java_JAVAC_EXECUTABLE OR NOT JNI_FOUND)
    message(STATUS "No JDK found: the Java advert bridge and its tests against a Java VM are left out "
                   "(apt-get install openjdk-17-jdk-headless brings them in)")
    return()
  endif()
endif()

add_library(java_bridge STATIC ${JAVA_BRIDGE_SOURCES})
target_link_libraries(java_bridge PUBLIC game JNI::JNI)

# The language level Android's build tools take; every lint warning is one to fix.
set(UNDEAD_WRAPS_JAVAC_FLAGS --release 8 -Xlint:all)
if(UNDEAD_WRAPS_WARNINGS_AS_ERRORS)
  list(APPEND UNDEAD_WRAPS_JAVAC_FLAGS -Werror)
endif()

# undead_wraps_compile_java(<target> <output dir> <sources>...): the classes of the sources in a
# folder of their own, made again whenever a source changes.
function(undead_wraps_compile_java target output)
  set(stamp ${output}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${output}
    COMMAND ${Java_JAVAC_EXECUTABLE} ${UNDEAD_WRAPS_JAVAC_FLAGS} -d ${output} ${ARGN}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${ARGN}
    COMMENT "Compiling the Java classes of ${target}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${stamp})
endfunction()

if(NOT ANDROID)
  set(UNDEAD_WRAPS_BRIDGE_CLASSES ${CMAKE_BINARY_DIR}/java/bridge)
  undead_wraps_compile_java(java_bridge_classes ${UNDEAD_WRAPS_BRIDGE_CLASSES} ${JAVA_BRIDGE_JAVA})
endif()
