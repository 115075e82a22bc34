# What the program says about itself: the project's version, and where users reach the
# developers. Every contact is empty unless set when configuring, e.g.
#   cmake --preset release -DQELVANO_CONTACT_EMAIL=someone@example.com
# A text leaves out a contact that is not set (the error message keeps its lines with empty
# brackets), so that no build shows an address that nobody owns.
set(QELVANO_CONTACT_QQ "" CACHE STRING
    "QQ number for reports, shown in the help and error windows (empty: none)")
set(QELVANO_CONTACT_EMAIL "" CACHE STRING
    "E-mail address for reports, shown in the help and error windows and the package (empty: none)")
set(QELVANO_HOMEPAGE "" CACHE STRING
    "Web page of the releases, shown in the help window (empty: none)")
set(QELVANO_SAM_VOICE_URL "" CACHE STRING
    "Where to download the English voice Sam, shown in the help window (empty: none)")

# Each setting as the contents of a C++ string literal.
foreach(setting QELVANO_CONTACT_QQ QELVANO_CONTACT_EMAIL QELVANO_HOMEPAGE QELVANO_SAM_VOICE_URL)
  if(${setting} MATCHES "[\r\n]")
    message(FATAL_ERROR "${setting} must be one line")
  endif()
  string(REPLACE "\\" "\\\\" literal "${${setting}}")
  string(REPLACE "\"" "\\\"" ${setting}_LITERAL "${literal}")
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/src/core/build_info.hpp.in
               ${PROJECT_BINARY_DIR}/generated/core/build_info.hpp @ONLY)
add_library(qelvano_build_info INTERFACE)
target_include_directories(qelvano_build_info INTERFACE ${PROJECT_BINARY_DIR}/generated)
