# The key of the settings cipher is a build setting. Its value is never printed.
set(QELVANO_SETTINGS_PASSWORD "qelvanodraw" CACHE STRING "Eleven lowercase letters that key the Setting.dat cipher")
mark_as_advanced(QELVANO_SETTINGS_PASSWORD)
if(NOT QELVANO_SETTINGS_PASSWORD MATCHES "^[a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z][a-z]$")
  message(FATAL_ERROR "QELVANO_SETTINGS_PASSWORD must be exactly 11 lowercase ASCII letters")
endif()
