# A Wine session for the Windows programs: an X server of its own and one Wine server kept running,
# for tools/test-windows.sh and the Windows benchmark. Source it; the caller has exported
# WINEPREFIX (and HOME) first.
#   qelvano_start_wine_session SCRATCH_FOLDER   sets DISPLAY and xvfb_pid; fd 9 keeps the session
#                                               alive until the calling script ends

qelvano_start_wine_session() {
  local scratch=$1 wine=/usr/lib/wine/wine64
  # A display of our own: the first free number from 90, or from QELVANO_DISPLAY_FROM.
  local display=${QELVANO_DISPLAY_FROM:-90}
  while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
    display=$((display + 1))
  done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=:$display
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display}" ] && break
    sleep 0.1
  done

  # One Wine server for the whole session saves its start for each program. The prefix is made and
  # its services start with the first command here, away from the pipes through which ctest reads
  # each test's output and waits for its end. No separate "wineboot -i" before it: that left a
  # second service manager running, after which every new process waited seconds for the RPC
  # service.
  /usr/lib/wine/wineserver -p
  # Without a window manager every destroyed window would wait 2 s for one.
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  # A program that stays for the whole session: without one, Wine shuts the prefix's services down
  # once it is idle, and from then on every program waits twice 10 s for RpcSs to start again. The
  # command prompt waits for a line on a pipe that the calling script holds open until it ends.
  mkfifo "$scratch/keep-alive"
  "$wine" cmd.exe <"$scratch/keep-alive" >/dev/null 2>&1 &
  exec 9>"$scratch/keep-alive"
}
