# Writes the AppStream metainfo from its template: the release entry names the project's version,
# and the screenshots are listed only where QELVANO_SCREENSHOTS_URL gives the https address of a
# published copy of docs/screenshots/, since a software centre fetches them from there and an
# address nobody serves would show nothing.
# Included by Packaging.cmake; also runs as a script, so a test can write the file with
# screenshots:  cmake -DQELVANO_METAINFO_IN=… -DQELVANO_METAINFO_OUT=… -DQELVANO_VERSION=…
#                     -DQELVANO_RELEASE_DATE=… -DQELVANO_SCREENSHOTS_URL=… -P Metainfo.cmake

set(QELVANO_METAINFO_SCREENSHOTS "")
if(QELVANO_SCREENSHOTS_URL)
  if(NOT QELVANO_SCREENSHOTS_URL MATCHES "^https://[^/]+")
    message(FATAL_ERROR "QELVANO_SCREENSHOTS_URL must be an https address: ${QELVANO_SCREENSHOTS_URL}")
  endif()
  string(REGEX REPLACE "/+$" "" base "${QELVANO_SCREENSHOTS_URL}")
  # file|English caption|Chinese caption; the first is the default.
  set(shots
      "linux-main-window.png|The main window after a round of five|抽完一轮五个号的主窗口"
      "linux-main-window-menu.png|The menu of the main window|主窗口的右键菜单"
      "linux-settings-range.png|Settings: the range to draw from|设置：取值范围"
      "linux-stash-window.png|The stash of drawn numbers|暂存区")
  set(type " type=\"default\"")
  foreach(shot IN LISTS shots)
    string(REPLACE "|" ";" parts "${shot}")
    list(GET parts 0 file)
    list(GET parts 1 caption)
    list(GET parts 2 caption_zh)
    string(APPEND QELVANO_METAINFO_SCREENSHOTS
           "    <screenshot${type}>\n"
           "      <caption>${caption}</caption>\n"
           "      <caption xml:lang=\"zh-CN\">${caption_zh}</caption>\n"
           "      <image type=\"source\">${base}/${file}</image>\n"
           "    </screenshot>\n")
    set(type "")
  endforeach()
  set(QELVANO_METAINFO_SCREENSHOTS "  <screenshots>\n${QELVANO_METAINFO_SCREENSHOTS}  </screenshots>\n")
endif()
configure_file(${QELVANO_METAINFO_IN} ${QELVANO_METAINFO_OUT} @ONLY)
